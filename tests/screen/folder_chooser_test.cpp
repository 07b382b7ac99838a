// The folder chooser and the folder path helpers.
#include "screen/folder_chooser.h"

#include <filesystem>

#include "platform/files.h"
#include "platform/program_state.h"
#include "screen/folder_paths.h"
#include "screen/key_names.h"
#include "screen_test.h"
#include "support/test_support.h"

namespace kov::test {
namespace {

namespace fs = std::filesystem;

class FolderChooser : public ScreenFolderTest {
 protected:
  std::string choose(const std::string& title, std::string chosen, std::vector<std::string> keys,
                     const std::vector<std::string>& hidden = {}) {
    start(std::move(keys));
    FOLDAR_IO(title, "", listed, chosen, hidden);
    return chosen;
  }
  const Snapshot& list() { return rw->waits().front(); }
  std::string listed;
};

TEST_F(FolderChooser, ListsSubFoldersWithTheirDateAndTime) {
  fs::create_directory("WORK");
  fs::create_directory("DATA");
  fs::create_directory("OLD.BAK");             // a name with a dot is no folder
  write_bytes("NOEXT", "x");                   // nor a file without one
  write_bytes("file.txt", "x");
  EXPECT_EQ(choose("KOV フォルダー選択", "", {"DOWN", "ESC"}), "WORK\\");  // ESC chooses as RET does
  EXPECT_EQ(listed, current_folder() + "\\");
  const Snapshot& s = list();
  EXPECT_EQ(s.text(10, 2, 18 + 5), utf("KOV フォルダー選択   < "));
  EXPECT_EQ(s.text(4, 4, 4), " NO.");
  EXPECT_EQ(s.text(10, 4, 16), utf(" フ ォ ル ダ 名 "));
  EXPECT_EQ(s.text(66, 4, 9), utf(" 作成日時"));
  EXPECT_EQ(s.text(9, 5, 9), " DATA    ");
  EXPECT_EQ(s.text(9, 6, 9), " WORK    ");
  EXPECT_EQ(s.text(9, 7, 9), "         ");
  auto entries = list_folder("DATA");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(s.text(65, 5, 11), " " + entries[0].date);
  EXPECT_EQ(s.text(77, 5, 9), " " + entries[0].time);
  EXPECT_EQ(s.color(10, 5), 14);  // row colour 6, the current row 14
  EXPECT_EQ(s.color(10, 6), 6);
}

TEST_F(FolderChooser, StartingRowNeedsAnExactMatch) {
  for (const char* d : {"A", "B", "C"}) fs::create_directory(d);
  EXPECT_EQ(choose("t", "C\\", {"RET"}), "C\\");
  EXPECT_EQ(choose("t", "c\\", {"RET"}), "A\\");
  EXPECT_EQ(choose("t", "C", {"RET"}), "A\\");
  EXPECT_EQ(choose("t", "", {"RET"}), "A\\");
}

TEST_F(FolderChooser, EmptyRowUnderTheDeletionTitleChoosesNothing) {
  fs::create_directory("A");
  listed = "stale";
  EXPECT_EQ(choose("削除フォルダの選択", "A\\", {"DOWN", "RET"}), "");
  EXPECT_EQ(listed, current_folder() + "\\");
}

TEST_F(FolderChooser, EmptyRowUnderOtherTitlesAsksForAFolderAndListsAgain) {
  // No sub-folder at all: the message comes, then the list again, until the script ends.
  EXPECT_THROW(choose("KOV フォルダー選択", "", {"RET", "x", "SUP", "RET", "x"}), ScriptExhausted);
  const auto& w = rw->waits();
  ASSERT_GE(w.size(), 4u);
  EXPECT_EQ(w[1].text(0, 2, 28 + 15), utf("フォルダーを指定してください[Hit Enter key]"));
  EXPECT_EQ(w[1].color(0, 2), 3);
  EXPECT_EQ(w[1].color(28, 2), 2);
  EXPECT_EQ(w[2].text(4, 5, 4), "   1");  // listed again; the cursor where it was chosen
  // A folder made meanwhile is listed in the next pass.
  fs::create_directory("NEW");
  EXPECT_EQ(choose("KOV フォルダー選択", "", {"DOWN", "RET", "x", "UP", "RET"}), "NEW\\");
}

TEST_F(FolderChooser, HiddenFoldersAreNotOffered) {
  for (const char* d : {"DATA", "WORK", "設計基準"}) fs::create_directory(host_path(d));
  EXPECT_EQ(choose("削除フォルダの選択", "", {"DOWN", "RET"}, {"設計基準", "data"}), "");
  EXPECT_EQ(list().text(9, 5, 6), " WORK ");
}

// The program's own folders (the design standards and the PDF output) are never data folders.
TEST_F(FolderChooser, ProgramFoldersAreNeverOffered) {
  for (const char* d : {"DATA", "PRINTOUT", "設計基準"}) fs::create_directory(host_path(d));
  for (const char* title : {"KOV フォルダー選択", "安定計算　フォルダー選択", "削除フォルダの選択"}) {
    EXPECT_EQ(choose(title, "", {"RET"}), "DATA\\") << utf(title);
    EXPECT_EQ(list().text(9, 6, 10), std::string(10, ' ')) << utf(title);
  }
  fs::remove("PRINTOUT");
  fs::create_directory("printout");  // names resolve case-blind
  EXPECT_EQ(choose("削除フォルダの選択", "", {"DOWN", "RET"}), "");
}

// A folder whose name the file service refuses, or whose name has blanks at an end (the list
// trims them), is never offered; one notice says which and why before the first list.
TEST_F(FolderChooser, FoldersWhoseNamesCannotBeUsedAreToldOnceAndNeverOffered) {
  for (const char* d : {"DATA", "Q\"X", "a<b", "c|d", "e*f", "x ", " y", "\x95\x5c", "z\x81\x40"})
    fs::create_directory(cp932_to_utf8_lossy(d));
  // Listed case-blind: " y", "a<b", "c|d", "DATA", "e*f", "Q"X", "x ", "z　", "表".
  const std::string chars = "名前に \\ / : * ? \" < > | .. や制御文字は使えません";
  const std::string blanks = "名前の前後に空白があります";
  for (const char* title : {"KOV フォルダー選択", "安定計算　フォルダー選択", "削除フォルダの選択"}) {
    EXPECT_EQ(choose(title, "", {"x", "DOWN", "RET"}), "\x95\x5c\\") << utf(title);
    const auto& w = rw->waits();
    ASSERT_EQ(w.size(), 3u) << utf(title);  // the notice, the list for DOWN and for RET
    const Snapshot& told = w[0];
    EXPECT_SHOWS(told, 0, 1, "次のフォルダーは名前をそのまま使えないため選べません。");
    EXPECT_SHOWS(told, 0, 3, "  < y>  " + blanks);
    EXPECT_SHOWS(told, 0, 4, "  <a<b>  " + chars);
    EXPECT_SHOWS(told, 0, 5, "  <c|d>  " + chars);
    EXPECT_SHOWS(told, 0, 6, "  <e*f>  " + chars);
    EXPECT_SHOWS(told, 0, 7, "  <Q\"X>  " + chars);
    EXPECT_SHOWS(told, 0, 8, "  <x >  " + blanks);
    EXPECT_SHOWS(told, 0, 9, "  <z　>  " + blanks);
    EXPECT_SHOWS(told, 0, 11, "  名前を変えると選べるようになります。[Hit Enter key]");
    EXPECT_EQ(told.color(2, 3), 6);
    EXPECT_EQ(w[1].text(9, 5, 6), " DATA ");
    EXPECT_EQ(w[1].text(9, 6, 4), utf(" 表 "));
    EXPECT_EQ(w[1].text(9, 7, 6), "      ");
  }
  // Told once a call: a pass after an empty row lists again without the notice.
  EXPECT_EQ(choose("KOV フォルダー選択", "", {"x", "DOWN", "DOWN", "RET", "x", "UP", "UP", "RET"}), "DATA\\");
  int told = 0;
  for (const auto& s : rw->waits()) told += s.text(0, 1, 8) == utf("次のフォ");
  EXPECT_EQ(told, 1);
  EXPECT_EQ(rw->waits().back().text(9, 5, 6), " DATA ");
  // Without such a folder nothing is told.
  for (const char* d : {"Q\"X", "a<b", "c|d", "e*f", "x ", " y", "z\x81\x40"})
    fs::remove(cp932_to_utf8_lossy(d));
  EXPECT_EQ(choose("KOV フォルダー選択", "", {"RET"}), "DATA\\");
}

// A folder is refused when the longest path of a file the program writes in it (the folder,
// "\" and a model name of 17 bytes with "_cad_Hane10.dxf", 32 bytes) would pass the file
// service's 260 bytes: at most 227 bytes of folder name, counted in cp932.
TEST_F(FolderChooser, AFolderNameLongerThanItsFilesPathsAllowIsRefused) {
  std::string kanji20;
  for (int i = 0; i < 20; ++i) kanji20 += "表";  // 2 bytes each in cp932, 3 in UTF-8
  const struct {
    std::string name;
    bool taken;
  } cases[] = {{std::string(227, 'A'), true},
               {std::string(228, 'A'), false},
               {std::string(187, 'A') + kanji20, true},   // 227 bytes (247 in UTF-8)
               {std::string(188, 'A') + kanji20, false},  // 228 bytes
               {std::string(255, 'A'), false}};
  for (const auto& c : cases) {
    const std::string why = folder_name_refusal(c.name);
    EXPECT_EQ(why.empty(), c.taken) << c.name.size();
    if (!c.taken) {
      EXPECT_EQ(utf(why), utf("名前が半角 227 文字を超えています"));
    }
  }
}

// The notice also names the folders the file service cannot use: one whose name is too long
// for the paths of its files, one whose name has no cp932 form (each such character shown
// as "?"). A long name is cut to fit, whole characters and "…". Names with a dot, and files,
// stay unlisted without a word. In both layouts every reason stays on its row.
TEST_F(FolderChooser, FoldersTheFileServiceCannotUseAreToldAndNeverOffered) {
  std::string kanji20;
  for (int i = 0; i < 20; ++i) kanji20 += "表";
  const std::string fits(227, 'F'), too_long(228, 'L'), mixed = "Q<X" + kanji20;
  for (const std::string& d : {fits, too_long, mixed, std::string(255, 'M')})
    fs::create_directory(cp932_to_utf8_lossy(d));
  fs::create_directory("\xF0\x9F\x93\x81X");     // a folder emoji, then X
  fs::create_directory("\xF0\x9F\x93\x81.OLD");  // with a dot: no folder
  write_bytes("\xF0\x9F\x93\x81Y", "x");          // a file
  std::string cut_kanji;
  for (int i = 0; i < 17; ++i) cut_kanji += "表";  // 3 + 34 bytes: the 18th would pass 38
  for (int area : {1, 2}) {
    start({"x", "RET"});
    rw->window().set_layout(area);
    CoverArea = area;
    std::string chosen;
    FOLDAR_IO("安定計算　フォルダー選択", "", listed, chosen);
    EXPECT_EQ(chosen, fits + "\\") << area;
    const auto& w = rw->waits();
    ASSERT_EQ(w.size(), 2u) << area;
    const Snapshot& told = w[0];
    EXPECT_EQ(told.rows[0].size(), area == 1 ? 128u : 102u);
    EXPECT_SHOWS(told, 0, 1, "次のフォルダーは名前をそのまま使えないため選べません。");
    EXPECT_SHOWS(told, 0, 3, "  <" + std::string(38, 'L') + "…>  名前が半角 227 文字を超えています");
    EXPECT_SHOWS(told, 0, 4, "  <" + std::string(38, 'M') + "…>  名前が半角 227 文字を超えています");
    EXPECT_SHOWS(told, 0, 5, "  <Q<X" + cut_kanji + "…>  名前に \\ / : * ? \" < > | .. や制御文字は使えません");
    EXPECT_SHOWS(told, 0, 6, "  <?X>  名前に使えない文字が含まれています");
    EXPECT_SHOWS(told, 0, 8, "  名前を変えると選べるようになります。[Hit Enter key]");
    EXPECT_EQ(w[1].text(9, 5, 6), " FFFFF");
    EXPECT_EQ(w[1].text(9, 6, 6), "      ");
  }
}

TEST_F(FolderChooser, LastFolderNameOfAPath) {
  struct Case {
    const char* path;
    const char* name;
  } cases[] = {{"DATA\\", "DATA"},          {"DATA", ""},
               {"", ""},                    {"\\home\\kov\\WORK\\", "WORK"},
               {"C:\\WORK\\DATA", "WORK"},  {"DATA\\\\", ""},
               {" DATA \\", "DATA"},        {"表示\\", "表示"},  // 0x5C as a second byte does not split
               {"能力\\ソフト\\", "ソフト"}};
  for (const auto& c : cases) {
    std::string name = "old";
    F_DRVGET(c.path, name);
    EXPECT_EQ(utf(name), utf(c.name)) << utf(c.path);
  }
}

TEST_F(FolderChooser, PathSplitting) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {{"C:\\WORK\\A.SF", "C:\\WORK\\", "A.SF"}, {"A.SF", "", "A.SF"},
               {"C:\\WORK\\", "C:\\WORK\\", ""},         {"C:\\ WORK \\A.SF", "C:\\WORK\\", "A.SF"},
               {"", "", ""},                             {"表\\十.SF", "表\\", "十.SF"}};
  for (const auto& c : cases) {
    std::string folder = "x", name = "y";
    DR_FS(c.path, folder, name);
    EXPECT_EQ(utf(folder), utf(c.folder)) << utf(c.path);
    EXPECT_EQ(utf(name), utf(c.name)) << utf(c.path);
  }
}

TEST_F(FolderChooser, FileExistenceByFullPathLeavesTheDataFolderAlone) {
  fs::create_directory("W");
  write_bytes("W/Model.sf", "x");
  DataFolder = "DATA\\";
  int16_t flag = 0;
  F_KFILE3("W\\MODEL.SF", flag);
  EXPECT_EQ(flag, 1);
  F_KFILE3("W\\OTHER.SF", flag);
  EXPECT_EQ(flag, 0);
  F_KFILE3("W\\Model", flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(DataFolder, "DATA\\");
}

TEST_F(FolderChooser, CopyByNameCopiesOrMoves) {
  write_bytes("a.txt", "one\r\n");
  FCOPYNAME("a.txt", "b.txt", "r");  // lower case: a copy
  EXPECT_EQ(read_bytes("b.txt"), "one\r\n");
  EXPECT_TRUE(fs::exists("a.txt"));
  write_bytes("a.txt", "two\r\n");
  FCOPYNAME("A.TXT", "b.txt", "R");  // replaces, then deletes the source
  EXPECT_EQ(read_bytes("b.txt"), "two\r\n");
  EXPECT_FALSE(fs::exists("a.txt"));
  FCOPYNAME("missing.txt", "c.txt", "");
  EXPECT_FALSE(fs::exists("c.txt"));
}

TEST_F(FolderChooser, SubFolderTestComparesFullPathsCaseBlind) {
  fs::create_directory("Data");
  const std::string cur = current_folder();
  struct Case {
    std::string path;
    int flag;
  } cases[] = {{cur + "\\DATA\\", 1}, {cur + "\\data\\", 1}, {cur + "\\Data", 0}, {"Data\\", 0},
               {cur + "\\Other\\", 0}};
  for (const auto& c : cases) {
    int16_t flag = 7;
    DR_DFFERENCE(c.path, flag);
    EXPECT_EQ(flag, c.flag) << c.path;
  }
}

TEST_F(FolderChooser, MakeFolderToleratesAnExistingOne) {
  HeadlessWindow hw;
  fs::create_directory("HAVE");
  MAKE_FOLDER("HAVE");
  MAKE_FOLDER("NEW");
  EXPECT_TRUE(fs::is_directory("NEW"));
  EXPECT_EQ(row_utf8(hw.window(), 0), "");
}

TEST_F(FolderChooser, MakeFolderShowsAnyOtherFailureAndGivesItOn) {
  HeadlessWindow hw({"RET"});
  try {
    MAKE_FOLDER("MISSING\\SUB");
    FAIL() << "no error";
  } catch (const KovError& e) {
    EXPECT_EQ(e.number, 63);
  }
  EXPECT_EQ(row_utf8(hw.window(), 1), " DR$ = <MISSING\\SUB>");
  EXPECT_EQ(row_utf8(hw.window(), 2), " <12> ERROR =  63");
  EXPECT_EQ(row_utf8(hw.window(), 3), utf(" HIT ENTER KEY( このエラー番号を教えて下さい )"));
  EXPECT_EQ(hw.backend().script_left(), 0u);
}

}  // namespace
}  // namespace kov::test
