// Program start.
#include "app/program.h"

#include "platform/window.h"

namespace kov {

int run_program() {
  install_entries();
  Window& w = win();
  w.set_caption("KOV-FsⅡ");
  w.cls();
  w.print("KOV-FsⅡ 斜面安定計算  [ESC] 終了");
  for (;;) {
    std::string k = w.wait_key();
    if (k == "\x1b") break;
  }
  return 0;
}

}  // namespace kov
