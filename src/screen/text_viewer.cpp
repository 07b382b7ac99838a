// The text viewer.
#include "screen/text_viewer.h"

#include <algorithm>
#include <cstdint>

#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/window.h"
#include "screen/file_utils.h"
#include "screen/key_names.h"
#include "screen/string_helpers.h"

namespace kov {

namespace {

constexpr std::size_t kLineBytes = 78;
constexpr int kMaxLines = 20000;
constexpr int kMaxRowsShown = 33;
// Three blanks followed by 90 slashes, 93 bytes in all.
const std::string kRule = "   " + std::string(90, '/');

// A document line as the viewer keeps it: exactly 78 bytes, a long line's last 78.
std::string fit_line(const std::string& line) {
  // Short lines are padded to 78 bytes so that each row fully overwrites the previous page. A
  // 100-byte line keeps bytes 22 to 99.
  if (line.size() < kLineBytes) return line + std::string(kLineBytes - line.size(), ' ');
  std::string tail = line.substr(line.size() - kLineBytes);
  // A cut through a double-byte character leaves its second byte alone: blank it.
  if (cp932_is_trail(line, line.size() - kLineBytes)) tail[0] = ' ';
  return tail;
}

}  // namespace

void VIEW00(const std::string& folder, const std::string& file_name) {
  Window& w = win();
  int16_t count = 0;
  std::vector<std::string> parts;
  // The name is split at "." into base and extension for F_KFILE. For example, "Manual.DOC" gives
  // "Manual" and "DOC"; a name without a dot gives an empty extension.
  MCOUNTER(file_name, ".", count, parts);
  int16_t found = 0;
  F_KFILE(folder, "", parts[1], count >= 2 ? parts[2] : "", found);
  if (!found) {
    w.cls();
    w.print("所定のドキュメントファイルがみつかりません <hit anykey!!>");
    STOPKEY();
    return;
  }

  std::vector<std::string> lines(1);
  int n = free_file_number();
  try {
    open_file(folder + file_name, n, FileMode::Input);
    // Reading stops at end of file, at a line "* end *" (not shown), or after 20000 lines.
    while (!at_end_of_file(n) && static_cast<int>(lines.size()) <= kMaxLines) {
      std::string line = read_line(n);
      if (line == "* end *") break;
      lines.push_back(fit_line(line));
    }
  } catch (const KovError&) {
    // An error after at least one line has been read keeps those lines and shows them.
    if (lines.size() == 1) {  // nothing could be read: a folder, or no access
      if (file_is_open(n)) close_file(n);
      w.cls();
      w.print("所定のドキュメントファイルが読めません <hit anykey!!>");
      STOPKEY();
      return;
    }
  }
  if (file_is_open(n)) close_file(n);

  std::string key;
  // Page length 23; m is the number of lines read.
  INP_VIEW0("  ☆ ファイルビュウ 【 " + file_name + " 】        << ESC / END >> ", 23,
            static_cast<int>(lines.size()) - 1, 7, lines, key);
}

void INP_VIEW0(const std::string& title, int p, int m, int color, const std::vector<std::string>& lines,
               std::string& key) {
  Window& w = win();
  // The rows shown are the smallest of the page length, the line count and 33. An empty document
  // gives s = 0, so no rows are drawn.
  const int s = std::min(std::min(p, m), kMaxRowsShown);
  int o = 0;
  // Rows beyond the grid of the large layout are clamped to its last row.
  auto at = [&](int row) {
    w.locate(0, std::min(row, w.rows() - 1));
    w.show_cursor(false);
  };
  auto line = [&](int i) -> const std::string& {
    static const std::string empty;
    // An index outside the array shows an empty string instead of failing.
    return i >= 0 && static_cast<std::size_t>(i) < lines.size() ? lines[i] : empty;
  };

  w.cls();
  w.color(6);
  at(0);
  w.print(title, PrintEnd::Semicolon);
  at(1);
  w.print(kRule, PrintEnd::Semicolon);
  at(s + 3);
  w.print(kRule, PrintEnd::Semicolon);
  for (;;) {
    w.color(color);
    for (int i = 1; i <= s; ++i) {
      at(i + 1);
      w.print("     " + line(o + i), PrintEnd::Semicolon);
    }
    KeyName k = wait_key_name();
    if (k == "UP") {
      o -= 1;
    } else if (k == "DOWN") {
      o += 1;
    } else if (k == "SUP") {
      o += p;
    } else if (k == "SDOWN") {
      o -= p;
    } else if (k == "HCLR") {
      // HCLR toggles between the top and the last page.
      o = o == 0 ? m - s : 0;
    } else if (k == "ESC") {
      w.cls();
      key = "ESC";
      return;
    }
    if (o < 0) o = 0;
    // Because s never exceeds m, m - s is not negative. For example, m = 50 and s = 23 limit o to
    // 0..27.
    if (o + s > m) o = m - s;
  }
}

}  // namespace kov
