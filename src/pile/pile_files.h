// The files of the pile position mode: the settings file (the model's .KUI), the single
// case it hands to its engine (FSBAK.$$3) and the result list (TEMP.$$4 for printing and
// the model's .PTK).
#pragma once

#include <string>
#include <vector>

#include "engine/slope_model.h"

namespace kov {

inline constexpr const char* kPileListFile = "TEMP.$$4";

// What the .KUI file keeps.
struct PileSettings {
  int slip_case = 1;
  std::string method = "F";
  std::string required_force;  // RequiredForceText
  int uplift_strength = 1;
  bool operator==(const PileSettings&) const = default;
};

// Writes the three lines (the case number; the method, "/" and the required force text; the
// uplift strength number), replacing the old file by rename. KovError on a failure.
void write_pile_settings(const std::string& path, const PileSettings& s);
// Reads the file; a line 2 without "/" is the method alone. KovError (54 short, 58 not a
// number, 6 a number beyond its type, 27 a text holding a double quote) when it cannot be
// read.
PileSettings read_pile_settings(const std::string& path);

// FSBAK.$$3 with one case: its loads, α with the uplift fields zeroed (any uplift line is
// among the segments already) and its segments. KovError on a failure of the files.
void write_pile_case_file(const std::string& folder, const SlipCase& c, const std::vector<SlipSegment>& segments);

// The lines of the result list file: file name, comment, two empty lines, the heading and
// the result lines.
std::vector<std::string> pile_list_lines(const std::string& file_name, const std::string& comment,
                                         const std::vector<std::string>& result_lines);

}  // namespace kov
