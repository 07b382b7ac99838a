// The spreadsheet export.
#include "engine/spreadsheet_export.h"

#include <cstdint>

#include "engine/record_io.h"
#include "platform/files.h"
#include "screen/file_utils.h"
#include "screen/number_text.h"
#include "screen/string_helpers.h"

namespace kov {

namespace {

// A "," would split the text into two columns.
std::string csv_text(std::string s) {
  REPLACE(s, ",", "，");
  return s;
}

}  // namespace

std::string csv_header_row() {
  static const char* const titles[] = {
      " ファイル名 ", "   タイトル      ", "    C       ", "     φ          ", "    Fs      ",
      "     PFs         ", "    R       ", "     D           ", "    Pr      ", "    N       ",
      "     Ne          ", "    T       ", "     Te          ", "    L       ", "     U           "};
  std::string row;
  for (const char* t : titles) row += (row.empty() ? "" : ",") + std::string(t);
  return row;
}

std::string csv_data_row(const CsvRow& r) {
  std::string row = csv_text(r.name) + "," + csv_text(r.comment);
  for (float v : {r.c, r.phi, r.fs, r.pfs, r.R, r.D, r.Pr, r.N, r.Ne, r.T, r.Te, r.L, r.U})
    row += "," + printed_number_text(v);
  return row;
}

std::string EXCEL_FILE(const std::string& folder, const CsvRow& row) {
  if (CsvOption != "OK") return {};
  int16_t found = 0;
  int ch = 0;
  try {
    F_KFILE(folder, "", kCsvBaseName, kCsvExtension, found);
    ch = free_file_number();
    // The old rows are copied into a new file that replaces the old one when it is
    // complete, so a failed append leaves the file as it was.
    open_file(folder + kCsvBaseName + "." + kCsvExtension, ch, FileMode::Append, WriteSafety::ReplaceByRename);
    if (!found) print_line(ch, csv_header_row());
    print_line(ch, csv_data_row(row));
    close_file(ch);
  } catch (const KovError& e) {
    if (ch != 0 && file_is_open(ch)) abandon_file(ch);
    return std::string(kCsvBaseName) + "." + kCsvExtension + " に書き込めません（" + record_io::reason_of(e) + "）。";
  }
  return {};
}

}  // namespace kov
