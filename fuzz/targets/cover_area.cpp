// COVER.FNT of the program folder: the window is sized and the cover and a menu panel are
// painted in the layout the file chooses.
#include "harness.h"

#include "screen/cover.h"

using namespace kov;

void fuzz_one(std::string_view data) {
  fuzz::put("COVER.FNT", data);
  FOCOVERINITIAL();
  COVERSCREEN();
  MENUSCREEN(10, 60, 5, 15);
}
