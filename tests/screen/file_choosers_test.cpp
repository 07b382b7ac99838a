// The file choosers.
#include "screen/file_choosers.h"

#include <filesystem>

#include "platform/files.h"
#include "screen/key_names.h"
#include "screen_test.h"
#include "support/test_support.h"

namespace kov::test {
namespace {

namespace fs = std::filesystem;

// Each test gets a KIJUN folder for tables and a DATA folder for models, inside the folder set up
// by ScreenFolderTest.
class FileChoosers : public ScreenFolderTest {
 protected:
  void SetUp() override {
    ScreenFolderTest::SetUp();
    fs::create_directory("KIJUN");
    fs::create_directory("DATA");
  }
  // A design-standard table: field 1 its kind, field 2 the standard's name.
  void table(const std::string& name, const std::string& standard) {
    // The table's first line holds its kind and name as quoted fields; the second line stands in
    // for the table body.
    write_bytes("KIJUN/" + name + ".PKS", crlf({"\"PKS\",\"" + standard + "\"", "1,2,3"}));
  }
  // A slope model: comment line, name, then date and time starting line 3.
  void model(const std::string& name, const std::string& comment, const std::string& date,
             const std::string& time) {
    write_bytes("DATA/" + name + ".SF",
                crlf({comment, "\"" + name + "\"", "\"" + date + "\",\"" + time + "\",\"Y\",\"1\""}));
  }
  // The keys are queued first. name goes in as the current choice and comes back as the chosen
  // file name without its extension.
  std::string choose(bool models, std::string name, std::vector<std::string> keys) {
    start(std::move(keys));
    if (models)
      FSELECT02("モデル選択", "DATA\\", "SF", name);
    else
      FSELECT("基準選択", "KIJUN\\", "PKS", name);
    return name;
  }
  // The first snapshot is the listing as first drawn, before any key moves the highlight.
  const Snapshot& list() { return rw->waits().front(); }
};

// The standard's name is shown only up to its first slash, so "ABC/2002" shows " ABC". List row n
// stands on screen row n + 4, with its number at column 3, so row 10 is on screen row 14.
TEST_F(FileChoosers, TablesShowTheirNameTitleAndListingDate) {
  table("AAA", "ABC/2002");
  table("BBB", "道路橋示方書");
  table("CCC", " 港湾 / 1999 / x");
  EXPECT_EQ(choose(false, "", {"DOWN", "ESC"}), "BBB");  // ESC chooses, it does not cancel
  const Snapshot& s = list();
  EXPECT_EQ(s.text(10, 2, 8), utf("基準選択"));
  EXPECT_EQ(s.text(3, 5, 4), "   1");
  EXPECT_EQ(s.text(8, 5, 17), " AAA             ");
  EXPECT_EQ(s.text(25, 5, 28), " ABC" + std::string(24, ' '));
  EXPECT_EQ(s.text(25, 6, 13), utf(" 道路橋示方書"));
  EXPECT_EQ(s.text(25, 7, 6), utf(" 港湾 "));
  // The date and time columns come from the folder listing, not from the file's contents.
  auto entries = list_folder("KIJUN\\*.PKS");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(s.text(53, 5, 12), " " + entries[0].date + " ");
  EXPECT_EQ(s.text(65, 5, 12), " " + entries[0].time + "   ");
  EXPECT_EQ(s.text(10, 20, 30), utf("現在選択されているフォルダーは"));
  EXPECT_EQ(s.text(10, 22, 14), "[ KIJUN\\ ]" + utf("です"));
  EXPECT_EQ(s.color(12, 22), 2);
  EXPECT_EQ(s.text(3, 14, 4), "  10");
}

// The starting row is the one whose name matches the passed name after its blanks are trimmed. "
// T05 " starts on row 5, drawn in 15.
TEST_F(FileChoosers, CurrentTableDecidesTheStartingRow) {
  for (int i = 1; i <= 12; ++i) table("T" + std::string(i < 10 ? "0" : "") + std::to_string(i), "x");
  EXPECT_EQ(choose(false, " T05 ", {"RET"}), "T05");
  EXPECT_EQ(list().text(3, 5, 4), "   5");
  EXPECT_EQ(list().color(9, 5), 15);
  EXPECT_EQ(choose(false, "t05", {"RET"}), "T01");  // compared exactly: no match, row 1
  EXPECT_EQ(choose(false, "", {"SUP", "SUP", "RET"}), "");  // row 19 holds no file
}

// The list shows only the first 16 characters of a name, but the whole name is returned.
TEST_F(FileChoosers, LongNamesAreShownCutAndReturnedWhole) {
  table("ABCDEFGHIJKLMNOPQRST", "x");
  EXPECT_EQ(choose(false, "", {"RET"}), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(list().text(8, 5, 17), " ABCDEFGHIJKLMNOP");
}

// F1 ends the choice like RET, returning the row the highlight stands on.
TEST_F(FileChoosers, ModelsShowTheirCommentAndSavedDate) {
  model("SLOPE1", "盛土斜面の検討　ケース１", "2024/05/01", "10:20:30");
  model("ZLONGNAME12345", "c", "2023/01/02", "03:04:05");
  EXPECT_EQ(choose(true, "SLOPE1", {"DOWN", "F1"}), "ZLONGNAME12345");
  const Snapshot& s = list();
  EXPECT_EQ(s.text(8, 5, 13), " SLOPE1      ");
  EXPECT_EQ(s.text(21, 5, 25), utf(" 盛土斜面の検討　ケース１"));
  EXPECT_EQ(s.text(51, 5, 13), " 2024/05/01  ");
  EXPECT_EQ(s.text(64, 5, 13), " 10:20:30    ");
  EXPECT_EQ(s.text(8, 6, 13), " ZLONGNAME123");
  EXPECT_EQ(s.color(9, 5), 15);  // FSELECT02 always starts on row 1
}

// An empty file, a one-line file and a folder carrying the extension are all listed in name order
// with a blank title.
TEST_F(FileChoosers, UnreadableEntriesAreListedWithoutTitle) {
  model("GOOD", "title", "2024/01/01", "00:00:00");
  write_bytes("DATA/EMPTY.SF", "");
  write_bytes("DATA/SHORT.SF", "only a comment\r\n");
  fs::create_directory("DATA/FOLDER.SF");
  EXPECT_EQ(choose(true, "", {"RET"}), "EMPTY");
  const Snapshot& s = list();
  EXPECT_EQ(s.text(8, 5, 13), " EMPTY       ");
  EXPECT_EQ(s.text(21, 5, 30), std::string(30, ' '));
  EXPECT_EQ(s.text(8, 6, 13), " FOLDER      ");
  EXPECT_EQ(s.text(21, 6, 30), std::string(30, ' '));
  EXPECT_EQ(s.text(21, 7, 6), " title");
  EXPECT_EQ(s.text(8, 8, 13), " SHORT       ");
  EXPECT_EQ(s.text(21, 8, 30), std::string(30, ' '));
  // A table file of another format, and a folder of the extension.
  write_bytes("KIJUN/ODD.PKS", "12");
  // The table chooser lists the DIR.PKS folder as row 1, so DOWN lands on ODD, whose one-line
  // content yields no name.
  fs::create_directory("KIJUN/DIR.PKS");
  EXPECT_EQ(choose(false, "", {"DOWN", "RET"}), "ODD");
  EXPECT_EQ(list().text(25, 6, 28), std::string(28, ' '));
}

// With no files, a notice replaces the list and any key returns an empty name. Even F11 makes no
// hard copy, and no boxes are drawn.
TEST_F(FileChoosers, EmptyFolderTellsSoAndTakesAnyKey) {
  EXPECT_EQ(choose(false, "X", {"F11"}), "");
  EXPECT_TRUE(rw->backend().hard_copies.empty());
  const Window& w = rw->window();
  EXPECT_EQ(row_utf8(w, 2), utf("          【 基準選択 】ファイル選択"));
  EXPECT_EQ(w.cell(14, 2).fg, 4);
  EXPECT_EQ(row_utf8(w, 4), utf("               現在選択されているフォルダーは"));
  EXPECT_EQ(row_utf8(w, 6), utf("               [KIJUN\\] です。"));
  EXPECT_EQ(w.cell(16, 6).fg, 6);
  EXPECT_EQ(row_utf8(w, 8), utf("               拡張子[ PKS ]　のファイルはありません。"));
  EXPECT_EQ(w.cell(23, 8).fg, 2);
  EXPECT_EQ(row_utf8(w, 12), utf("               ファイルを新規作成してください。"));
  EXPECT_EQ(row_utf8(w, 14), utf("                            < Hit Any Key!! >"));
  EXPECT_TRUE(w.primitives().empty());

  // The model chooser shows a shorter notice with no title line.
  EXPECT_EQ(choose(true, "", {"x"}), "");
  const Window& w2 = rw->window();
  EXPECT_EQ(row_utf8(w2, 2), utf("          現在選択されているフォルダーは"));
  EXPECT_EQ(row_utf8(w2, 4), utf("          [DATA\\] です。"));
  EXPECT_EQ(w2.cell(11, 4).fg, 2);
  EXPECT_EQ(row_utf8(w2, 6), utf("          ファイルがありません。"));
  EXPECT_EQ(row_utf8(w2, 8), utf("          新規作成してください。[Hit Anykey]"));
  EXPECT_EQ(w2.cell(32, 8).fg, 2);
  // The notice ends its line: what the caller prints next stands on a row of its own.
  EXPECT_EQ(w2.cursor_col(), 0);
  EXPECT_EQ(w2.cursor_row(), 9);
}

// Of 350 models, row 300 is as far as the highlight goes even after 40 SUP presses, and row 23
// tells the user that files are left out.
TEST_F(FileChoosers, OnlyThreeHundredRowsCanBeReached) {
  for (int i = 1; i <= 350; ++i) {
    char n[8];
    std::snprintf(n, sizeof n, "M%03d", i);
    write_bytes(std::string("DATA/") + n + ".SF", "c\r\n");
  }
  std::vector<std::string> keys(40, "SUP");
  keys.push_back("RET");
  EXPECT_EQ(choose(true, "", keys), "M300");
  EXPECT_EQ(rw->waits().back().text(8, 14, 5), " M300");
  EXPECT_EQ(list().text(10, 23, 8), utf("ファイル"));  // the user is told
}

}  // namespace
}  // namespace kov::test
