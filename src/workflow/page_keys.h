// The function keys of the input pages.
#pragma once

#include "screen/form_screen.h"
#include "screen/key_names.h"

namespace kov {

// F1 "前頁", F2 "破棄", with_f3 also F3 "改線"; "次頁" beside ESC.
FKeyLabels page_key_labels(bool with_f3 = false);
FKeyEndFlags page_end_flags(bool with_f3 = false);

}  // namespace kov
