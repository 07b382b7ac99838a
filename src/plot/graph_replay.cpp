// Graph replay on the printer (GRAPHIC_OUT1, GRAPHIC_OUT2, GRAPHIC_OUT3): the display list
// of a graph sheet printed black on one page, scaled into a fixed window.
#include "platform/program_state.h"
#include "plot/print_procedures.h"
#include "plot/print_replay.h"

namespace kov {

namespace {

using namespace print_detail;

// Out1, Out2 and Out3 are 0, 1 and 2; that int travels through print_replay_page and is cast back
// in placement.
enum class Member { Out1, Out2, Out3 };

// Out3 takes the extents' minimum as origin at (25, 270) with no centring; Out1 alone adds the
// shifts 370 and -300.
Placement placement(const Extents& e, int member) {
  switch (static_cast<Member>(member)) {
    case Member::Out3: {
      Placement at;
      at.xmin = e.xmin;
      at.ymin = e.ymin;
      at.s = fit_scale(e, 165, 255);
      at.ox = 25;
      at.oy = 270;
      return at;
    }
    case Member::Out2: return centred_placement(e, 145, 245, 37.5f, 280, 12.5f);
    case Member::Out1: {
      Placement at = centred_placement(e, 215, 285, 0, 280, 0, 1.25f);
      at.shift_x = 370;
      at.shift_y = -300;
      return at;
    }
  }
  // Reached only for an int outside the three members.
  return {};
}

void graphic_out(Member m, const std::string& folder, const std::string& stem, const std::string& printer_name) {
  require_display_list(folder + stem + ".$$$");
  show_printing_now();
  const float base = text_base();
  Printer& p = printer();
  p.reset();
  // Only Out1 reads PrintSetupFlag, PlotLayout and PrintDocName; Out2 and Out3 open the printer
  // named by the caller under the document name GRAPH.
  if (m == Member::Out1) {
    if (PrintSetupFlag == "ON")
      p.prepare({PlotLayout == "Y" ? Orientation::Portrait : Orientation::Landscape, PaperSize::a4()});
    else
      p.page_setup_dialog();  // cancelling it prints with the settings in force
    show_printing_now();
    p.open("");
    p.start_document(PrintDocName.empty() ? std::string("GRAPH") : PrintDocName);
  } else {
    p.open(printer_name);
    p.start_document("GRAPH");
  }
  ReplayStyle style;
  style.text_base = base;
  // Out1 text is 1.7 times larger, and Out3 draws with pen width 0.
  style.text_factor = m == Member::Out1 ? 1.7f : 1;
  style.pen_width = m == Member::Out3 ? 0 : 1;
  print_replay_page(p, folder, stem, placement, static_cast<int>(m), style);
}

}  // namespace

// The printer name is ignored; Out1 chooses through the page setup dialog or the stored layout.
void GRAPHIC_OUT1(const std::string& folder, const std::string& stem, const std::string&) {
  graphic_out(Member::Out1, folder, stem, "");
}

void GRAPHIC_OUT2(const std::string& folder, const std::string& stem, const std::string& printer_name) {
  graphic_out(Member::Out2, folder, stem, printer_name);
}

void GRAPHIC_OUT3(const std::string& folder, const std::string& stem, const std::string& printer_name) {
  graphic_out(Member::Out3, folder, stem, printer_name);
}

}  // namespace kov
