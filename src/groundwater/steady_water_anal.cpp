// The entry procedure of the steady groundwater analysis.
#include "groundwater/groundwater_screens.h"

#include "groundwater/steady_solver.h"
#include "platform/files.h"
#include "platform/window.h"
#include "screen/data_folder_menu.h"
#include "screen/file_choosers.h"
#include "screen/key_names.h"
#include "screen/text_viewer.h"

namespace kov {

// Loops between file choice and the input screens. F1 on the selection form goes back to file
// choice, and F2 on either screen leaves. Once the section is written, a solution with a report
// shows that report, waits for a key and returns; a failed solution returns at once.
void STEDY_WATER_ANAL(const std::string& folder) {
  Window& w = win();
  SeepageSection s;
  KeyName key;
  for (;;) {
    w.cls();
    std::string name = s.header[1];
    // The chooser starts from the section's current name. An empty name afterwards reads nothing
    // and keeps the section as it was.
    FSELECT("ファイル選択　* 地下水解析プログラム *", folder, "WT2", name);
    if (!name.empty()) {
      // A read failure is only shown; the inputs that follow work on whatever s then holds.
      if (std::string message = read_section(folder + name + ".WT2", s); !message.empty()) show_notice(message);
    }
    for (;;) {
      WAT_SELECT(folder, s.header, s.aquifer, s.head, s.permeability, s.collection, key);
      if (key == "F1") break;
      if (key == "F2") return;
      // Unlike F1 on the selection form, F1 here returns to the selection form and not to file
      // choice.
      STED_COLUM(folder, 0, s.aquifer, s.collection, s.permeability, s.point_count(), s.points, key);
      if (key == "F1") continue;
      if (key == "F2") return;
      try {
        write_section(folder, s);
      } catch (const KovError& e) {
        show_notice("ファイル " + s.header[1] + ".WT2 を書き込めません（エラー " + std::to_string(e.number) + "）");
        // A section that cannot be written goes back to the selection form without being solved.
        continue;
      }
      // False means the failure was already shown and awaited and no report exists.
      if (!STED_ANL(folder, s)) return;
      w.cls();
      VIEW00(folder, s.header[1] + ".PRN");
      w.print("<<END>>      ( Hit Anykey!!! )");
      STOPKEY();
      return;
    }
  }
}

}  // namespace kov
