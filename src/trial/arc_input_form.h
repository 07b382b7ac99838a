// The input form of the trial arc mode FS_ENK_IN: what to search for and by which method,
// the range and grid of circle centres, the never line, the slice width, the planned
// safety factor and the strength set, beside the section preview.
#pragma once

#include <string>

#include "editors/sketch_records.h"
#include "screen/key_names.h"
#include "trial/arc_settings.h"

namespace kov {

// At most this many radii per centre: (centre Ymax - EL) / slice width. A finer series
// would make the search unreasonably long and is refused at input.
inline constexpr int kMaxRadiusSteps = 500;

// Shows the form over the preview files and the model window until its values pass the
// checks. `s` holds the centre range, steps, EL, slice width, PFs and strength number (0 for
// the defaults); `mode` the mode code (or the model's formula letter). ESC and F1 take the
// values over; F2, confirmed, returns with nothing changed. key: "ESC", "F1" or "F2".
void FS_ENK_IN(const std::string& folder, const PreviewFiles& previews, const std::string& file, TrialModeCode& mode,
               const DataWindow& window, TrialArcSettings& s, KeyName& key);

// Why the values cannot be searched ("" when they can): the checks of the form, in order.
// `silent` is set for the checks that bring the form back without a message.
std::string trial_arc_input_problem(const TrialArcSettings& s, int display, const DataWindow& window, bool& silent);

}  // namespace kov
