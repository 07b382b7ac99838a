// The slice calculation of the pile position mode FS_MAIN_PCALC: one slip case read from
// the work files, sliced with the plain engine's slicer and summed by the simplified or the
// fill-dam method, giving the whole case's Fs, its required restraint force and force sums
// (mode 2), the running values at every slice boundary (mode 1) or the Fs alone (mode 0).
#pragma once

#include <string>
#include <vector>

#include "engine/work_files.h"

namespace kov {

// The user's own required restraint force of the pile mode; empty: the computed one.
inline std::string RequiredForceText;

// Room of the per-boundary arrays (entries 0..n used, n the slice count).
inline constexpr int kPileBoundaryRoom = 2000;

// The per-boundary results of one case: boundary k is the right edge of slice k, entry 0
// the left edge of slice 1. Judgement words of boundaries 1..n-1 ("" beyond).
struct PileBoundaries {
  int n = 0;  // slices
  std::vector<float> x, fs1, pr_mountain, ru, fs2;
  std::vector<std::string> ru_word, fs_word;
  PileBoundaries() { reset(); }
  void reset();
};

enum class PileCalcMode { FsOnly = 0, Boundaries = 1, Whole = 2 };

// Tcum and Rcum over all slices of the case: out of mode 2, into mode 1.
struct PileSums {
  float t = 0, r = 0;
};

enum class PileCalcStatus {
  Ok,
  Refused,     // a method other than "F" or "D": told on the screen, a key awaited
  ReadError,   // a work file could not be read
  InvalidArc,  // an arc of the slip surface has no circle
  Invalid,     // no stratum or segment, or no slice interval
};

struct PileCalcResult {
  PileCalcStatus status = PileCalcStatus::Ok;
  std::vector<std::string> message;  // why, when not Ok (Japanese lines)
  float fs = 0;   // modes 0 and 2
  float pr = 0;   // mode 2
  PileSums sums;  // mode 2
  int slices = 0;
};

// Reads FSBAK.$$1, FSBAK.$$2 and the single case of FSBAK.$$3 of the folder.
WorkFilesResult read_pile_work_files(const std::string& folder, CalcWorkData& d);

// The engine on data already read (the groundwater substitute not yet applied).
PileCalcResult pile_case_calc(CalcWorkData d, const std::string& method, PileBoundaries& b, PileSums sums,
                              PileCalcMode mode);

// Reads the work files of the folder and calculates. Modes 1 and 2 fill b.x and b.n; mode
// 1 also Fs1, PrMountain and Ru; `sums` are those mode 2 returned (read in mode 1 only).
PileCalcResult FS_MAIN_PCALC(const std::string& folder, const std::string& method, PileBoundaries& b,
                             PileSums sums, PileCalcMode mode);

}  // namespace kov
