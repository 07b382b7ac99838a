// The unit system: SI (kN, with the gravity factor 9.8, 9.80665 or 10) or tonne-force,
// kept in SI.OP of the design-standard folder together with the current design-standard
// file of each kind, and the unit globals derived from it.
#pragma once

#include <string>

namespace kov {

// The current file of each design-standard kind (steel pipe pile, anchor, concrete,
// reinforcing steel, bearing capacity); "Dokou_1" when none was chosen.
inline std::string PileStandardFile, AnchorStandardFile, ConcreteStandardFile, RebarStandardFile,
    BearingStandardFile;

inline constexpr const char* kDefaultStandardFile = "Dokou_1";

// The design-standard folder: the current folder followed by "\設計基準\".
std::string design_standard_folder();

// Writes SI.OP in DataFolder (made when missing): the flag, the selector, the five current
// files each followed by "/", and five empty lines. Returns 0, or the number of the file
// error that stopped it; the old SI.OP then stays.
int write_si_op(const std::string& flag, const std::string& selector);

// Loads SI.OP (writing it with tonne-force and the default names when it is missing) and
// derives the unit globals. Leaves DataFolder at the design-standard folder.
void SI_CHANGE();
// GravityFactor, ForceUnit and UnitSystemLabel from SiFlag and SiFactorSel.
void SI_CHANGE2();
// The unit form. Stores the choice in SI.OP and loads it; DataFolder is as before.
void SIDIM_INP(std::string& flag, std::string& selector, std::string& state);

}  // namespace kov
