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
  try {
    F_KFILE(folder, "", kCsvBaseName, kCsvExtension, found);
    // The row (after the header in a new file) goes on in one write that is undone when it
    // fails, so the file holds the whole row or stays as it was.
    const std::string bytes = (found ? "" : csv_header_row() + "\r\n") + csv_data_row(row) + "\r\n";
    append_whole(folder + kCsvBaseName + "." + kCsvExtension, bytes);
  } catch (const KovError& e) {
    return std::string(kCsvBaseName) + "." + kCsvExtension + " に書き込めません（" + record_io::reason_of(e) + "）。";
  }
  return {};
}

}  // namespace kov
