// The file lists: files marked Y for a batch output (FSELECT_ALL) and files given order
// numbers (DATA_PRNSORT, D_PRNSORT).
#include <algorithm>
#include <filesystem>

#include "editors/marked_file_list.h"
#include "editors/ordered_file_select.h"
#include "platform/files.h"
#include "platform/program_state.h"
#include "sketch_test_support.h"

namespace kov::test {
namespace {

// Creates the DATA folder. marked and ordered play a key script and pass the fixture's fields in
// and out, so each test presets them and checks them afterwards.
class FileLists : public ScreenFolderTest {
 protected:
  void SetUp() override {
    ScreenFolderTest::SetUp();
    std::filesystem::create_directory("DATA");
  }
  void marked(std::vector<std::string> keys) {
    start(std::move(keys));
    FSELECT_ALL("DATA\\", "一括", "SF", count, names, key);
  }
  void ordered(std::vector<std::string> keys) {
    start(std::move(keys));
    DATA_PRNSORT("DATA\\", "出力順", header, "dat", count, names, comments, numbers, key);
  }
  // Three model files: a title with "/", one without, and an empty file.
  static void models() {
    write_bytes("DATA/A.SF", "\"x\",\"題名A/sub\",1\r\n");
    write_bytes("DATA/B.SF", "\"x\",\"題名B\"\r\n");
    write_bytes("DATA/C.SF", "");
  }
  // The files are named f001.dat and so on, and the lists return them in upper case, as F001.
  static void data_files(int n) {
    for (int i = 1; i <= n; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "DATA/f%03d.dat", i);
      write_bytes(name, "");
    }
  }

  // 7 matches no result in these tests, so an unchanged count is visible.
  int16_t count = 7;
  // Element 0 is unused in every list.
  std::vector<std::string> names{""};
  std::vector<std::string> comments{""};
  std::vector<float> numbers{0};
  std::string header;
  KeyName key;
};

TEST_F(FileLists, MarkedFilesComeBackInListOrder) {
  models();
  // Row 1 is marked y for A. BS clears B's preset mark. " Y" with a leading blank marks C. The Y
  // on row 4 marks no file. The result is A and C.
  names = {"", " B "};  // marked at the start, blanks and all
  marked({"y", "RET", "BS", "RET", " Y", "RET", "Y", "RET", "ESC"});  // row 4 holds no file
  EXPECT_EQ(key, "ESC");
  EXPECT_EQ(count, 2);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[1], "A");
  EXPECT_EQ(names[2], "C");
  const Snapshot& s = rw->waits()[0];
  EXPECT_NE(row_utf8(rw->window(), 1).find(utf("一括//デ－タ一括出力   選択(Y/N)")), std::string::npos);
  EXPECT_NE(s.text(0, 4, 80).find(utf("題名A")), std::string::npos);
  EXPECT_EQ(s.text(0, 4, 80).find("sub"), std::string::npos);
  EXPECT_NE(s.text(0, 5, 80).find(utf("題名B")), std::string::npos);
  // Ten rows are shown for three files.
  EXPECT_SHOWS(s, 3, 13, "  10");  // ten rows for three files
  EXPECT_SHOWS(s, 71, 5, " Y ");   // B marked at the start
  // The date in its nine places: the year in two digits.
  const std::string date = list_folder("DATA\\A.SF")[0].date;
  EXPECT_SHOWS(s, 51, 4, " " + date.substr(2));
  EXPECT_NE(row_utf8(rw->window(), 20).find(utf("フォルダーは< DATA >です。")), std::string::npos);
}

TEST_F(FileLists, RowKeysMoveMarksWithTheirFiles) {
  models();
  names = {"", "B"};
  marked({"F7", "ESC"});  // cut row 1 (A): B keeps its mark, A's row does not inherit it
  EXPECT_EQ(count, 1);
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[1], "B");
}

// The marked, non-empty rows of a page as shown, in screen order, each name once: the
// name field at text column 8, the Y/N field at 71, table rows on text rows 4 to 13.
std::vector<std::string> shown_selection(const Snapshot& s) {
  auto trimmed = [](std::string t) {
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
  };
  std::vector<std::string> out{""};
  for (int row = 4; row <= 13; ++row) {
    const std::string name = trimmed(s.text(8, row, 11)), mark = trimmed(s.text(71, row, 7));
    // A pasted copy appears twice on screen but is counted once, at its first position.
    if ((mark == "Y" || mark == "y") && !name.empty() && std::find(out.begin(), out.end(), name) == out.end())
      out.push_back(name);
  }
  return out;
}

