// The design-standard tables: five kinds of table files in the design-standard folder
// (steel pipe piles, anchors, concrete, reinforcing steel, bearing capacity), the editor
// that creates and corrects them, and the choice of the current file of each kind.
#pragma once

#include <string>
#include <vector>

#include "editors/grid_cells.h"
#include "screen/key_names.h"

namespace kov {

// What tells one kind of table from another. Lists are read at 1..n (element 0 unused).
struct StandardKind {
  std::string keyword;        // KIJUN_FILE_SELECT's keyword
  std::string extension;      // without the dot
  std::string chooser_title;  // title of the file chooser
  std::string menu_title;     // title of the kind menu
  std::string header_title;   // header form title; the standard name and "/" follow
  std::string table_title;    // value table title; the standard name and "/" follow
  std::vector<std::string> screen_labels;  // table rows 1..n, shown in cell column 1
  std::vector<std::string> file_labels;    // file lines 1..m after the header
  std::vector<std::string> headers;        // 1 the label column, 2.. the value columns
  std::vector<std::string> pictures;       // as headers
  std::vector<std::string> help;           // 3 help lines (three-line grid) or 4
  int left = 5;                            // the table's text column offset
  int direction = 0;                       // after RET: 0 along the row, 1 down the column
  bool transposed = false;                 // a file line holds one value column of the table
  std::string* current_file = nullptr;     // the kind's current file, named in SI.OP

  int table_rows() const { return static_cast<int>(screen_labels.size()) - 1; }
  int table_columns() const { return static_cast<int>(pictures.size()) - 1; }  // labels included
  int file_rows() const { return static_cast<int>(file_labels.size()) - 1; }
};

enum class StandardKindId { Pile, Anchor, Concrete, Rebar, Bearing };

const StandardKind& standard_kind(StandardKindId id);
// The kind of a KIJUN_FILE_SELECT keyword ("PILE", "ANCHOR", "CONCRETE", "TEKKIN",
// "JIBANSIJI"); nullptr for any other text.
const StandardKind* standard_kind_of(const std::string& keyword);

// The cell table holds up to this many rows and columns.
inline constexpr int kStandardCells = 30;

// One table file in memory: the three header texts and the cells (column 1 the row labels
// shown, columns 2.. the values as typed).
struct StandardTable {
  std::string file_name, standard_name, comment;
  GridCells cells{kStandardCells, kStandardCells};
};

// Writes folder + file name + "." + extension afresh (the old file stays when the write
// fails). Throws KovError.
void write_standard_file(const StandardKind& kind, const std::string& folder, const StandardTable& table);
// Reads folder + name + "." + extension into table: "" on success, else the Japanese message
// to show (table unchanged).
std::string read_standard_file(const StandardKind& kind, const std::string& folder, const std::string& name,
                               StandardTable& table);

// The editor: the standards menu and the kind drivers until "(6)". DataFolder is as before.
void KIJUN_ALL();
// The standards menu; choice 1..6.
void KIJUN_ALL_MENU(int& choice);

// The kind drivers: kind menu, file choice, header form, value table and saving, until
// the kind menu's "(3)". DataFolder is left at the design-standard folder.
void KIJUN_PILE();
void KIJUN_ANCHOR();
void KIJUN_CONC();
void KIJUN_TEKKIN();
void KIJUN_QA();
void edit_standard_kind(const StandardKind& kind);

// The kind menu; choice 1 new, 2 correct a file, 3 back.
void standard_kind_menu(const StandardKind& kind, int& choice);
// The header form. key: "F1" (texts unchanged), "F2" (discard confirmed, texts unchanged)
// or the key that left the form (the three texts stored as typed).
void standard_header_form(const StandardKind& kind, const std::string& folder, std::string& file_name,
                          std::string& standard_name, std::string& comment, KeyName& key);
// The value table over the kind's rows; writes the screen labels into column 1. key: "F1",
// "F2" (discard confirmed) or the key that left the table; the edits stay in the cells.
void standard_value_table(const StandardKind& kind, const std::string& folder, const std::string& standard_name,
                          GridCells& cells, KeyName& key);

// Chooses the current file of the keyword's kind among its files and records it in SI.OP.
// A keyword other than the five does nothing. DataFolder is as before.
void KIJUN_FILE_SELECT(const std::string& keyword);

}  // namespace kov
