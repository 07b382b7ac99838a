// The printer display list GRAPH.$$$ replayed onto a page. The first byte chooses the
// replay: the three black ones, or the colour one in the portrait or landscape window.
#include "harness.h"

#include "platform/program_state.h"
#include "plot/print_procedures.h"

using namespace kov;

void fuzz_one(std::string_view data) {
  if (data.empty()) return;
  const int mode = static_cast<unsigned char>(data[0]) % 5;
  data.remove_prefix(1);
  fuzz::put("GRAPH.$$$", data);
  PrintSetupFlag = "ON";
  PlotLayout = mode % 2 ? "Y" : "N";
  int flag = 1;
  switch (mode) {
    case 0: GRAPHIC_OUT1("", "GRAPH", ""); break;
    case 1: GRAPHIC_OUT2("", "GRAPH", ""); break;
    case 2: GRAPHIC_OUT3("", "GRAPH", ""); break;
    default: GRAPHIC_OUTX("", "GRAPH", "", mode - 2, flag); break;
  }
}