// Each case checks both the returned list and that it equals the marked rows as last shown.
TEST_F(FileLists, TheMarkedFilesAreTheMarkedRowsAsShown) {
  const struct {
    const char* what;
    std::vector<std::string> keys;
    std::vector<std::string> want;  // element 0 unused
  } cases[] = {
      {"INS on row 1 moves every file down a row", {"F10", "ESC"}, {"", "A", "B", "C"}},
      {"COPY row 1, PASTE on row 2: A twice on screen, once in the result",
       {"F8", "DOWN", "F9", "ESC"},
       {"", "A", "B", "C"}},
      {"a marked empty row chooses nothing", {"F10", "Y", "DOWN", "ESC"}, {"", "A", "B", "C"}},
      {"CUT row 2, PASTE on row 3: the screen order", {"DOWN", "F7", "DOWN", "F9", "ESC"}, {"", "A", "C", "B"}},
      {"a copy pasted below: first marked row in screen order",
       {"F8", "DOWN", "DOWN", "DOWN", "F9", "UP", "UP", "UP", "HCLR", "ESC"},
       {"", "B", "C", "A"}},
      {"CUT row 1 and PASTE it on row 10", {"F7", "SUP", "F9", "ESC"}, {"", "B", "C", "A"}},
  };
  for (const auto& c : cases) {
    models();
    names = {"", "A", "B", "C"};
    count = 7;
    marked(c.keys);
    EXPECT_EQ(key, "ESC") << c.what;
    EXPECT_EQ(count, static_cast<int>(c.want.size()) - 1) << c.what;
    // Entries past the result are not compared.
    names.resize(std::min(names.size(), c.want.size()));
    EXPECT_EQ(names, c.want) << c.what;
    EXPECT_EQ(shown_selection(rw->waits().back()), c.want) << c.what;
  }
}

TEST_F(FileLists, OnlyAYCountsAndF1ReturnsToo) {
  models();
  names = {"", "NOTLISTED"};
  // "YES" does not mark row 1, "y" marks B on row 2, and F1 returns the result like ESC. The
  // preset NOTLISTED matches no file and is dropped.
  marked({"YES", "RET", "y", "F1"});
  EXPECT_EQ(key, "F1");
  EXPECT_EQ(count, 1);
  EXPECT_EQ(names[1], "B");
}

TEST_F(FileLists, AbandoningTheMarkedListIsAskedFirst) {
  models();
  names = {"", "A"};
  // The first F2 is declined and the grid returns with its marks. The second is confirmed, and
  // count and names stay as passed while the key reads F2.
  marked({"RET", "y", "F2", "n", "RET", "F1"});  // declined: the grid again, marks kept
  EXPECT_EQ(key, "F1");
  EXPECT_EQ(count, 2);
  EXPECT_EQ(names[2], "B");
  names = {"", "A", "keep"};
  count = 7;
  marked({"RET", "y", "F2", "y", "RET"});
  EXPECT_EQ(key, "F2");
  EXPECT_EQ(count, 7);
  EXPECT_EQ(names, (std::vector<std::string>{"", "A", "keep"}));
  EXPECT_EQ(row_utf8(rw->window(), 2), utf("   本当に破棄してもよいですか？ [ Y / N ] ==>y"));
}

// An empty folder and a folder that does not exist both return "NO FILE" without touching the
// lists.
TEST_F(FileLists, NoFileLeavesEverythingAsPassed) {
  names = {"", "A"};
  marked({});
  EXPECT_EQ(key, "NO FILE");
  EXPECT_EQ(count, 7);
  EXPECT_EQ(names, (std::vector<std::string>{"", "A"}));
  start({});
  FSELECT_ALL("MISSING\\", "一括", "SF", count, names, key);
  EXPECT_EQ(key, "NO FILE");
}

TEST_F(FileLists, AThousandFilesAreListedAfterAMessage) {
  for (int i = 1; i <= 1001; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "DATA/F%04d.SF", i);
    write_bytes(name, "");
  }
  // Only the first 1000 files are listed, so the preset F1001 is dropped and F1000 is the one
  // result.
  names = {"", "F1001", "F1000"};
  marked({"RET", "ESC"});
  EXPECT_NE(rw->waits()[0].text(0, 1, 100).find(utf("最初の 1000 ファイル")), std::string::npos);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(names[1], "F1000");
}

TEST_F(FileLists, OrderNumbersSortTheChosenFiles) {
  data_files(4);
  // The numbers 3, 1 and 2 go on files 1 to 3, and file 4 stays unnumbered and is not chosen. The
  // ascending sort gives F002 (1), F003 (2), F001 (3). The 2 typed before ESC is taken without
  // RET.
  ordered({"3", "RET", "1", "RET", "2", "ESC"});
  EXPECT_EQ(key, "ESC");
  EXPECT_EQ(count, 3);
  EXPECT_EQ(names, (std::vector<std::string>{"", "F002", "F003", "F001"}));
  EXPECT_EQ(numbers, (std::vector<float>{0, 1, 2, 3}));
  EXPECT_EQ(header, " 計 器 名 ");  // the caller keeps the default header
  // Equal numbers keep the order of the list; text that is not a number reads 0.
  names = {""}, numbers = {0}, count = 0;
  // "x" reads 0, so F003 sorts first. The two 5s keep list order, F001 then F002.
  ordered({"5", "RET", "5", "RET", "x", "ESC"});
  EXPECT_EQ(names, (std::vector<std::string>{"", "F003", "F001", "F002"}));
  EXPECT_EQ(numbers, (std::vector<float>{0, 0, 5, 5}));
}

