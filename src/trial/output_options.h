// The output options form FS_DE_IN2 after a trial or pile calculation: data print, image
// print and file out, each "しない" (1) or "する" (2). The callers act on the answers.
#pragma once

#include <string>

namespace kov {

struct OutputChoices {
  int data_print = 0, image_print = 0, file_out = 0;  // 1 no, 2 yes; 0 as passed by the callers
};

// A choice passed in as 0 is shown as 1. ESC, F1, F11 and F12 take the choices over; F2,
// confirmed with Y or y, leaves them as passed in.
void FS_DE_IN2(const std::string& folder, const std::string& file, const std::string& title,
               const std::string& extension, OutputChoices& choices);

}  // namespace kov
