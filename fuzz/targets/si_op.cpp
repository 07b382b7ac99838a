// SI.OP of the design-standard folder: loaded with the unit globals derived from it, written
// again from what was read, and the unit form shown with the values read.
#include "harness.h"

#include "engine/units.h"
#include "platform/program_state.h"

using namespace kov;

void fuzz_one(std::string_view data) {
  fuzz::put("設計基準\\SI.OP", data);
  SI_CHANGE();
  write_si_op(SiFlag, SiFactorSel);
  SI_CHANGE();
  std::string flag = SiFlag, selector = SiFactorSel, state;
  fuzz::keys({"RET", "RET", "ESC", "ESC"});
  SIDIM_INP(flag, selector, state);
}
