// The options menu, the screen-area form and the table of entry procedures.
#include "screen/options_menu.h"

#include <filesystem>

#include "platform/files.h"
#include "platform/program_state.h"
#include "screen/entries.h"
#include "screen/key_names.h"
#include "screen/screen_area_form.h"
#include "screen_test.h"
#include "support/test_support.h"

namespace kov::test {
namespace {

namespace fs = std::filesystem;

using OptionsMenu = ScreenFolderTest;

// The digit "4" and UP (which wraps from entry 1 to 4) both choose the last entry; the menu frame
// colour is left at 2.
TEST_F(OptionsMenu, MenuEntriesAndChoice) {
  for (const char* k : {"4", "UP"}) {
    start({k, "RET"});
    int choice = 0;
    OPT_SELMENU00(choice);
    EXPECT_EQ(choice, 4);
    EXPECT_EQ(MenuFrameColor, 2);
  }
  const Snapshot& s = rw->waits()[0];
  const char* labels[] = {" (1)  ド ラ イ ブ  削 除・追 加      ", " (2)  プログラム の 使用許諾条件 解説",
                          " (3)  背景 サ イ ズ  の  変  更      ", "  *   も       　ど       　る       "};
  // Each label is 37 bytes long, on rows 3, 5, 7 and 9 at column 24, and the star starts at column
  // 22 on entry 1.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(std::string(labels[i]).size(), 37u);
    EXPECT_SHOWS(s, 24, 3 + 2 * i, labels[i]);
  }
  EXPECT_SHOWS(s, 22, 3, "★");
  bool titled = false;
  // The title is searched for on every row, so its column is not fixed here.
  for (const auto& r : s.rows) titled |= utf(r).find(utf("【   << オプションMENU  ver.2.2 >>  】")) != std::string::npos;
  EXPECT_TRUE(titled);
}

TEST_F(OptionsMenu, BackDoesNothing) {
  // Choice 4 returns after a single wait and runs no action.
  start({"4"});
  OPTION_PASSINP("Patent.DOC");
  EXPECT_EQ(rw->backend().script_left(), 0u);
  EXPECT_EQ(rw->waits().size(), 1u);
}

TEST_F(OptionsMenu, TermsDocumentIsShownOrToldMissing) {
  // Without the document a message is shown and any key is awaited. Once the file exists, choice 2
  // (reached by DOWN and RET) shows its text from column 5 on row 2.
  start({"2", "x"});
  OPTION_PASSINP("Patent.DOC");
  EXPECT_SHOWS(rw->window(), 0, 0, "所定のドキュメントファイルがみつかりません <hit anykey!!>");
  write_bytes("Patent.DOC", crlf({"terms"}));
  start({"DOWN", "RET", "ESC"});
  OPTION_PASSINP("Patent.DOC");
  EXPECT_EQ(rw->waits().back().text(5, 2, 5), "terms");
}

TEST_F(OptionsMenu, DataFolderActionsRunOnceEach) {
  fs::create_directory("OLD");
  // Choice 1 opens the folder actions: sub-choice 2 removes the empty folder, 1 creates the folder
  // whose name is typed, and 3 returns.
  start({"1", "2", "RET"});  // delete: the empty folder goes without a question
  OPTION_PASSINP("Patent.DOC");
  EXPECT_FALSE(fs::exists("OLD"));
  start({"1", "1", "NEW", "ESC"});
  OPTION_PASSINP("Patent.DOC");
  EXPECT_TRUE(fs::is_directory("NEW"));
  start({"1", "3"});
  OPTION_PASSINP("Patent.DOC");
  // Each script is read to the end with no keys left, so the options menu returns after one
  // action.
  EXPECT_EQ(rw->backend().script_left(), 0u);
}

TEST_F(OptionsMenu, ScreenAreaChoiceIsKeptInCoverFnt) {
  // Choice 3 opens the screen-area form, and RIGHT selects the large area. ESC then writes
  // "2\r\n", sets CoverArea to 2 and switches the window to layout 2.
  start({"3", "RIGHT", "ESC"});
  OPTION_PASSINP("Patent.DOC");
  EXPECT_EQ(read_bytes("COVER.FNT"), "2\r\n");
  EXPECT_EQ(CoverArea, 2);
  EXPECT_EQ(rw->window().layout(), 2);
}

class ScreenAreaForm : public OptionsMenu {};

TEST_F(ScreenAreaForm, FormShowsTheChoiceAndItsExplanation) {
  write_bytes("COVER.FNT", "1\r\n");
  start({"ESC"});
  // The saved choice 1 is shown with the small option in colour 15 at column 29, and the file
  // still reads "1\r\n" after ESC.
  FOCOVERSIZE();
  const Snapshot& s = rw->waits()[0];
  EXPECT_SHOWS(s, 15, 1, "【  フォントカバー領域の切り替え 】");
  EXPECT_SHOWS(s, 2, 3, "☆フォントカバー領域");
  EXPECT_SHOWS(s, 26, 3, "［ 小領域　  大領域  ］");
  EXPECT_EQ(s.color(29, 3), 15);
  EXPECT_SHOWS(s, 19, 18, " 1024×768 のスクリーンで 大きいフォントを使用すると");
  EXPECT_SHOWS(s, 19, 19, " メニューなどの画面が枠からはみ出ます。");
  EXPECT_SHOWS(s, 19, 20, " 大きい場合　領域を”大領域”にして下さい。");
  EXPECT_EQ(read_bytes("COVER.FNT"), "1\r\n");
}

TEST_F(ScreenAreaForm, EndingKeysSaveTheChoice) {
  struct Case {
    const char* initial;  // COVER.FNT before, "" for none
    std::vector<std::string> keys;
    const char* saved;
    int area;
  } cases[] = {
      {"", {"RIGHT", "ESC"}, "2\r\n", 2},
      {"2\r\n", {"LEFT", "F1"}, "1\r\n", 1},  // F1 saves like ESC
      {"2\r\n", {"F11"}, "2\r\n", 2},
      {"0\r\n", {"ESC"}, "1\r\n", 1},          // 0 shows option 1; confirming writes 1
      {"", {"RIGHT", "F2", "x", "N", "ESC"}, "2\r\n", 2},  // after N the choice made before F2
  };
  for (const auto& c : cases) {
    fs::remove("COVER.FNT");
    // An empty initial value means the case starts with no COVER.FNT at all.
    if (*c.initial) write_bytes("COVER.FNT", c.initial);
    CoverArea = 1;
    rw.reset();
    start(c.keys);
    FOCOVERSIZE();
    EXPECT_EQ(read_bytes("COVER.FNT"), c.saved) << c.initial;
    EXPECT_EQ(CoverArea, c.area);
    EXPECT_EQ(rw->backend().script_left(), 0u);
  }
}

TEST_F(ScreenAreaForm, DiscardLeavesFileAndLayoutUnchanged) {
  write_bytes("COVER.FNT", "2\r\n");
  CoverArea = 2;
  // The choice is discarded after "y" answers the prompt on row 1, so neither the file nor
  // CoverArea follows the LEFT key.
  start({"LEFT", "F2", "y"});
  rw->window().set_layout(2);
  FOCOVERSIZE();
  EXPECT_EQ(read_bytes("COVER.FNT"), "2\r\n");
  EXPECT_EQ(CoverArea, 2);
  EXPECT_EQ(row_utf8(rw->window(), 1), utf("破棄してもよいですか？＜Yes／No＞"));
  // Without COVER.FNT nothing is written on discard either.
  fs::remove("COVER.FNT");
  start({"F2", "Y"});
  FOCOVERSIZE();
  EXPECT_FALSE(fs::exists("COVER.FNT"));
  // After a discard with no file, CoverArea ends up as 1.
  EXPECT_EQ(CoverArea, 1);
}

TEST_F(ScreenAreaForm, ChoiceThatCannotBeSavedIsToldAndUsedForThisRun) {
  // A folder named COVER.FNT makes the write fail. The form says so and keeps the large area for
  // this run, and the folder stays in place.
  fs::create_directory("COVER.FNT");
  start({"RIGHT", "ESC", "x"});
  FOCOVERSIZE();
  EXPECT_EQ(CoverArea, 2);
  bool told = false;
  for (const auto& s : rw->waits()) told |= s.text(0, 1, 20) == utf("COVER.FNT に書き込め");
  EXPECT_TRUE(told);
  EXPECT_TRUE(fs::is_directory("COVER.FNT"));
}

TEST_F(OptionsMenu, EmptyEntrySlotSaysItIsNotAvailableYet) {
  start({"x"});
  // An empty slot shows its name followed by the not-available message and waits for one key.
  run_entry(entries().unit_system, "単位系の設定");
  ASSERT_EQ(rw->waits().size(), 1u);
  EXPECT_SHOWS(rw->waits()[0], 0, 1, "単位系の設定は、まだ使用できません。[Hit Enter key]");
  int called = 0;
  entries().design_standards = [&] { ++called; };
  run_entry(entries().design_standards, "設計基準");
  // The slot is reset to empty so that later tests find it unset again.
  entries().design_standards = nullptr;
  EXPECT_EQ(called, 1);
}

}  // namespace
}  // namespace kov::test
