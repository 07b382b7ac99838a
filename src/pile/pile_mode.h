// The pile position mode FS_PCALC, item 4 of the slope-stability menu: for one slip case of
// a model, at every interior slice boundary, the safety factors on both sides of a pile
// there, the restraint the mountain side still needs and the resistance of the valley side,
// judged as pile positions, listed, saved and drawn on request.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/uplift.h"
#include "pile/pile_calc.h"

namespace kov {

// The whole mode in the working folder (a path ending in "\").
void FS_PCALC(const std::string& folder);

// A scanned position whose uplift slip could not be calculated: its Fs2 is recorded as 0
// (the pile is not judged possible there) and the reason shown after the scan.
struct ScanFailure {
  int boundary = 0;
  std::string reason;
};

// The scan of boundaries 1..n-1 (n = b.n): the uplift slip of a pile at each boundary,
// written as the case file and calculated alone; Fs2 of b filled. `segments` are the case's
// as its work file holds them.
struct ScanInput {
  std::string folder, method;
  SlipCase slip_case;          // loads and α of the case
  std::vector<SlipSegment> segments;
  int strata = 0;
  StrataLines lines;           // after fill and cut
  PhiTable phi{};
  int uplift_strength = 1;
};
std::vector<ScanFailure> scan_boundaries(const ScanInput& in, PileBoundaries& b);

// The jump rule of the scan: an Fs2 more than 5 away from the Fs2 of the boundary
// scanned before (`previous`; none at the first) is replaced by that value.
float fs2_after_jump_rule(float fs, std::optional<float> previous);

}  // namespace kov
