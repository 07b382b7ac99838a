// The settings of the trial arc search: the model's .CIR file and its copy FSBAK.$$E,
// eight lines (name, comment, mode code, centre range and steps, never line, slice
// width, planned safety factor, strength number).
#pragma once

#include <string>

namespace kov {

inline constexpr const char* kTrialArcWorkFile = "FSBAK.$$E";

// The mode code: "Cxx" minimum Fs (standard water surface), "CDx" minimum Fs (fill dam),
// "CPx" maximum Pr (standard water surface), "CPD" maximum Pr (fill dam), followed by the
// display digit "1" (the optimum only) or "2" (all candidates).
using TrialModeCode = std::string;

struct TrialArcSettings {
  std::string name, comment;
  TrialModeCode mode;
  float cx_min = 0, cx_max = 0, cy_min = 0, cy_max = 0;  // range of circle centres (m)
  float xd = 0, yd = 0;                                  // steps of the centre grid (m)
  float el = 0;                                          // never-line elevation (m)
  float d = 0;                                           // slice width and radius step (m)
  float pfs = 0;                                         // planned safety factor
  int strength = 0;                                      // strength set 1..3
};

// The eight lines of the file, CR LF each.
std::string trial_arc_settings_text(const TrialArcSettings& s);
// Writes the file, replacing the old one by rename. KovError on a failure of the files.
void write_trial_arc_settings(const std::string& path, const TrialArcSettings& s);
// Reads the file; KovError (63 missing, 54 short, 58 not a number, 6 a number beyond its
// type, 27 a mode text holding a double quote) when it cannot.
TrialArcSettings read_trial_arc_settings(const std::string& path);

// What the mode code says.
bool trial_mode_max_pr(const TrialModeCode& code);    // "CPx", "CPD"
bool trial_mode_fill_dam(const TrialModeCode& code);  // "CDx", "CPD"
bool trial_mode_show_all(const TrialModeCode& code);  // display digit "2"

}  // namespace kov
