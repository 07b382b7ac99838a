// The groundwater section file (.WT2): read; a section that reads is solved and its report
// written, as the analysis does after its two screens.
#include "harness.h"

#include "groundwater/seepage_section.h"
#include "groundwater/steady_solver.h"

using namespace kov;

void fuzz_one(std::string_view data) {
  fuzz::put("FUZZ.WT2", data);
  SeepageSection s;
  if (!read_section(fuzz::folder() + "FUZZ.WT2", s).empty()) return;
  s.header[1] = "FUZZ";  // the report's name; the conditions form checks a typed one
  fuzz::keys({"RET", "RET", "RET"});
  STED_ANL(fuzz::folder(), s);
}
