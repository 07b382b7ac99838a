// The trial dam water level's settings file (.DAM, copied as FSBAK.$$D): read, then written
// again and read back, which must give the same settings (texts with a '"' aside).
#include "harness.h"

#include "trial/dam_settings.h"

using namespace kov;

void fuzz_one(std::string_view data) {
  fuzz::put("FUZZ.DAM", data);
  DamSettings s = read_dam_settings(fuzz::folder() + "FUZZ.DAM");
  // A text with a '"' cannot be written back in its quotes; the file keeps what it can.
  bool quoted = s.method.find('"') != std::string::npos;
  for (const WaterCondition& c : s.conditions) quoted = quoted || c.comment.find('"') != std::string::npos;
  write_dam_settings(fuzz::folder() + kDamWorkFile, s, false);
  DamSettings again = read_dam_settings(fuzz::folder() + kDamWorkFile);
  if (!quoted) fuzz::expect_same("the settings read back", dam_settings_text(s), dam_settings_text(again));
}
