// The pile position mode's settings file (.KUI): read, then written again and read back,
// which must give the same settings (texts with a '"' aside).
#include "harness.h"

#include "pile/pile_files.h"

using namespace kov;

namespace {
std::string text_of(const PileSettings& s) {
  return std::to_string(s.slip_case) + "|" + s.method + "|" + s.required_force + "|" +
         std::to_string(s.uplift_strength);
}
}  // namespace

void fuzz_one(std::string_view data) {
  fuzz::put("FUZZ.KUI", data);
  PileSettings s = read_pile_settings(fuzz::folder() + "FUZZ.KUI");
  write_pile_settings(fuzz::folder() + "AGAIN.KUI", s);
  // A text with a '"' cannot be written back in its quotes; the file keeps what it can.
  if ((s.method + s.required_force).find('"') == std::string::npos)
    fuzz::expect_same("the settings read back", text_of(s), text_of(read_pile_settings(fuzz::folder() + "AGAIN.KUI")));
}
