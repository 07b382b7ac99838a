// The input form of the pile position mode FS_PILE_IN: the method, the uplift strength
// number, the slip case and the user's required restraint force beside the section preview.
#pragma once

#include <string>

#include "editors/sketch_records.h"
#include "screen/key_names.h"

namespace kov {

// What the form shows and does not change.
struct PileFormView {
  std::string folder;        // the working folder (not used)
  PreviewFiles previews;
  std::string file_name;     // the model file name
  int strata = 0;            // not used
  DataWindow window;         // the model's frame
  int cases = 0;             // the model's case count
};

// Shows the form until it ends with "ESC" or "F3" (accepted), "F1" (back) or "F2" (a
// confirmed discard). Except after a discard, method ("F" or "D"), slip_case (1..cases),
// uplift_strength and RequiredForceText take the values entered.
void FS_PILE_IN(const PileFormView& view, std::string& method, int& slip_case, int& uplift_strength, KeyName& key);

}  // namespace kov
