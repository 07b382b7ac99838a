// Saving and restoring the unit globals.
#include "engine/unit_scope.h"

#include "engine/slope_model.h"
#include "engine/units.h"
#include "platform/program_state.h"

namespace kov {

UnitScope::UnitScope() : flag_(SiFlag), selector_(SiFactorSel) {}

UnitScope::~UnitScope() {
  SiFlag = flag_;
  SiFactorSel = selector_;
  SI_CHANGE2();
}

// apply leaves flag_ and selector_ alone, so calling it more than once in one scope still restores
// the units noted at construction.
void UnitScope::apply(const std::string& flag, const std::string& selector) {
  SiFlag = flag;
  SiFactorSel = selector;
  SI_CHANGE2();
}

void UnitScope::apply(const SlopeModel& m) { apply(m.unit_flag, m.unit_selector); }

}  // namespace kov
