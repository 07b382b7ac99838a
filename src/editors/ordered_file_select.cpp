// DATA_PRNSORT and D_PRNSORT: data files chosen by order numbers.
#include "editors/ordered_file_select.h"

#include <algorithm>
#include <utility>

#include "editors/grid_editors.h"
#include "editors/marked_file_list.h"
#include "platform/cp932.h"
#include "platform/window.h"
#include "screen/form_screen.h"
#include "screen/key_names.h"
#include "screen/number_text.h"
#include "screen/string_helpers.h"

namespace kov {

namespace {

// Comments shown in the grid are cut to 20 bytes of CP932 text.
constexpr std::size_t kCommentBytes = 20;

// Names are compared trimmed and upper-cased, so " abc " and "ABC" match. The same form is stored
// in column 1 and returned.
std::string name_key(const std::string& name) { return upper_ascii(trim_blanks(name)); }

}  // namespace

void D_PRNSORT(std::vector<float>& numbers, std::vector<std::string>& names, int n, int) {
  // n is held to one less than the shorter vector, since entries start at 1. With vectors of size
  // 5, n can be at most 4.
  n = std::min<int>(n, static_cast<int>(std::min(numbers.size(), names.size())) - 1);
  if (n < 2) return;
  // This is a bubble sort that repeats passes until one makes no exchange. Numbers 3,1,2 become
  // 1,3,2 and then 1,2,3, and a second pass swaps nothing. Because only a strict > swaps, equal
  // numbers never change places.
  for (bool exchanged = true; exchanged;) {
    exchanged = false;
    for (int i = 1; i < n; ++i) {
      if (numbers[i] > numbers[i + 1]) {
        std::swap(numbers[i], numbers[i + 1]);
        std::swap(names[i], names[i + 1]);
        exchanged = true;
      }
    }
  }
}

void DATA_PRNSORT(const std::string& folder, const std::string& title, std::string& header,
                  const std::string& extension, int16_t& count, std::vector<std::string>& names,
                  const std::vector<std::string>& comments, std::vector<float>& numbers, KeyName& key) {
  Window& w = win();
  w.cls();
  w.color(7);
  // The key is cleared first, so the caller never sees a key left over from an earlier call.
  key = "";
  if (header.empty()) header = " 計 器 名 ";
  const ListedFiles files = list_data_files(folder, extension);
  if (files.count == 0) {
    w.cls();
    w.color(6);
    w.print("");
    w.print("");
    // "NO" returns with count, names and numbers untouched.
    key = "NO";
    w.print("<" + extension + ">ファイルがありません<hit Any key!>");
    STOPKEY();
    return;
  }

  const int found = files.count;
  // The caller's list is limited to one less than its shorter vector, because entry 0 is unused.
  const int given = std::min<int>(count, static_cast<int>(std::min(names.size(), numbers.size())) - 1);
  GridCells cells(found, 3);
  // Each found file gets a row. Column 1 holds its name key. Columns 2 and 3 are copied from the
  // first caller entry with the same key. Files not in the caller's list leave those two cells as
  // they were.
  for (int i = 1; i <= found; ++i) {
    cells(i, 1) = name_key(files.names[i]);
    for (int j = 1; j <= given; ++j) {
      if (name_key(names[j]) != cells(i, 1)) continue;
      // A comments vector shorter than names gives an empty comment rather than reading past its
      // end.
      const std::string comment = j < static_cast<int>(comments.size()) ? comments[j] : "";
      // The comment is cut to the length cp932_fit returns for kCommentBytes (20).
      cells(i, 2) = comment.substr(0, cp932_fit(comment, kCommentBytes));
      cells(i, 3) = number_text(numbers[j]);
      break;
    }
  }

  const std::vector<std::string> headers = {"", header, " **** ", " 順位番号"};
  const std::vector<std::string> pictures = {"", " &                             &", " &     &", " ######.#  "};
  GridSettings s;
  s.direction = 0;
  s.columns = 3;
  s.rows = found;
  s.color_base = 7;
  s.end_flags = {0, -1, -1};
  FKeyLabels labels(13);
  std::vector<std::string> chosen_names(1);
  std::vector<float> chosen_numbers(1);
  // The grid is shown again until a selection is accepted or the user confirms a discard.
  for (;;) {
    w.cls();
    s.left = 5;
    s.header_row = 3;
    s.first_column = 3;
    s.page_rows = 10;
    labels[1] = "前頁";
    labels[2] = "破棄";
    labels[11] = "次頁";
    INP_COLUM005(s, title, "＜条件＞ ", "　・[" + extension + "]ファイルが必要で解析が実施済みであること。",
                 "　・出力は番号順にソートして出されます。", "", headers, pictures, cells, labels, key);
    // If ask_discard confirms, F2 returns with the caller's list unchanged. Otherwise the grid
    // reopens with the cells as edited.
    if (key == "F2") {
      if (ask_discard()) return;
      continue;
    }
    w.cls();
    // Both lists go back to just entry 0 on each pass, so a refused choice leaves nothing behind.
    chosen_names.assign(1, "");
    chosen_numbers.assign(1, 0);
    for (int i = 1; i <= found; ++i) {
      // Only rows whose number cell is not blank are chosen. Their names are the upper-case keys
      // from column 1.
      if (trim_blanks(cells(i, 3)).empty()) continue;
      chosen_names.push_back(cells(i, 1));
      chosen_numbers.push_back(static_cast<float>(text_value(cells(i, 3))));
    }
    // Up to kMaxChosenFiles rows are accepted. With 61, the refusal is shown and the grid opens
    // again.
    if (static_cast<int>(chosen_names.size()) - 1 <= kMaxChosenFiles) break;
    // Refused: the caller's list stays as it was until a choice is accepted.
    w.cls();
    w.color(7);
    w.print("");
    w.print("");
    w.print("選択数は６０ファイルを超えては行けません <hit anykey!!>");
    STOPKEY();
  }

  const int chosen = static_cast<int>(chosen_names.size()) - 1;
  // Sorting is by number. Rows with equal numbers keep their grid order.
  D_PRNSORT(chosen_numbers, chosen_names, chosen, 0);
  // The caller's vectors only grow. Entries past `chosen` keep their old values, and count marks
  // where the list ends.
  if (static_cast<int>(names.size()) <= chosen) names.resize(chosen + 1);
  if (static_cast<int>(numbers.size()) <= chosen) numbers.resize(chosen + 1);
  for (int i = 1; i <= chosen; ++i) {
    names[i] = chosen_names[i];
    numbers[i] = chosen_numbers[i];
  }
  count = static_cast<int16_t>(chosen);
}

}  // namespace kov
