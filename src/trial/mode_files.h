// What the trial and pile modes share of a model: reading it from its .SF file (general
// data, strata and lines) in the mode's own units, the section previews of the mode forms,
// the ground surface after fill and cut, and the work files FSBAK.$$1 and FSBAK.$$2 that
// hand it to the mode's engine.
#pragma once

#include <string>

#include "editors/sketch_records.h"
#include "engine/slope_model.h"

namespace kov {

// Reads folder + file + ".SF" into m (m.name becomes the name the file holds). N is the
// layer count plus the fill; a γt of stratum 1 below 4 means tonne-force whatever the unit
// flag says. False with the reason (Japanese) when the file cannot be read.
bool read_mode_model(const std::string& folder, const std::string& file, SlopeModel& m, std::string& error);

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

}  // namespace kov