TEST_F(FileLists, TheCallersListIsShownAgain) {
  data_files(3);
  count = 2;
  // " f002 " is trimmed and matched to F002 regardless of case, and Z matches no file, so one
  // entry comes back.
  names = {"", " f002 ", "Z"};
  comments = {"", "コメントが二十バイトを超える長い文", "z"};
  numbers = {0, 0, 9};
  header = " 名前";
  ordered({"ESC"});
  EXPECT_EQ(count, 1);  // F002 keeps its number 0
  EXPECT_EQ(names[1], "F002");
  EXPECT_EQ(numbers[1], 0);
  EXPECT_EQ(comments[1], "コメントが二十バイトを超える長い文");
  const Snapshot& s = rw->waits()[0];
  EXPECT_SHOWS(s, 12, 5, "F002");
  EXPECT_SHOWS(s, 43, 5, " コメン ");  // 20 bytes kept, 7 places shown
  EXPECT_SHOWS(s, 51, 5, "      0.0  ");
  EXPECT_SHOWS(s, 12, 3, " 名前");
  EXPECT_EQ(header, " 名前");
}

TEST_F(FileLists, NoDataFileGivesAMessage) {
  count = 1, names = {"", "A"}, numbers = {0, 4};
  // With no .dat file, one key dismisses the message and the key reads "NO". The script must be
  // used up.
  ordered({"RET"});
  EXPECT_EQ(key, "NO");
  EXPECT_EQ(row_utf8(rw->window(), 2), "<dat>" + utf("ファイルがありません") + "<hit Any key!>");
  EXPECT_EQ(count, 1);
  EXPECT_EQ(names, (std::vector<std::string>{"", "A"}));
  EXPECT_EQ(rw->backend().script_left(), 0u);
}

TEST_F(FileLists, MoreThanSixtyAreRefusedAndAnAbandonKeepsTheCallersList) {
  // Numbering all 61 files is refused with a message. RET dismisses it, and the confirmed F2
  // restores the caller's lists.
  data_files(61);
  count = 2, names = {"", "X", "Y"}, numbers = {0, 1, 2};
  std::vector<std::string> keys;
  for (int i = 0; i < 61; ++i) keys.insert(keys.end(), {"1", "RET"});
  keys.insert(keys.end(), {"ESC", "RET", "F2", "y"});
  ordered(keys);
  EXPECT_EQ(key, "F2");
  EXPECT_EQ(count, 2);
  EXPECT_EQ(names, (std::vector<std::string>{"", "X", "Y"}));
  EXPECT_EQ(numbers, (std::vector<float>{0, 1, 2}));
  bool told = false;
  for (const auto& s : rw->waits()) told |= s.text(0, 2, 80).find(utf("６０ファイルを超えては")) != std::string::npos;
  EXPECT_TRUE(told);
  // Exactly sixty are taken.
  keys.assign({});
  for (int i = 0; i < 60; ++i) keys.insert(keys.end(), {"1", "RET"});
  keys.push_back("ESC");
  ordered(keys);
  EXPECT_EQ(key, "ESC");
  EXPECT_EQ(count, 60);
  EXPECT_EQ(names[60], "F060");
}

TEST_F(FileLists, NothingChosenReturnsZeroAndLeavesTheNames) {
  data_files(2);
  count = 0, names = {"", "keep"}, numbers = {0, 8};
  ordered({"ESC"});
  EXPECT_EQ(count, 0);
  EXPECT_EQ(names, (std::vector<std::string>{"", "keep"}));
  EXPECT_EQ(numbers, (std::vector<float>{0, 8}));
}

TEST_F(FileLists, TheSortMovesNamesAlongAndKeepsEqualNumbersInOrder) {
  std::vector<float> n = {0, 2, 1, 2, 0.5f};
  std::vector<std::string> s = {"", "a", "b", "c", "d"};
  // Sorts elements 1 to count in ascending order and moves the names with them. Equal numbers keep
  // their order, so a and c stay in that order at 2.
  D_PRNSORT(n, s, 4, 0);
  EXPECT_EQ(s, (std::vector<std::string>{"", "d", "b", "a", "c"}));
  EXPECT_EQ(n, (std::vector<float>{0, 0.5f, 1, 2, 2}));
  std::vector<float> one = {0, 3, 1};
  D_PRNSORT(one, s, 1, 0);  // fewer than two: nothing to sort
  EXPECT_EQ(one, (std::vector<float>{0, 3, 1}));
  // A count of 99 is held to the two elements present, so 3, 1 becomes 1, 3.
  D_PRNSORT(one, s, 99, 0);  // held to the arrays
  EXPECT_EQ(one, (std::vector<float>{0, 1, 3}));
}

}  // namespace
}  // namespace kov::test
