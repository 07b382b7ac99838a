// Saving and restoring the unit globals around a model action: a driver that works in a
// model file's units switches SiFlag and SiFactorSel to the file's, derives the others,
// and puts the program's units back when the action ends, also on an error.
#pragma once

#include <string>

namespace kov {

struct SlopeModel;

class UnitScope {
 public:
  // Notes SiFlag and SiFactorSel as they stand.
  UnitScope();
  // Restores both and derives the other unit globals from them (SI_CHANGE2).
  ~UnitScope();
  UnitScope(const UnitScope&) = delete;
  UnitScope& operator=(const UnitScope&) = delete;

  // Sets SiFlag and SiFactorSel and derives the other unit globals.
  void apply(const std::string& flag, const std::string& selector);
  // The unit flag and selector a model file holds.
  void apply(const SlopeModel& m);

 private:
  std::string flag_, selector_;
};

}  // namespace kov
