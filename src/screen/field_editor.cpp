// The one-line field editor.
#include "screen/field_editor.h"

#include <algorithm>

#include "platform/cp932.h"
#include "platform/window.h"
#include "screen/key_names.h"

namespace kov {

namespace {

constexpr int kRightLimit = 80;  // the field's last column must lie within column 79

bool is_trail_byte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Byte length of the first character of s.
std::size_t first_char_len(const std::string& s) {
  return s.empty() ? 0 : cp932_char_length(s, 0);
}

// Byte length of the last character of s.
std::size_t last_char_len(const std::string& s) {
  if (s.empty()) return 0;
  return cp932_is_trail(s, s.size() - 1) ? 2 : 1;
}

void strip_trailing_blanks(std::string& s) {
  for (;;) {
    if (!s.empty() && s.back() == ' ') {
      s.pop_back();
    } else if (s.size() >= 2 && static_cast<unsigned char>(s[s.size() - 2]) == 0x81 &&
               static_cast<unsigned char>(s.back()) == 0x40 && cp932_is_trail(s, s.size() - 1)) {
      s.resize(s.size() - 2);
    } else {
      return;
    }
  }
}

}  // namespace

bool LineEdit::edit_key(const KeyName& k) {
  const std::size_t len = before.size() + after.size();
  if (k == "RIGHT") {
    if (!after.empty()) {
      std::size_t n = first_char_len(after);
      before += after.substr(0, n);
      after.erase(0, n);
    } else if (len < limit) {
      before += ' ';
    }
  } else if (k == "LEFT") {
    if (!before.empty()) {
      std::size_t n = last_char_len(before);
      after.insert(0, before.substr(before.size() - n));
      before.resize(before.size() - n);
      strip_trailing_blanks(after);
    }
  } else if (k == "INS") {
    insert = !insert;
  } else if (k == "TAB") {
    if (len < limit) before.append(std::min<std::size_t>(4, limit - len), ' ');
  } else if (k == "DEL") {
    after.erase(0, first_char_len(after));
  } else if (k == "BS") {
    before.resize(before.size() - last_char_len(before));
  } else if (k == "HELP") {
    if (before.empty()) {
      before.swap(after);
    } else {
      after = before + after;
      before.clear();
    }
  } else if (k == "HCLR") {
    before.clear();
    after.clear();
  } else {
    return false;
  }
  return true;
}

void LineEdit::typed(const std::string& k, std::string& pending) {
  if (k.size() != 1) return;
  unsigned char b = static_cast<unsigned char>(k[0]);
  if (b < 0x20) return;  // a control byte without a name is not text
  if (b == '"') {        // values go into quoted records
    win().beep();
    return;
  }
  std::string bytes = k;
  if (is_lead_byte(b)) {
    std::string trail = win().wait_key();
    if (!is_trail_byte(static_cast<unsigned char>(trail[0]))) {
      pending = trail;  // a lone lead byte is dropped; the next byte is a key of its own
      return;
    }
    bytes += trail;
  }
  // Each byte needs room (the value shorter than the limit) and in overwrite mode takes the
  // place of one character after the cursor; all bytes or none, so a double-byte character
  // is never split.
  std::string l = before, r = after;
  for (char c : bytes) {
    if (l.size() + r.size() >= limit) return;
    l += c;
    if (!insert) r.erase(0, first_char_len(r));
  }
  before.swap(l);
  after.swap(r);
}

void INP_EDT(std::string& value, int& width, std::string& key) {
  Window& w = win();
  w.color(7);
  int W = width;
  width -= 1;
  const std::size_t L = width > 0 ? static_cast<std::size_t>(width) : 0;
  if (value.size() > L) value.resize(cp932_fit(value, L));  // never leaves half a character
  const int x0 = w.cursor_col(), y0 = w.cursor_row();
  if (x0 + W > kRightLimit) {
    key = "-2";
    return;
  }
  LineEdit e;
  e.before = value;
  e.limit = L;

  std::string pending;  // a byte read while completing a double-byte character
  for (;;) {
    w.show_cursor(false);
    std::string shown = e.value();
    shown.append(L - shown.size() + 1, ' ');
    w.print_at(x0, y0, shown);
    w.locate(x0 + static_cast<int>(e.before.size()), y0);
    w.show_cursor(true);

    std::string k;
    if (!pending.empty()) {
      k.swap(pending);
    } else {
      w.color(7);
      k = w.wait_key();
    }
    INP_V(k);
    if (is_field_exit_key(k)) {
      value = e.value();
      key = k;
      return;
    }
    if (!e.edit_key(k)) e.typed(k, pending);
  }
}

}  // namespace kov
