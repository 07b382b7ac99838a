// Sketch files (.GR): read and drawn on the screen at the scales of the two layouts.
#include "harness.h"

#include "editors/sketch_records.h"
#include "platform/program_state.h"

using namespace kov;

void fuzz_one(std::string_view data) {
  fuzz::put("FUZZ.GR", data);
  SketchList list;
  read_sketch_file(fuzz::folder() + "FUZZ.GR", list);
  OUTDATA(1, 0, 0, list);
  CoverArea = 2;
  draw_sketch_file(fuzz::folder() + "FUZZ.GR", 0.5f, 10, -5);
}
