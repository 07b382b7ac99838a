// The file choosers.
#include "screen/file_choosers.h"

#include <cstdint>
#include <vector>

#include "platform/files.h"
#include "platform/window.h"
#include "screen/cover.h"
#include "screen/file_utils.h"
#include "screen/list_chooser.h"
#include "screen/string_helpers.h"

namespace kov {

namespace {

// A listing longer than this has only its first 1000 files read and turned into rows; the rest are
// left out of the table.
constexpr int kFilesRead = 1000;  // files whose leading fields are read
// The row limit handed to the list chooser. The warning below names it when more files were read
// than this, e.g. 1000 read against 300 reached.
constexpr int kRowsReached = 300;

// Selects how a file's leading fields are read, and whether the listing's date and time and the
// current name are used.
enum class Kind { Tables, Models };

// The title, date and time shown for one file. A file that cannot be read (another format,
// a folder named like one) shows its name only.
struct Shown {
  std::string title, date, time;
};

// Every failure gives empty fields. An open that fails returns at once with nothing to close; a
// read that fails is caught, so the file number is still closed.
Shown read_leading_fields(const std::string& path, Kind kind) {
  Shown s;
  int n = free_file_number();
  try {
    open_file(path, n, FileMode::Input);
  } catch (const KovError&) {
    return s;
  }
  try {
    if (kind == Kind::Tables) {
      read_text_field(n);
      std::string field2 = read_text_field(n);
      int16_t count = 0;
      std::vector<std::string> parts;
      MCOUNTER(field2, "/", count, parts);
      // The title is the trimmed text before the first "/" of the second field, e.g. "Standard A /
      // rev" gives "Standard A".
      s.title = trim_blanks(parts[1]);
    } else {
      // Models: the first line is the title, one field is skipped, and the next two are the date
      // and the time.
      std::string title = read_line(n);
      read_text_field(n);
      std::string date = read_text_field(n);
      std::string time = read_text_field(n);
      s = {title, date, time};
    }
  } catch (const KovError&) {
    // Fields read before the failure are dropped too, so the row shows its name alone.
    s = {};
  }
  close_file(n);
  return s;
}

// Ends with Semicolon so the next piece continues on the same row; one line is built from pieces
// in different colours this way.
void print_colored(Window& w, int color, const std::string& text) {
  w.color(color);
  w.print(text, PrintEnd::Semicolon);
}

void show_no_tables(const std::string& title, const std::string& folder, const std::string& extension) {
  Window& w = win();
  w.locate(10, 2);
  print_colored(w, 7, "【 ");
  print_colored(w, 4, title);
  print_colored(w, 7, " 】ファイル選択");
  w.color(6);
  w.print_at(15, 4, "現在選択されているフォルダーは ");
  w.locate(15, 6);
  print_colored(w, 7, "[");
  print_colored(w, 6, folder);
  print_colored(w, 7, "] です。");
  w.locate(15, 8);
  print_colored(w, 7, "拡張子[");
  print_colored(w, 2, " " + extension);
  print_colored(w, 7, " ]　のファイルはありません。");
  w.color(6);
  w.print_at(15, 12, "ファイルを新規作成してください。");
  w.color(2);
  w.print_at(15, 14, "             < Hit Any Key!! >");
}

void show_no_models(const std::string& folder) {
  Window& w = win();
  w.color(6);
  w.print_at(10, 2, "現在選択されているフォルダーは ");
  w.locate(10, 4);
  print_colored(w, 7, "[");
  print_colored(w, 2, folder);
  print_colored(w, 7, "] です。");
  w.color(7);
  w.print_at(10, 6, "ファイルがありません。");
  w.locate(10, 8);
  print_colored(w, 7, "新規作成してください。");
  print_colored(w, 2, "[Hit Anykey]");
  w.print("");  // a caller's further words start on a row of their own
}

// Lists the folder, reads each file's fields into rows 1 to n of a table, shows the list and
// writes back the chosen base name. An empty listing instead clears name, shows a notice and waits
// for a key.
void choose_file(const std::string& title, const std::string& folder, const std::string& extension,
                 std::string& name, Kind kind) {
  Window& w = win();
  w.cls();
  w.color(7);
  int16_t listed = 0;
  std::vector<std::string> names, dates, times;
  std::vector<float> sizes;
  // The arrays start empty; F_SEARCH grows them so that elements 1 to listed exist.
  F_SEARCH(folder, "", extension, listed, names, dates, times, sizes);
  if (listed == 0) {
    name.clear();
    w.cls();
    if (kind == Kind::Tables)
      show_no_tables(title, folder, extension);
    else
      show_no_models(folder);
    w.wait_key();
    return;
  }
  const int n = std::min<int>(listed, kFilesRead);

  // The row the cursor starts on: for tables, the last row whose trimmed name equals the trimmed
  // current name; otherwise 1.
  int preset = 1;
  const std::string current = trim_blanks(name);
  // Row 0 is left unused so that row i holds file i of the listing.
  CellTable cells(n + 1);
  for (int i = 1; i <= n; ++i) {
    if (kind == Kind::Tables && trim_blanks(names[i]) == current) preset = i;
    Shown s = read_leading_fields(folder + names[i] + "." + extension, kind);
    if (kind == Kind::Tables) {
      // Tables take the date and time from the listing, over whatever the file read gave.
      s.date = dates[i];
      s.time = times[i];
    }
    cells[i] = {"", names[i], s.title, s.date, s.time};
  }

  // Element 0 of headers and pictures matches the empty first cell of each row. The spans of the
  // pictures set the column widths, which are wider for models.
  const std::vector<std::string> headers = {"", "  ファイル", "  タイトル", "    日", "    時"};
  const std::vector<std::string> pictures =
      kind == Kind::Tables
          ? std::vector<std::string>{"", " &              &", " &                         &", " &         &",
                                     " &         &"}
          : std::vector<std::string>{"", " &          &", " &                           &", " &          &",
                                     " &          &"};

  w.color(6);
  COVERSCREEN();
  w.print_at(10, 2, title);
  w.print_at(10, 20, "現在選択されているフォルダーは ");
  w.locate(10, 22);
  print_colored(w, 6, "[ ");
  print_colored(w, 2, folder);
  print_colored(w, 6, " ]です。");
  if (n > kRowsReached) {
    w.color(2);
    w.print_at(10, 23, "ファイルが" + std::to_string(kRowsReached) + "を超えています。先頭の" +
                           std::to_string(kRowsReached) + "ファイルから選んでください。");
  }

  // Models always start on row 1, whatever name held.
  int row = kind == Kind::Tables ? preset : 1;
  INP_COLUMS(2, 4, 4, 10, kRowsReached, 7, headers, pictures, cells, row);
  // Any row outside 1 to n comes back as "", the same as nothing chosen.
  name = row >= 1 && row <= n ? trim_blanks(names[row]) : "";
}

}  // namespace

void FSELECT(const std::string& title, const std::string& folder, const std::string& extension, std::string& name) {
  choose_file(title, folder, extension, name, Kind::Tables);
}

void FSELECT02(const std::string& title, const std::string& folder, const std::string& extension,
               std::string& name) {
  choose_file(title, folder, extension, name, Kind::Models);
}

}  // namespace kov
