// The table of entry procedures filled by the program at start.
#include "screen/entries.h"

#include "screen/data_folder_menu.h"

namespace kov {

EntryTable& entries() {
  static EntryTable table;
  return table;
}

void run_entry(const std::function<void()>& slot, const std::string& what) {
  if (slot) {
    slot();
    return;
  }
  show_notice(what + "は、まだ使用できません。");
}

}  // namespace kov
