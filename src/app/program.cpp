// Program start: the launcher runs until the user ends the program.
#include "app/program.h"

#include "platform/window.h"
#include "workflow/launcher.h"

namespace kov {

int run_program() {
  install_entries();
  win().set_caption("KOV-FsⅡ");
  program_start();
  return 0;
}

}  // namespace kov
