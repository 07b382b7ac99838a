// INP_COLUM004: the point list of a section line beside the live section preview.
#include <algorithm>
#include <cmath>

#include "editors/point_grid_setup.h"
#include "editors/point_grids.h"
#include "editors/section_preview.h"
#include "platform/window.h"
#include "plot/plot.h"
#include "screen/number_text.h"
#include "screen/string_helpers.h"

namespace kov {

namespace {

constexpr int kPromptCol = 19;
constexpr int kPromptWidth = 57;
// The 9 is the width of the "      >>>" prefix, which leaves 80 - 19 - 9 = 52 bytes of echo.
constexpr std::size_t kEchoRoom = 80 - kPromptCol - 9;  // the echo stops at the screen's last column

// The cell text is parsed with text_value and narrowed to float.
float cell_value(const std::string& cell) { return static_cast<float>(text_value(cell)); }

// F5 in the line mode: asks for another stratum's number; returns its digit.
char ask_stratum() {
  Window& w = win();
  w.color(7);
  // The prompt goes on row 18. Rows 19 and 20 are blanked to 57 columns before the ">>>" marker is
  // drawn.
  w.print_at(kPromptCol, 18, " 他の地層番号(１～５)を入力して下さい。" + std::string(18, ' '));
  w.print_at(kPromptCol, 19, std::string(kPromptWidth, ' '));
  w.print_at(kPromptCol, 20, std::string(kPromptWidth, ' '));
  w.print_at(kPromptCol, 20, "      >>>");
  std::string echo;
  bool skip_trail = false;
  for (;;) {
    const std::string k = w.wait_key();
    // Every printable byte of a key is echoed. A two-byte CP932 character that does not fit is
    // dropped whole: skip_trail also swallows its second byte, even when that byte comes with the
    // next key.
    for (unsigned char b : k) {
      if (skip_trail) {
        skip_trail = false;
        continue;
      }
      if (b < 0x20 || b == 0x7F) continue;  // cursor and function keys have no character
      const std::size_t need = is_lead_byte(b) ? 2 : 1;
      if (echo.size() + need > kEchoRoom) {
        skip_trail = need == 2;
        continue;
      }
      echo.push_back(static_cast<char>(b));
    }
    w.print_at(kPromptCol, 20, "      >>>" + echo);
    // Only a one-character key from 1 to 5 ends the prompt. A key like "7" is echoed and the wait
    // goes on.
    if (k.size() == 1 && k[0] >= '1' && k[0] <= '5') return k[0];
  }
}

}  // namespace

void INP_COLUM004(const PreviewFiles& files, int colour, int rows, const DataWindow& window,
                  const std::string& title, const std::string& help1, const std::string& help2,
                  const std::string& help3, GridCells& cells, KeyName& key) {
  // The incoming key only picks the mode. Any value other than "NOLINE" means line mode.
  const bool line_mode = key != "NOLINE";
  PointGridSetup g = point_grid_setup(rows, "#####.###", cells);
  // N comes from the settings, so it is at least 1 even for rows of 0.
  const int N = g.settings.rows;
  const GridTexts texts{title, {help1, help2, help3}, &g.headers, &g.pictures};
  const SectionView view = section_view(window);

  auto point = [&](int row, float& x, float& y) {
    x = view.x(cell_value(cells(row, 1)));
    y = view.y(cell_value(cells(row, 2)));
  };
  // Row i is joined to row i+1, stopping at the first row whose X cell is blank. With rows 1..3
  // filled and row 4 blank, segments 1-2 and 2-3 are drawn. Segments rejected by keeps_segment are
  // skipped.
  auto own_polyline = [&] {
    for (int i = 1; i < N; ++i) {
      if (trim_blanks(cells(i + 1, 1)).empty()) break;
      float x1, y1, x2, y2;
      point(i, x1, y1);
      point(i + 1, x2, y2);
      if (view.keeps_segment(x1, y1, x2, y2)) P_LINE(x1, y1, x2, y2, 0, colour);
    }
  };

  GridHooks hooks;
  hooks.labels = [&](FKeyLabels& l) {
    l[3] = "改線";
    l[4] = "";
    l[5] = line_mode ? "層Get" : "";
    l[6] = "Rcut";
    l[7] = " CUT";
    l[8] = "Copy";
    l[9] = "PASTE";
    l[10] = " INS";
    l[12] = "";
  };
  hooks.backdrop = [&] {
    preview_grid(view);
    preview_frame(view);
  };
  hooks.beside = [&] {
    preview_files(files);
    if (line_mode) own_polyline();
  };
  // After a row is stored, its point is marked only when it lies inside all four bounds of the
  // preview area. This is stricter than the one-sided keeps_segment test.
  hooks.stored = [&](int row, int) {
    float x, y;
    point(row, x, y);
    const PreviewArea& a = view.area;
    if (x >= a.left && x <= a.right && y >= a.bottom && y <= a.top) P_MARK(x, y, 1, 2, colour);
  };
  hooks.on_key = [&](KeyName& k) {
    if (k == "F3") return line_mode ? GridKeyAction::Rebuild : GridKeyAction::End;
    if (k == "F5" && line_mode) {
      // The key becomes "Z" plus the digit, for example "Z3", and the grid ends.
      k = std::string("Z") + ask_stratum();
      return GridKeyAction::End;
    }
    // F4, F11, F12, and F5 in no-line mode keep the cursor on the same cell.
    if (k == "F4" || k == "F5" || k == "F11" || k == "F12") return GridKeyAction::Stay;
    return GridKeyAction::Default;
  };
  run_grid(g.variant, g.settings, texts, cells, g.labels, key, hooks);
}

}  // namespace kov
