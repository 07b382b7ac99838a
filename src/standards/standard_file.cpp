// The design-standard table file: three quoted header lines, then one line per file row
// holding the row's label and, after each "/", one value as typed.
#include <cstdint>

#include "platform/files.h"
#include "screen/string_helpers.h"
#include "standards/design_standards.h"

namespace kov {

namespace {

std::string file_path(const StandardKind& kind, const std::string& folder, const std::string& name) {
  return folder + trim_blanks(name) + "." + kind.extension;
}

// The table cell that holds value `item` of file row `row` (both from 1).
struct CellAt {
  int row, col;
};
CellAt cell_of(const StandardKind& kind, int row, int item) {
  return kind.transposed ? CellAt{item, row + 1} : CellAt{row, item + 1};
}

// Closes a file that an error left open.
void close_quietly(int number) {
  if (number > 0 && file_is_open(number)) {
    try {
      abandon_file(number);
    } catch (const KovError&) {
    }
  }
}

}  // namespace

void write_standard_file(const StandardKind& kind, const std::string& folder, const StandardTable& table) {
  // A file line holds one value column of the table when transposed, else one table row.
  const int items = kind.transposed ? kind.table_rows() : kind.table_columns() - 1;
  const int rows_with_values = kind.transposed ? kind.table_columns() - 1 : kind.table_rows();
  int number = 0;
  try {
    number = free_file_number();
    open_file(file_path(kind, folder, table.file_name), number, FileMode::Output, WriteSafety::ReplaceByRename);
    write_record(number, {trim_blanks(table.file_name)});
    write_record(number, {table.standard_name});
    write_record(number, {table.comment});
    for (int row = 1; row <= kind.file_rows(); ++row) {
      std::string line = kind.file_labels[row];
      for (int item = 1; item <= items; ++item) {
        line += "/";
        if (row <= rows_with_values) {
          const CellAt at = cell_of(kind, row, item);
          line += table.cells(at.row, at.col);
        }
      }
      print_line(number, line);
    }
    close_file(number);
  } catch (const KovError&) {
    close_quietly(number);
    throw;
  }
}

std::string read_standard_file(const StandardKind& kind, const std::string& folder, const std::string& name,
                               StandardTable& table) {
  const std::string shown = trim_blanks(name) + "." + kind.extension;
  StandardTable read;
  int number = 0;
  try {
    number = free_file_number();
    open_file(file_path(kind, folder, name), number, FileMode::Input);
    read.file_name = read_text_field(number);
    read.standard_name = read_text_field(number);
    read.comment = read_text_field(number);
    for (int row = 1; !at_end_of_file(number); ++row) {
      int16_t count = 0;
      std::vector<std::string> parts;
      MCOUNTER(read_line(number), "/", count, parts);
      for (int item = 1; item < count; ++item) {
        const std::string& value = parts[item + 1];
        const CellAt at = cell_of(kind, row, item);
        if (at.row <= kStandardCells && at.col <= kStandardCells) {
          read.cells(at.row, at.col) = value;
        } else if (!value.empty()) {
          abandon_file(number);
          return "基準値ファイル[" + shown + "]の行か値が多すぎます（" + std::to_string(kStandardCells) + "×" +
                 std::to_string(kStandardCells) + "まで）。";
        }
      }
    }
    close_file(number);
  } catch (const KovError& e) {
    close_quietly(number);
    if (e.number == file_error::Missing) return "基準値ファイル[" + shown + "]がみつかりません。";
    return "基準値ファイル[" + shown + "]を読めません（エラー " + std::to_string(e.number) + "）。";
  }
  table = std::move(read);
  return {};
}

}  // namespace kov
