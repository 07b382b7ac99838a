// The tables of entry procedures that the lower subsystems' menus call upward: the program
// fills every slot at start.
#include "app/program.h"
#include "engine/units.h"
#include "pile/pile_mode.h"
#include "platform/program_state.h"
#include "screen/entries.h"
#include "standards/design_standards.h"
#include "trial/arc_driver.h"
#include "trial/dam_driver.h"
#include "workflow/batch.h"
#include "workflow/entries.h"

namespace kov {

void install_entries() {
  EntryTable& e = entries();
  e.unit_system = [] {
    std::string state;
    SIDIM_INP(SiFlag, SiFactorSel, state);
  };
  workflow_entries().batch = FS_BATCH;
  e.design_standards = [] { KIJUN_ALL(); };
  workflow_entries().trial_arc = FS_ECALC;
  workflow_entries().pile_position = FS_PCALC;
  workflow_entries().dam_water_level = FS_DCALC;
}

}  // namespace kov
