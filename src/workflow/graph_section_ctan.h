// The section and C-tan(phi) sheet FS_MAIN_GRAPH2: per slip case a portrait A4 sheet with
// the slip mass in section, the title, conditions and summary boxes, and the line of the
// (C, tan phi) pairs that make the resisting force equal to the driving force.
#pragma once

#include <string>

#include "engine/report_lines.h"

namespace kov {

// One sheet per case on the device ("PRINTER", "XDF" or "DXF"; "" is "PRINTER"). The
// diagram is drawn for the formulas "F" and "D" when BackCalcTargetFs is not 0. A model name
// that cannot name a drawing, or a sheet that cannot be written, ends the sheets and its
// reason comes back ("" when every sheet was drawn).
std::string FS_MAIN_GRAPH2(const std::string& folder, const std::string& device, const CalcReport& report);

// The axes of the diagram from the intercepts.
struct CtanAxis {
  float maximum = 0, step = 0;
};
CtanAxis cohesion_axis(float c0);
CtanAxis tan_phi_axis(float t0);

// The intercepts of the line from the summary sums: C0 on the C axis, T0 on the tan(phi)
// axis; valid is false when a sum the line divides by is 0.
struct CtanIntercepts {
  float c0 = 0, t0 = 0;
  bool valid = false;
};
CtanIntercepts ctan_intercepts(float L, float T, float N, float U, float Te, float Ne, float alpha);

}  // namespace kov
