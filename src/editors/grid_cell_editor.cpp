// The cell editor of the table grids.
#include "editors/grid_cell_editor.h"

#include "platform/cp932.h"
#include "platform/window.h"

namespace kov {

namespace {

constexpr int kScreenColumns = 80;

bool is_trail_byte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

bool ends_cell_edit(const KeyName& k) { return is_field_exit_key(k) || k == "LEFT" || k == "RIGHT"; }

std::size_t first_char_len(const std::string& s) {
  if (s.empty()) return 0;
  return is_lead_byte(static_cast<unsigned char>(s[0])) && s.size() >= 2 ? 2 : 1;
}

std::size_t last_char_len(const std::string& s) {
  if (s.empty()) return 0;
  return cp932_is_trail(s, s.size() - 1) ? 2 : 1;
}

}  // namespace

void INP_EDT2(std::string& value, int width, int /*tag*/, KeyName& key) {
  Window& w = win();
  w.color(7);
  const std::size_t limit = width > 1 ? static_cast<std::size_t>(width - 1) : 0;
  if (value.size() > limit) value.resize(cp932_fit(value, limit));
  const int c0 = w.cursor_col(), r0 = w.cursor_row();
  if (width < 1 || c0 + width > kScreenColumns) {
    key = "-2";
    return;
  }

  std::string left = value, right;
  bool insert = true;

  // Adds typed bytes at the cursor, each taking the place of one character on the right in
  // overwrite mode; all of them or none, so a double-byte character is never split.
  auto type_bytes = [&](const std::string& bytes) {
    std::string l = left, r = right;
    for (char b : bytes) {
      if (l.size() + r.size() >= limit) return;
      l += b;
      if (!insert) r.erase(0, first_char_len(r));
    }
    left.swap(l);
    right.swap(r);
  };

  std::string pending;  // a byte read after a lead byte that did not complete it
  for (;;) {
    w.show_cursor(false);
    w.color(7);
    std::string shown = left + right;
    shown.append(limit - shown.size() + 1, ' ');
    w.print_at(c0, r0, shown);
    w.locate(c0 + (left.empty() ? 1 : static_cast<int>(left.size())), r0);
    w.show_cursor(true);

    std::string k;
    if (pending.empty()) {
      k = w.wait_key();
    } else {
      k.swap(pending);
    }
    INP_V(k);
    if (ends_cell_edit(k)) {
      value = left + right;
      key = k;
      w.locate(0, 0);
      w.show_cursor(false);
      return;
    }
    if (k == "INS") {
      insert = !insert;
    } else if (k == "TAB") {
      std::size_t len = left.size() + right.size();
      if (len < limit) left.append(std::min<std::size_t>(4, limit - len), ' ');
    } else if (k == "DEL") {
      right.erase(0, first_char_len(right));
    } else if (k == "BS") {
      left.resize(left.size() - last_char_len(left));
    } else if (k == "HELP") {
      if (left.empty()) {
        left.swap(right);
      } else {
        right = left + right;
        left.clear();
      }
    } else if (k == "HCLR") {
      left.clear();
      right.clear();
    } else if (k.size() == 1) {
      unsigned char b = static_cast<unsigned char>(k[0]);
      if (b < 0x20) continue;
      if (b == '"') {
        w.beep();
        continue;
      }
      if (is_lead_byte(b)) {
        std::string trail = w.wait_key();
        if (!is_trail_byte(static_cast<unsigned char>(trail[0]))) {
          pending = trail;  // the lone lead byte is dropped
          continue;
        }
        type_bytes(k + trail);
        continue;
      }
      type_bytes(k);
    }
  }
}

}  // namespace kov
