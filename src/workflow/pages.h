// The input pages of a slope model. Each page reads its values from the model, stores
// into it in place and returns the name of the key that ended it: "F1" back, "F2" only
// after a confirmed discard, "F3" redraw (fill, cut and slip coordinate pages), anything
// else forward.
#pragma once

#include <string>

#include "editors/sketch_records.h"
#include "engine/slope_model.h"
#include "screen/key_names.h"

namespace kov {

// Basic data: name, comment, method, counts, water levels, residual settings, window,
// seismic coefficient, fill and cut switches, pore model, calculation range, units.
void FS_KISO_1(const std::string& folder, SlopeModel& m, KeyName& key);
// Unit weights and strength sets of the strata (the fill, when on, is the top one).
void FS_KISO_2(const std::string& folder, SlopeModel& m, KeyName& key);
// Top surfaces of the natural strata, one screen each; writes GRND0<s>.GR.
void FS_KISO_3(const std::string& folder, SlopeModel& m, PreviewFiles& previews, KeyName& key);
// Fill and cut shapes.
void FS_KISO_4(const std::string& folder, SlopeModel& m, PreviewFiles& previews, KeyName& key);
void FS_KISO_5(const std::string& folder, SlopeModel& m, PreviewFiles& previews, KeyName& key);
// Groundwater line; writes WATER.GR.
void FS_KISO_6(const std::string& folder, SlopeModel& m, PreviewFiles& previews, KeyName& key);

// The uplift settings of a case while its segment pages run.
struct UpliftSettings {
  int uplift = 1;    // 1 no, 2 yes
  int start = 1;     // 1 from the slip surface, 2 from the ground surface
  float x = 0;
  int strength = 1;  // 1..3
};

// Slip case i: segment count, uplift switch, back-calculation, PFs, Pr, Q, alpha.
// spare: the segments beyond the count, kept while the count is lowered.
void FS_KISO_7(const std::string& folder, SlopeModel& m, int i, std::vector<SlipSegment>& spare, KeyName& key);
// Segment shapes and strength sets of case i: page 1 (segments 1..10) and page 2 (11..20);
// the uplift fields stand on the last page of the case. Page 2 returns at once, with the
// key unchanged, for a case of 10 segments or fewer.
void FS_KISO_8(const std::string& folder, SlopeModel& m, int i, UpliftSettings& uplift, const std::string& x_range,
               KeyName& key);
void FS_KISO_82(const std::string& folder, SlopeModel& m, int i, UpliftSettings& uplift,
                const std::string& x_range, KeyName& key);
// Slip coordinates of case i; writes SLIP_<i>.GR and, with the uplift on, HANE.GR.
// case_lines: the per-case coordinate lines (the ground after fill and cut on top).
void FS_KISO_9(const std::string& folder, SlopeModel& m, PreviewFiles& previews, int i, StrataLines& case_lines,
               KeyName& key);

// The unit globals from the position of the basic data page's unit field (1..4).
void apply_unit_choice(int choice);
// The unit field's position for the program's unit globals.
int unit_choice();

}  // namespace kov
