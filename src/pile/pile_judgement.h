// The judgement of every slice boundary as a pile position: the effective resistance Ru
// against the required restraint force Pr, and the safety factors on both sides of the pile
// (Fs1 of the valley-side soil, Fs2 of the mountain-side soil sliding up over the pile)
// against the planned safety factor; and the result list shown, printed and saved.
#pragma once

#include <string>
#include <vector>

#include "pile/pile_calc.h"

namespace kov {

// A negative safety factor counts as safe: it is replaced by this value.
inline constexpr float kPileSafeFs = 1000000.0f;

struct BoundaryJudgement {
  std::string text;        // the judgement text, 69 bytes
  std::string values;      // Ru, Fs1, Fs2 and PrMountain, 69 bytes
  std::string ru_word;     // "GOOD", "SEMIGOOD", "NG"
  std::string fs_word;
};

// One boundary. fs1 and fs2 come back as 1000000 where they were negative.
BoundaryJudgement PCALC_HAN0(float& fs1, float pr_mountain, float& fs2, float ru, float pr, float pfs);

// The lines of the result list for boundaries 1..n-1 (n = slice count): 2n + 9 lines.
// Writes the replaced Fs1 and Fs2 back and fills the two judgement lists of `b`.
std::vector<std::string> pile_result_lines(PileBoundaries& b, float pr, float pfs);

// pile_result_lines, then the list in the text viewer until ESC.
void PCALC_HANTEI(PileBoundaries& b, float pr, float pfs, std::vector<std::string>& lines);

}  // namespace kov
