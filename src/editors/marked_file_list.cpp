// FSELECT_ALL: marking the data files of a folder for a batch output.
#include "editors/marked_file_list.h"

#include "editors/grid_engine.h"

#include <algorithm>

#include "editors/grid_editors.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/window.h"
#include "screen/data_folder_menu.h"
#include "screen/file_utils.h"
#include "screen/folder_chooser.h"
#include "screen/string_helpers.h"

namespace kov {

namespace {

// The title of a data file: its second item up to the first "/"; "" when the file cannot
// be read or holds fewer than two items.
std::string file_title(const std::string& path) {
  int channel = 0;
  std::string second;
  try {
    channel = free_file_number();
    open_file(path, channel, FileMode::Input);
    read_text_field(channel);
    second = read_text_field(channel);
    close_file(channel);
  } catch (const KovError&) {
    if (channel != 0 && file_is_open(channel)) close_file(channel);
    return "";
  }
  int16_t parts = 0;
  std::vector<std::string> part;
  MCOUNTER(second, "/", parts, part);
  return part.size() > 1 ? part[1] : "";
}

// The listing's date in the column's nine places: a two-digit year.
std::string short_date(const std::string& date) {
  return date.size() == 10 && date[4] == '/' ? date.substr(2) : date;
}

bool marked(const std::string& cell) { return upper_ascii(trim_blanks(cell)) == "Y"; }

}  // namespace

ListedFiles list_data_files(const std::string& folder, const std::string& extension) {
  ListedFiles l;
  int16_t count = 0;
  std::vector<float> sizes;
  F_SEARCH(folder, "", extension, count, l.names, l.dates, l.times, sizes);
  l.count = count;
  if (l.count > kMaxListedFiles) {
    show_notice("<" + extension + ">ファイルが " + std::to_string(l.count) + " あります。最初の " +
                std::to_string(kMaxListedFiles) + " ファイルだけを表示します。");
    l.count = kMaxListedFiles;
  }
  return l;
}

void FSELECT_ALL(const std::string& folder, const std::string& title_text, const std::string& extension,
                 int16_t& count, std::vector<std::string>& names, KeyName& key) {
  Window& w = win();
  key = "";
  w.cls();
  w.color(6);
  std::string folder_name;
  F_DRVGET(folder, folder_name);
  const ListedFiles files = list_data_files(folder, extension);
  if (files.count == 0) {
    key = "NO FILE";
    return;
  }
  const int found = files.count;
  GridCells cells(std::max(found, 10), 5);
  for (int i = 1; i <= found; ++i) {
    cells(i, 1) = files.names[i];
    cells(i, 2) = file_title(folder + files.names[i] + "." + extension);
    cells(i, 3) = short_date(files.dates[i]);
    cells(i, 4) = files.times[i];
  }
  const int compared = std::min<int>(found, static_cast<int>(names.size()) - 1);
  for (int i = 1; i <= found; ++i) {
    const std::string name = trim_blanks(cells(i, 1));
    for (int j = 1; j <= compared; ++j) {
      if (trim_blanks(names[j]) == name) {
        cells(i, 5) = "Y";
        break;
      }
    }
  }

  const std::vector<std::string> headers = {"", " FILE　", " タイトル", " 年/月/日", " 時/分/秒", " Y/N "};
  const std::vector<std::string> pictures = {"", " &        &", " &                            & ", " &       &",
                                             " &       &", "  &  & "};
  GridSettings s;
  s.direction = 0;
  s.left = 2;
  s.header_row = 3;
  s.columns = 5;
  s.page_rows = 10;
  s.rows = cells.rows();
  s.color_base = 7;
  s.end_flags = {0, -1, -1};
  FKeyLabels labels(13);
  const std::string title = " " + title_text + "//デ－タ一括出力   選択(Y/N) ";
  // The grid of the three-line family, but the row keys move whole rows so that a mark
  // stays with its file (moving the Y/N column alone would mark other models).
  GridVariant variant;
  variant.help_lines = 3;
  variant.row_numbers = RowNumbers::Widening;
  variant.whole_row_keys = true;
  const GridTexts texts{title,
                        {"　Yes（ Y or y ）：デ－タを出力　する　　ファイル",
                         "　他　　　　　　 ：デ－タを出力　しない　ファイル",
                         "  フォルダーは< " + folder_name + " >です。"},
                        &headers,
                        &pictures};
  for (;;) {
    w.cls();
    s.first_column = 5;
    labels[1] = "前頁";
    labels[2] = "破棄";
    labels[11] = "次頁";
    run_grid(variant, s, texts, cells, labels, key);
    if (key != "F2") break;
    w.cls();
    w.color(7);
    w.print("");
    w.print("");
    const std::string reply = w.input_line("   本当に破棄してもよいですか？ [ Y / N ] ==>");
    if (reply == "Y" || reply == "y") return;
  }

  // The row keys move whole rows, so a file can stand on any row, or on two: the marked
  // rows with a name, in screen order, each name once.
  std::vector<int> rows;
  std::vector<std::string> seen;
  for (int i = 1; i <= cells.rows(); ++i) {
    const std::string name = trim_blanks(cells(i, 1));
    if (!marked(cells(i, 5)) || name.empty() || std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
    seen.push_back(name);
    rows.push_back(i);
  }
  const int k = static_cast<int>(rows.size());
  if (k > 0 && static_cast<int>(names.size()) <= k) names.resize(k + 1);
  for (int j = 1; j <= k; ++j) names[j] = cells(rows[j - 1], 1);
  count = static_cast<int16_t>(k);
}

}  // namespace kov
