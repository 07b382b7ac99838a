// Colour and bitmap graph replay (GRAPHIC_OUTX, BITMAP_OUT): the display list printed in its
// own colours on one page of the default printer, centred in a portrait or landscape window.
#include "platform/program_state.h"
#include "plot/print_procedures.h"
#include "plot/print_replay.h"

namespace kov {

namespace print_detail {

// The page window of the colour and form-event replays: 170 x 270 mm portrait (orientation
// 1), 255 x 170 mm landscape, 45 mm across and 5 mm down of margins.
Placement oriented_placement(const Extents& e, int orientation) {
  if (orientation == 1) return centred_placement(e, 170, 270, 45.0f / 2, 280, 5.0f / 2);
  return centred_placement(e, 255, 170, 45.0f / 2, 190, 5.0f / 2);
}

}  // namespace print_detail

namespace {

using namespace print_detail;

// Steps 2 to 13 of the colour replay; the page set-up happens in `setup` on the fresh printer.
template <typename Setup>
void colour_replay(const std::string& folder, const std::string& stem, int orientation, Setup setup) {
  require_display_list(folder + stem + ".$$$");
  const float base = text_base();
  Printer& p = printer();
  p.reset();
  setup(p);
  show_printing_now();
  p.open("");
  p.start_document(PrintDocName.empty() ? std::string("GRAPH") : PrintDocName);
  ReplayStyle style;
  style.own_colours = true;
  style.filled_b2 = true;
  style.draw_b3 = true;
  style.text_base = base;
  print_replay_page(p, folder, stem, oriented_placement, orientation, style);
}

}  // namespace

void GRAPHIC_OUTX(const std::string& folder, const std::string& stem, const std::string& unused, int orientation,
                  int& setup_flag) {
  if (PlotDevice == "BITMAP") {
    BITMAP_OUT(folder, stem, unused, orientation, setup_flag);
    return;
  }
  colour_replay(folder, stem, orientation, [&](Printer& p) {
    if (PrintSetupFlag == "ON") {
      setup_flag = 1;
      p.prepare({orientation == 1 ? Orientation::Portrait : Orientation::Landscape, PaperSize::a4()});
    } else {
      setup_flag = 0;
    }
    if (setup_flag == 0) p.page_setup_dialog();  // cancelling it prints all the same
  });
}

void BITMAP_OUT(const std::string& folder, const std::string& stem, const std::string&, int orientation,
                int setup_flag) {
  colour_replay(folder, stem, orientation, [&](Printer& p) {
    if (setup_flag == 0) p.page_setup_dialog();
  });
}

}  // namespace kov
