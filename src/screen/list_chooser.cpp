// The scrolling list chooser.
#include "screen/list_chooser.h"

#include <algorithm>
#include <stdexcept>

#include "platform/program_state.h"
#include "platform/window.h"
#include "screen/key_names.h"
#include "screen/number_text.h"

namespace kov {

namespace {

// Negative or too-large rows and columns read as an empty string, so short or ragged tables can be
// shown.
const std::string& cell_text(const CellTable& cells, int row, int col) {
  static const std::string empty;
  if (row < 0 || static_cast<std::size_t>(row) >= cells.size()) return empty;
  const auto& r = cells[row];
  return static_cast<std::size_t>(col) < r.size() ? r[col] : empty;
}

// F6 and F7 do not close. Like every other non-moving key, they are then ignored by the loop.
bool closes(const KeyName& k) {
  if (k == "RET" || k == "ESC") return true;
  return is_function_key(k) && k != "F6" && k != "F7";
}

}  // namespace

void INP_COLUMS(int left, int header_row, int n, int p, int N, int row_color,
                const std::vector<std::string>& headers, const std::vector<std::string>& pictures,
                const CellTable& cells, int& row) {
  if (n < 1 || headers.size() <= static_cast<std::size_t>(n) || pictures.size() <= static_cast<std::size_t>(n))
    throw std::invalid_argument("INP_COLUMS: columns 1..n are needed");
  if (N < 1 || p < 1) throw std::invalid_argument("INP_COLUMS: no rows");
  p = std::min(p, N);  // a table shorter than a page shows all of it
  Window& w = win();
  const int c = left, r = header_row;

  // Column layout and the pictures the cells are shown with.
  std::vector<int> x(n + 1);
  std::vector<std::string> shown_picture(n + 1);
  std::vector<bool> text_column(n + 1);
  int width = 0;
  for (int k = 1; k <= n; ++k) {
    // Data columns run left to right from text column left + 6, each as wide as its picture.
    // Example: left 2 with pictures of 5 and 8 characters gives x[1] = 8 and x[2] = 13.
    x[k] = c + 6 + width;
    int wk = static_cast<int>(pictures[k].size());
    width += wk;
    text_column[k] = pictures[k].find('&') != std::string::npos;
    if (text_column[k])
      shown_picture[k] = wk > 3 ? " &" + std::string(wk - 3, ' ') + "&" : "&   &";
    else
      shown_picture[k] = pictures[k];
  }

  KEY_DEF(0, {});

  const bool large = CoverArea == 2;
  // Pixels per text column and per text row in each layout; the frame below is drawn at text
  // positions times these.
  const int cw = large ? 10 : 8, ch = large ? 22 : 18;
  const int top = r * ch - 4, bottom = (r + p + 1) * ch, x_left = (c + 1) * cw, x_right = (c + 6 + width) * cw;
  w.box(x_left, top, x_right, bottom, 15);
  w.line(x_left, (r + 1) * ch, x_right, (r + 1) * ch, 15);
  w.fill_box(x_left + 1, top + 1, x_right - 1, top + (large ? 23 : 20), 3);
  for (int i = 1; i <= p - 1; ++i) w.line(x_left, (r + 1 + i) * ch, x_right, (r + 1 + i) * ch, 1);
  w.color(7);
  w.print_at(c + 1, r, " NO.");
  for (int k = 1; k <= n; ++k) {
    w.line(x[k] * cw, top, x[k] * cw, bottom, 15);
    w.color(7);
    w.print_at(x[k] + 1, r, headers[k]);
  }

  // R is the current table row, L its line within the page (1..p), and T the table row on the
  // first line. They always satisfy T = R - L + 1.
  int R = row <= 0 || row >= N ? 1 : row;
  int L, T;
  // When R cannot head a full page, or lies beyond the first page, the cursor goes on the last
  // line. Example: p 10, N 50, R 45 gives L 10 and T 36.
  if (R > p || R + p - 1 > N) {
    L = p;
    T = R - p + 1;
  } else {
    T = R;
    L = 1;
  }

  auto print_cells = [&](int table_row, int screen_row) {
    for (int k = 1; k <= n; ++k) {
      const std::string& t = cell_text(cells, table_row, k);
      w.print_at(x[k], screen_row,
                 text_column[k] ? format_picture_text(shown_picture[k], t)
                                : format_picture_d(shown_picture[k], text_value(t)));
    }
  };
  auto draw_page = [&] {
    w.color(row_color);
    for (int i = 1; i <= p; ++i) {
      w.print_at(c + 1, r + i, format_picture("####", T + i - 1));
      print_cells(T + i - 1, r + i);
    }
    // The current row is printed again over its line in the brighter colour.
    w.color(row_color + 8);
    print_cells(R, r + L);
  };

  draw_page();
  for (;;) {
    KeyName k = wait_key_name();
    if (closes(k)) {
      row = R;
      return;
    }
    int step;
    if (k == "DOWN") {
      step = 1;
    } else if (k == "UP") {
      step = -1;
    } else if (k == "SUP") {
      // The page keys move by p - 1 rows.
      step = p - 1;
    } else if (k == "SDOWN") {
      step = -(p - 1);
    } else {
      continue;
    }
    // L is clamped so the cursor line stays inside the page while R takes the full step. When R
    // passes 1 or N, it is pinned there with a beep. T is then derived from R and L, so the page
    // scrolls whenever L was clamped.
    L = std::clamp(L + step, 1, p);
    R += step;
    if (R > N) {
      R = N;
      w.beep();
    } else if (R < 1) {
      R = 1;
      w.beep();
    }
    T = R - L + 1;
    draw_page();
  }
}

}  // namespace kov
