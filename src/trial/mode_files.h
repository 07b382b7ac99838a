// What the trial and pile modes share of a model: reading it from its .SF file (general
// data, strata and lines) in the mode's own units, the section previews of the mode forms,
// the ground surface after fill and cut, and the work files FSBAK.$$1 and FSBAK.$$2 that
// hand it to the mode's engine.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "editors/sketch_records.h"
#include "engine/slope_model.h"

namespace kov {

class UnitScope;

// Reads folder + file + ".SF" into m (m.name becomes the name the file holds). N is the
// layer count plus the fill; a γt of stratum 1 below 4 means tonne-force whatever the unit
// flag says. False with the reason (Japanese) when the file cannot be read.
bool read_mode_model(const std::string& folder, const std::string& file, SlopeModel& m, std::string& error);

// The start of a mode: the model chooser of the working folder under the title, step "<1>",
// the model read and the mode's units set from it (restored by `units` when it ends). False
// when no model was chosen or it cannot be read; the user has been told.
bool open_mode_model(const std::string& folder, const std::string& title, std::string& file, SlopeModel& m,
                     UnitScope& units);

// The preview files "GRND0<s>.GR" of the strata (the top one in colour 7, the others in
// colour 6 dotted) into slots 1..N and "WATER.GR" of a groundwater line of two or more
// points into slot 11. The list gets its 31 entries.
void write_mode_previews(const std::string& folder, const SlopeModel& m, PreviewFiles& previews);

// The ground surface after fill and cut as the modes build it: the fill on the natural top
// line when its gradient, step height and berm width are all set, then the cut (gradient and
// step height set) on that; a shape that is not set keeps the surface as read. False when
// the surface would exceed the point capacity (the surface as read stays).
bool rebuild_mode_surface(SlopeModel& m);

// How a mode's FSBAK.$$1 and FSBAK.$$2 differ from the plain calculation's.
struct ModeWorkFiles {
  std::string name;       // line 1 of FSBAK.$$1: the file name chosen
  bool dam_weights = false;  // (γt, 0, γsat) instead of (γt, γw, 0)
};
// Writes FSBAK.$$1 and FSBAK.$$2 of the folder (formula empty, water flag 0) and sets
// GraphXMax and GraphYMax. KovError on a failure of the files.
void write_mode_work_files(const std::string& folder, const SlopeModel& m, const ModeWorkFiles& how);

// Deletes FSBAK.$$1, FSBAK.$$2 and the mode's own work file where they exist.
void delete_mode_work_files(const std::string& folder, const std::string& own);

// Deletes the work files (FSBAK.$$1, FSBAK.$$2 and the mode's own ones) when it goes out
// of scope, on every way out of a mode once they are written.
class ModeWorkFilesGuard {
 public:
  ModeWorkFilesGuard(std::string folder, std::vector<std::string> own);
  ~ModeWorkFilesGuard();
  ModeWorkFilesGuard(const ModeWorkFilesGuard&) = delete;
  ModeWorkFilesGuard& operator=(const ModeWorkFilesGuard&) = delete;

 private:
  std::string folder_;
  std::vector<std::string> own_;
};

// What a mode's engine reads of FSBAK.$$1 and FSBAK.$$2. Lines hold their points without
// the terminator; per-stratum tables are indexed 1..N.
inline constexpr int kModeStrataSlots = 11;
struct ModeWorkData {
  float xmax = 0, ymax = 0, xmin = 0, ymin = 0;
  int cases = 0, pore_model = 0, residual2 = 0, residual1 = 0, strata = 0, water_flag = 0, fill_switch = 0;
  float slice_interval = 0;
  std::string formula, hwl, lwl, mu, seismic_flag, k;  // the texts as written
  std::array<std::vector<Pt>, kModeStrataSlots + 1> lines;
  std::vector<Pt> water;
  // γt, and below the water w3 (the fill-dam weights) or w2; strengths [set 1..3][stratum].
  std::array<float, kModeStrataSlots + 1> gamma_t{}, gamma_below{};
  std::array<std::array<float, kModeStrataSlots + 1>, 4> c{}, phi{};
};
// Reads the two files of the folder. False with the reason (Japanese) when a file is missing,
// short or not of this program.
bool read_mode_work_files(const std::string& folder, bool fill_dam, ModeWorkData& d, std::string& error);
// A groundwater line of at most one point, or one flagged so, becomes the flat line y = -9
// from the first to the last x of the top line.
void substitute_mode_water(ModeWorkData& d);

// The step a mode shows while it reads and writes ("<1>", "<2>", ...) on a cleared screen.
void show_mode_step(const char* step);
// A message on a cleared screen, "< Hit Anykey!! >" under it, and a wait for a key.
void mode_message(const std::string& text);
// What a mode tells when its report file, data sheet or result sheet cannot be made.
inline constexpr const char* kOutputFailedMessage = "結果を出力できません。フォルダーとプリンターを確認して下さい。";

}  // namespace kov
