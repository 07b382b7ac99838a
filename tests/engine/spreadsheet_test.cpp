// The spreadsheet file Durm_XLS.CSV: its header and rows byte for byte, appending across
// calls, the switch CsvOption, commas in texts, and a folder that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/spreadsheet_export.h"
#include "support/test_support.h"

namespace kov {
namespace {

using test::crlf;
using test::read_bytes;

const std::string kHeader =
    " ファイル名 ,   タイトル      ,    C       ,     φ          ,    Fs      ,     PFs         ,    R       ,"
    "     D           ,    Pr      ,    N       ,     Ne          ,    T       ,     Te          ,    L       ,"
    "     U           ";

CsvRow example() {
  CsvRow r;
  r.name = "A1";
  r.comment = "CASE";
  r.c = 10, r.phi = 30, r.fs = 1.234f, r.pfs = 1.2f, r.R = 123.4f, r.D = 100, r.Pr = -3.4f;
  r.N = 200, r.Ne = 0, r.T = 100, r.Te = 0, r.L = 15.2f, r.U = 20;
  return r;
}

const std::string kExampleRow = "A1,CASE, 10 , 30 , 1.234 , 1.2 , 123.4 , 100 ,-3.4 , 200 , 0 , 100 , 0 , 15.2 , 20 ";

class Spreadsheet : public ::testing::Test {
 protected:
  void TearDown() override { CsvOption.clear(); }
};

TEST_F(Spreadsheet, HeaderAndRows) {
  EXPECT_EQ(csv_header_row(), kHeader);
  EXPECT_EQ(csv_data_row(example()), kExampleRow);
  // A comma in the comment (or the name) would shift the later columns.
  CsvRow r = example();
  r.comment = "法面,北側";
  r.phi = 1234567;
  EXPECT_EQ(csv_data_row(r), "A1,法面，北側, 10 , 1.23457E+06 , 1.234 , 1.2 , 123.4 , 100 ,-3.4 , 200 , 0 , 100 , 0 , 15.2 , 20 ");
}

TEST_F(Spreadsheet, AppendsOnlyWhileTheDataSheetPrintRuns) {
  test::TempDir dir;
  EXPECT_EQ(EXCEL_FILE("", example()), "");
  EXPECT_FALSE(std::filesystem::exists("Durm_XLS.CSV"));

  CsvOption = "OK";
  EXPECT_EQ(EXCEL_FILE("", example()), "");
  EXPECT_EQ(read_bytes("Durm_XLS.CSV"), crlf({kHeader, kExampleRow}));
  CsvRow second = example();
  second.name = "B2";
  EXPECT_EQ(EXCEL_FILE("", second), "");
  // A later batch finds the file and adds its rows under the old ones; a file written
  // case-blind elsewhere is the same file.
  std::filesystem::rename("Durm_XLS.CSV", "DURM_XLS.csv");
  EXPECT_EQ(EXCEL_FILE("", example()), "");
  EXPECT_EQ(read_bytes("DURM_XLS.csv"), crlf({kHeader, kExampleRow, "B2" + kExampleRow.substr(2), kExampleRow}));
}

TEST_F(Spreadsheet, RowsGoOntoTheEndOfTheFileItself) {
  test::TempDir dir;
  CsvOption = "OK";
  const std::string old = crlf({kHeader, kExampleRow});
  test::write_bytes("Durm_XLS.CSV", old);
  // A second name of the same file sees the row: the file was appended to, not replaced.
  std::filesystem::create_hard_link("Durm_XLS.CSV", "LINK.CSV");
  EXPECT_EQ(EXCEL_FILE("", example()), "");
  EXPECT_EQ(read_bytes("LINK.CSV"), old + kExampleRow + "\r\n");
  EXPECT_TRUE(test::temp_files().empty());
}

TEST_F(Spreadsheet, AFolderThatCannotBeWrittenIsToldNotFatal) {
  test::TempDir dir;
  CsvOption = "OK";
  std::string error = EXCEL_FILE("missing\\", example());
  EXPECT_NE(error.find("Durm_XLS.CSV"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("missing"));
}

TEST_F(Spreadsheet, AFailedAppendLeavesTheFileAsItWasAndIsTold) {
  test::TempDir dir;
  CsvOption = "OK";
  const std::string old = crlf({kHeader, kExampleRow});
  // An old file, and a file that a first row would create.
  for (bool present : {true, false}) {
    SCOPED_TRACE(present);
    test::fill_disk_part_way(
        [&] {
          if (present) test::write_bytes("Durm_XLS.CSV", old);
          else std::filesystem::remove("Durm_XLS.CSV");
          const std::string error = EXCEL_FILE("", example());
          if (!error.empty()) {
            EXPECT_NE(error.find("Durm_XLS.CSV"), std::string::npos);
            EXPECT_NE(error.find("ディスクの空き容量が足りません"), std::string::npos) << error;
          }
          return error.empty();
        },
        [&] {
          EXPECT_EQ(std::filesystem::exists("Durm_XLS.CSV"), present);
          if (present) {
            EXPECT_EQ(read_bytes("Durm_XLS.CSV"), old);
          }
          EXPECT_TRUE(test::temp_files().empty());
        });
  }
}

}  // namespace
}  // namespace kov
