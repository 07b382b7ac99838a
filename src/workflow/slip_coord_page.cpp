// The slip coordinate page.
#include <string>

#include "editors/point_grids.h"
#include "engine/slip_shapes.h"
#include "engine/uplift.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "screen/form_screen.h"
#include "screen/number_text.h"
#include "workflow/input_pages.h"
#include "workflow/page_kit.h"
#include "workflow/pages.h"

namespace kov {

namespace {

// Writes slip surface i to the preview file SLIP_<i>.GR and passes i + 10 as the number after the
// name, so i = 2 gives SLIP_2.GR with 12.
void write_slip_preview(const std::string& folder, const SlopeModel& m, int i, PreviewFiles& previews) {
  write_line_preview(folder, "SLIP_" + std::to_string(i) + ".GR", i + 10, 4, "1", KEIJO_G(m.slip[i].segments), m,
                     previews);
}

}  // namespace

// Edits the vertices of slip surface i as an X/Y grid beside the section preview. F1 leaves
// without storing the grid. F2 leaves only when the discard is confirmed. Any other key writes the
// grid back into the segments and rewrites the preview. F3 then shows the page again, and every
// other key returns.
void FS_KISO_9(const std::string& folder, SlopeModel& m, PreviewFiles& previews, int i, StrataLines& case_lines,
               KeyName& key) {
  UpliftSettings u;
  // Set to 0 before the handover, because the HANE.GR uplift preview is built only while this
  // reads 2.
  u.uplift = 0;
  take_uplift_handover(folder, u);
  std::vector<SlipSegment>& segments = m.slip[i].segments;
  const VertexIndex vi = KEIJO_COUNT(segments);
  VertexChain chain = KEIJO_VERT2(vi, segments);
  write_slip_preview(folder, m, i, previews);
  const int rows = vi.total;
  GridCells cells(rows, 2);
  // Grid rows are 1-based, one row per vertex of the chain, with X in column 1 and Y in column 2.
  for (int r = 1; r <= rows; ++r) {
    cells(r, 1) = field_text(chain[r].x);
    cells(r, 2) = field_text(chain[r].y);
  }
  const std::string title = " KOV-Fs //  すべり面デ－タ // " + UnitSystemLabel;
  const std::string where = "    <<" + folder_label(folder) + "\\" + m.name + ">>";
  for (;;) {
    // The uplift line is rebuilt on every pass, so after an F3 it follows the segments just
    // stored.
    if (u.uplift == 2) {
      StrataView view{m.strata_count(), &case_lines};
      const PhiTable phi = phi_table(m);
      UpliftLine line;
      if (u.start == 2) {
        int mode = 0;
        line = HANE_CO(u.x, mode, view, u.strength, phi, segments);
      } else {
        line = HANE_SO(u.x, view, u.strength, phi, segments);
      }
      write_line_preview(folder, "HANE.GR", 25, 5, "0", line.points, m, previews);
    }
    // Reset before each call because the editor reads the key on entry. "NOLINE" makes F3 end the
    // grid and leaves the F5 stratum copy unlabelled and unused.
    key = "NOLINE";
    win().cls();  // no text of the page before stays beside the preview
    INP_COLUM004(previews, 3, rows, model_window(m), title, " すべり面の座標値（ｍ単位）を入力して下さい。",
                 " 現在の作業フォルダー＆ファイルは", where, cells, key);
    if (key == "F1") return;
    if (key == "F2") {
      if (ask_discard()) return;
      continue;
    }
    // Cell text goes back into the chain, and KEIJO_VERT then spreads the chain over the segments
    // through the same index vi.
    for (int r = 1; r <= rows; ++r)
      chain[r] = {static_cast<float>(text_value(cells(r, 1))), static_cast<float>(text_value(cells(r, 2)))};
    KEIJO_VERT(vi, chain, segments);
    write_slip_preview(folder, m, i, previews);
    if (key != "F3") return;
  }
}

}  // namespace kov
