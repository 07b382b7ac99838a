// The settings of the trial dam water level: the slip case, the method, the residual-water
// reference and the list of reservoir conditions, kept in the model's .DAM file and its
// copy FSBAK.$$D (one item a line).
#pragma once

#include <array>
#include <string>

namespace kov {

inline constexpr const char* kDamWorkFile = "FSBAK.$$D";
inline constexpr int kMaxDamConditions = 16;

// One reservoir condition: the water stands at HWL and is drawn down to LWL, leaving the
// fraction mu of the residual water.
struct WaterCondition {
  std::string comment;
  float hwl = 0, lwl = 0, mu = 0;
};

struct DamSettings {
  int slip_case = 0;      // 1..cases; 0 before the first run
  int count = 0;          // conditions in use, 1..16; 0 before the first run
  std::string method;     // "F" simplified (reference water surface), "D" fill dam
  int residual_ref = 0;   // 0 groundwater surface, 1 slip surface
  int layer = 0;          // 0 the top surface with the fill, k the top of stratum k
  std::array<WaterCondition, kMaxDamConditions + 1> conditions{};  // 1..16
};

// The file's lines, CR LF each.
std::string dam_settings_text(const DamSettings& s);
// Writes the file; `keep_old` replaces it by rename (the user's .DAM), otherwise it is
// written directly (the work file). KovError on a failure of the files.
void write_dam_settings(const std::string& path, const DamSettings& s, bool keep_old);
// Reads the file. KovError on a failure of the files (63 missing, 54 short, 58 not a
// number, 6 a number beyond its type, 27 a text holding a double quote); a condition count
// outside 0..16 raises 58 too, since the rest would be read out of step.
DamSettings read_dam_settings(const std::string& path);

}  // namespace kov
