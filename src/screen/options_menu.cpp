// The small options menu.
#include "screen/options_menu.h"

#include <vector>

#include "platform/program_state.h"
#include "platform/window.h"
#include "screen/data_folder_menu.h"
#include "screen/framed_menu.h"
#include "screen/screen_area_form.h"
#include "screen/text_viewer.h"

namespace kov {

// Clears the window and shows a four-entry menu, every entry at column 23 on rows 4, 6, 8 and 10,
// with frame colour 2. The empty label and the zeros in element 0 keep the lists aligned with
// entry numbers starting at 1. The window is cleared again before returning, so the chosen action
// starts on a blank screen.
void OPT_SELMENU00(int& choice) {
  Window& w = win();
  w.cls();
  w.color(7);
  // MenuFrameColor is shared program state; it is set here and not put back afterwards.
  MenuFrameColor = 2;
  const std::vector<std::string> labels = {"",
                                           " (1)  ド ラ イ ブ  削 除・追 加      ",
                                           " (2)  プログラム の 使用許諾条件 解説",
                                           " (3)  背景 サ イ ズ  の  変  更      ",
                                           "  *   も       　ど       　る       "};
  const std::vector<int> columns = {0, 23, 23, 23, 23}, rows = {0, 4, 6, 8, 10};
  int colour = 7;
  INP_MENU(4, choice, colour, labels, columns, rows, "  << オプションMENU  ver.2.2 >> ");
  w.cls();
  w.color(7);
}

void OPTION_PASSINP(const std::string& terms_document) {
  int choice = 0;
  OPT_SELMENU00(choice);
  // Entry 4 ("back") and any other value fall to default, so the menu simply returns to its
  // caller.
  switch (choice) {
    case 1:
      data_folder_action();
      break;
    case 2:
      VIEW00("", terms_document);
      break;
    case 3:
      FOCOVERSIZE();
      break;
    default:
      break;
  }
}

}  // namespace kov
