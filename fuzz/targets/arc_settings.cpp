// The trial arc search's settings file (.CIR, copied as FSBAK.$$E): read, then written again
// and read back, which must give the same settings (texts with a '"' aside).
#include "harness.h"

#include "trial/arc_settings.h"

using namespace kov;

void fuzz_one(std::string_view data) {
  fuzz::put("FUZZ.CIR", data);
  TrialArcSettings s = read_trial_arc_settings(fuzz::folder() + "FUZZ.CIR");
  write_trial_arc_settings(fuzz::folder() + kTrialArcWorkFile, s);
  TrialArcSettings again = read_trial_arc_settings(fuzz::folder() + kTrialArcWorkFile);
  // A text with a '"' cannot be written back in its quotes; the file keeps what it can.
  if ((s.name + s.comment + s.mode).find('"') == std::string::npos)
    fuzz::expect_same("the settings read back", trial_arc_settings_text(s), trial_arc_settings_text(again));
}
