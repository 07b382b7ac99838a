// The spreadsheet file Durm_XLS.CSV: one summary row per slip case of the simplified and
// fill-dam methods, appended in the working folder while the batch data-sheet output runs.
#pragma once

#include <string>

namespace kov {

// "OK" exactly while the batch data-sheet print runs its models; EXCEL_FILE writes only then.
inline std::string CsvOption;

inline constexpr const char* kCsvBaseName = "Durm_XLS";
inline constexpr const char* kCsvExtension = "CSV";

// The values of one row, in the order of the file's columns.
struct CsvRow {
  std::string name, comment;
  float c = 0, phi = 0, fs = 0, pfs = 0;
  float R = 0, D = 0, Pr = 0, N = 0, Ne = 0, T = 0, Te = 0, L = 0, U = 0;
};

// The header row and a data row, without their line end. A "," in the name or the
// comment is written as the full-width "，" so the row keeps its columns.
std::string csv_header_row();
std::string csv_data_row(const CsvRow& row);

// Appends the row to folder + "Durm_XLS.CSV" when CsvOption is "OK", writing the header
// first when the file is new. Returns "" or, when the file cannot be written, the reason
// in Japanese (nothing else is changed).
std::string EXCEL_FILE(const std::string& folder, const CsvRow& row);

}  // namespace kov
