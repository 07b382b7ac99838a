// The framed vertical menu.
#include "screen/framed_menu.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/program_state.h"
#include "platform/window.h"
#include "screen/cover.h"
#include "screen/key_names.h"

namespace kov {

namespace {
constexpr int kEntryColor = 6, kCurrentColor = 14, kBracketColor = 4, kTitleColor = 6, kHintColor = 7;

// Rounds toward negative infinity, unlike integer division: floor_div2(-3) is -2, while -3 / 2 is
// -1.
int floor_div2(int v) { return static_cast<int>(std::floor(v / 2.0)); }
}  // namespace

void INP_MENU(int n, int& choice, int& colour, const std::vector<std::string>& labels,
              const std::vector<int>& columns, const std::vector<int>& rows, const std::string& title) {
  // Entries are read at 1..n, so each vector needs at least n + 1 elements.
  if (n < 1 || labels.size() <= static_cast<std::size_t>(n) || columns.size() <= static_cast<std::size_t>(n) ||
      rows.size() <= static_cast<std::size_t>(n))
    throw std::invalid_argument("INP_MENU: entries 1..n are needed");
  Window& w = win();
  KEY_DEF(0, {});
  w.color(kEntryColor);
  colour = kEntryColor;

  // Builds the panel's box from the entries. Example: entries at columns 10 and 30 with labels of
  // 6 and 4 bytes give left 10 and right 34; label lengths count bytes.
  int left = columns[1], top = rows[1], bottom = rows[1], right_col = columns[1];
  int right = columns[1] + static_cast<int>(labels[1].size());
  for (int i = 1; i <= n; ++i) {
    left = std::min(left, columns[i]);
    top = std::min(top, rows[i]);
    bottom = std::max(bottom, rows[i]);
    if (columns[i] >= right_col) {  // the last entry in the largest column gives the length
      right_col = columns[i];
      right = columns[i] + static_cast<int>(labels[i].size());
    }
  }

  bool large = CoverArea == 2;
  if (large) w.cls();
  MENUSCREEN(static_cast<float>(left), static_cast<float>(right), static_cast<float>(top),
             static_cast<float>(bottom));

  int t = static_cast<int>(title.size());
  // Centres the title over the panel, never left of column 0. Example: left 10, right 30 and an
  // 8-byte title give 7 + floor_div2(15) = 14.
  int title_col = std::max(0, left - 3 + floor_div2(right - left + 3 - t));
  w.locate(title_col, std::max(0, large ? top - 2 : top - 3));
  w.color(kBracketColor);
  w.print("【 ", PrintEnd::Semicolon);
  w.color(kTitleColor);
  w.print(title, PrintEnd::Semicolon);
  w.color(kBracketColor);
  w.print(" 】");

  // The hint sits below the last entry row, one row further down in the large layout.
  int hint_col = (large ? left - 7 : left - 2) + floor_div2(right - left - 11);
  w.color(kHintColor);
  w.print_at(std::max(0, hint_col), large ? bottom + 4 : bottom + 3, " ↑↓　選択（Ret）");

  auto draw_entry = [&](int i, bool current) {
    w.color(current ? kCurrentColor : kEntryColor);
    // The star replaces the two leading blanks, so marking an entry does not shift its label.
    w.print_at(columns[i] - 1, large ? rows[i] : rows[i] - 1, (current ? "★" : "  ") + labels[i]);
  };
  for (int i = 1; i <= n; ++i) draw_entry(i, false);

  int cur = 1;
  for (;;) {
    draw_entry(cur, true);
    std::string key = w.wait_key();
    draw_entry(cur, false);  // unmarked before F11 can copy the window
    INP_V(key);
    // Any other key, including a digit above n, leaves the star where it was and waits again.
    if (key == "DOWN" || key == "SUP") {
      ++cur;
    } else if (key == "UP" || key == "SDOWN") {
      --cur;
    } else if (key == "RET") {
      choice = cur;
      return;
    } else if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') {
      int d = key[0] - '0';
      if (d <= n) {
        choice = d;
        return;
      }
    }
    // Wraps around at both ends of the list.
    if (cur < 1) cur = n;
    if (cur > n) cur = 1;
  }
}

}  // namespace kov
