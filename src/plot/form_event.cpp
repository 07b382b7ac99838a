// Form-event graph drawing and printing: the display list drawn black onto the main window
// or a printer page, and printed on a printer chosen in the print dialog.
#include <algorithm>
#include <cmath>

#include "platform/files.h"
#include "platform/program_state.h"
#include "plot/print_procedures.h"
#include "plot/print_replay.h"

namespace kov {

namespace {

using namespace print_detail;

// The orientation that TEMP.$$$ begins with. Where the file is missing or does not begin
// with a number, the layout of the plot decides (PlotLayout "Y" portrait).
int drawing_orientation() {
  const std::string kFile = "TEMP.$$$";
  const int fallback = PlotLayout == "Y" ? 1 : 2;
  if (!path_exists(kFile)) return fallback;
  int n = free_file_number();
  open_file(kFile, n, FileMode::Input);
  std::string first = at_end_of_file(n) ? std::string() : read_line(n);
  close_file(n);
  first = first.substr(0, first.find(','));
  if (!starts_with_number(first)) return fallback;
  double v = std::nearbyint(text_value(first));
  return static_cast<int>(std::clamp(v, -32768.0, 32767.0));
}

// Puts the pointer back to the arrow when printing ends, also by an error.
struct WaitCursor {
  explicit WaitCursor(Printer& p) : p(p) { p.set_wait_cursor(true); }
  ~WaitCursor() { p.set_wait_cursor(false); }
  Printer& p;
};

}  // namespace

void FE_DRAWGRP(Canvas& target) {
  const std::string kList = "GRAPH.$$$";
  const int orientation = drawing_orientation();
  require_display_list(kList);
  ReplayStyle style;
  style.text_base = text_base();
  target.set_font_face(kPrintFontFace);
  Extents e;
  if (!readable_extents("", "GRAPH", e)) return;
  replay(target, kList, oriented_placement(e, orientation), style);
}

void FE_PRINT_ON(Window&) {
  Printer& p = printer();
  p.reset();
  p.page_setup_dialog();  // cancelling it goes on to the print dialog
  PageRange range;
  if (!p.print_dialog(range)) return;
  {
    WaitCursor hourglass(p);
    p.start_document("文書");
    p.start_page();
    FE_DRAWGRP(p);
    p.end_page();
    p.end_document();
    p.close();
  }
  keep_window_alive(0);
}

void MAINFORM_START() {
  WindowCanvas canvas(win());
  FE_DRAWGRP(canvas);
  FE_PRINT_ON(win());
}

void FE_PRINTER_ON() {
  Printer& p = printer();
  p.reset();
  p.page_setup_dialog();
  p.reset();  // the choices are not kept
}

}  // namespace kov
