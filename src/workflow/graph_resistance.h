// The effective-resistance sheet: per slip case a portrait A4 sheet with the slip mass in
// section (SL_GRAPH) and, above it on the same x axis, the effective resisting force Ru
// along the slip mass with Fs, PFs, Pr and the reference lines Pr and 0.7 x Pr (SL_GRAPHRU).
#pragma once

#include <string>

#include "engine/report_lines.h"
#include "workflow/report_parse.h"

namespace kov {

// One sheet per case on the device ("PRINTER", "XDF" or "DXF"); the printer's sheets are
// replayed one by one. A model name that cannot name a drawing, or a sheet that cannot be
// written, ends the sheets and its reason comes back ("" when every sheet was drawn).
std::string FS_MAIN_GRAPH3(const std::string& folder, const std::string& device, const CalcReport& report);

// What one sheet draws.
struct SliceSheet {
  std::string folder, name, comment, device;
  int strata = 0, case_number = 0;
  const CaseProfile* profile = nullptr;
  const CaseRuProfile* ru = nullptr;
  int rows = 0;
  float fs = 0, pr = 0, pfs = 0, hwl = 0, lwl = 0;
};
void SLICE_GRAPH(const SliceSheet& sheet);

// A panel frame in paper millimetres.
struct PanelFrame {
  float L = 0, R = 0, B = 0, T = 0;
};
// The data ranges of a panel; the section panel moves the x range to centre it.
struct PanelRange {
  float min_x = 0, max_x = 0, min_y = 0, max_y = 0;
};

// The section panel; returns its scale (both axes) and moves the x range of `range`.
float SL_GRAPH(const std::string& device, const std::string& title, const PanelFrame& f, PanelRange& range,
               float hwl, float lwl, int strata, int rows, const CaseProfile& p);
// The Ru panel. mode 1: both axes the smaller own scale; 2 or 4: x the section's scale;
// 3: y the section's scale.
void SL_GRAPHRU(const std::string& device, const PanelFrame& f, const PanelRange& range, float section_sx,
                float section_sy, int mode, int rows, const CaseRuProfile& ru, float fs, float pr, float pfs);

// The tick step of a range: x_rule picks m = 1, 2, 5, 10 at 0.2, 0.3, 0.7, otherwise
// m = 2, 5, 10 at 0.4, 0.7; step = m x 10^(INT(log10 range) - 1).
float panel_step(float range, bool x_rule);

// The ranges of a sheet widened as the sheet draws them; a range without extent is
// opened around its value.
PanelRange widened_ranges(const CaseProfile& p, const CaseRuProfile& ru, int rows, int strata, PanelRange& ru_range);

}  // namespace kov
