// The launcher, the guidance menu and the slope-stability menu with its working folder.
#include <algorithm>
#include <filesystem>

#include "engine/units.h"
#include "workflow/drive_settings.h"
#include "workflow/launcher.h"
#include "workflow/stability_menu.h"
#include "workflow_test.h"

namespace kov::test {
namespace {

namespace fs = std::filesystem;

class Menus : public WorkflowTest {};

TEST_F(Menus, FirstStartChoosesTheDataFolderAndWritesItOnFifteenLines) {
  fs::create_directories("A");
  fs::create_directories("B");
  fs::create_directories(cp932_to_utf8_lossy("設計基準"));
  std::string data, screen;
  // The folder chooser comes before any menu; then the launcher ends.
  ASSERT_TRUE(run_script({"DOWN", "RET", "3"}, [&] { MAIN_SELECT(data); }, screen));
  EXPECT_EQ(data, "B\\");
  EXPECT_EQ(read_bytes("NDRIVE.OP"), crlf(std::vector<std::string>(15, "B\\")));
}

// The launcher's menu after the first-start chooser: nothing of the chooser's table is left.
TEST_F(Menus, LauncherAfterTheFirstStartChooserIsDrawnOnACleanScreen) {
  fs::create_directories("DATA");
  HeadlessWindow hw({"RET", "3"});
  std::string data;
  MAIN_SELECT(data);  // ends on the launcher's menu as drawn
  EXPECT_EQ(data, "DATA\\");
  const Window& w = hw.window();
  const std::string screen = screen_text(w);
  EXPECT_TRUE(shows(screen, "(1) 安    定    計    算")) << cp932_to_utf8_lossy(screen);
  for (const char* left : {" NO.", " 作成時刻", "DATA", "   1 "})
    EXPECT_FALSE(shows(screen, left)) << cp932_to_utf8_lossy(left);
  // Every primitive lies on the cover panel (the chooser's grid reached pixel column 712).
  for (const auto& p : w.primitives()) EXPECT_LE(std::max(p.x1, p.x2), 664) << int(p.kind) << " at " << p.x1;
}

// Only the program's own folders: the first start asks for a data folder to be made.
TEST_F(Menus, FirstStartDoesNotTakeTheProgramsOwnFoldersForDataFolders) {
  fs::create_directories("PRINTOUT");
  fs::create_directories(cp932_to_utf8_lossy("設計基準"));
  std::string data, screen;
  // The notice, then the new-folder form discarded: no data folder, the program ends.
  ASSERT_TRUE(run_script({"RET", "F2", "Y"}, [&] { MAIN_SELECT(data); }, screen));
  EXPECT_EQ(data, "");
  EXPECT_FALSE(fs::exists("NDRIVE.OP"));
}

// The contact document says where the version is shown, and the launcher's menu shows it.
TEST_F(Menus, ContactDocumentPointsToTheVersionOnTheLauncherMenu) {
  const std::string doc = read_bytes(fixture_path("../data/program/Adress.DOC"));
  EXPECT_EQ(doc.find("オプションメニュー"), std::string::npos);
  EXPECT_NE(doc.find("版（初期メニューの表題にある ver. の番号）"), std::string::npos);
  HeadlessWindow hw({"3"});
  ProgramTitle = "ＫＯＶ－Fs Ⅱ";
  int choice = 0;
  MAIN_MENUFS(choice);
  ProgramTitle.clear();
  EXPECT_EQ(choice, 3);
  EXPECT_NE(hw.window().row_text(1).find(" for WIN  ver.1.3"), std::string::npos);
}

TEST_F(Menus, EveryGuidanceActionEndsAtTheLauncherMenu) {
  write_bytes("NDRIVE.OP", crlf(std::vector<std::string>(15, "D\\")));
  const std::vector<std::vector<std::string>> roads = {
      {"2", "3", "3"},            // unit-price files: nothing of its own
      {"2", "9", "3"},            // back
      {"2", "4", "RET", "3"},     // a missing document is told, a key awaited
      {"2", "2", "2", "3"},       // the terms menu's way back
      {"2", "7", "RET", "3"},     // design standards: not available yet
  };
  for (const auto& keys : roads) {
    std::string data, screen;
    EXPECT_TRUE(run_script(keys, [&] { MAIN_SELECT(data); }, screen)) << keys[1];
    EXPECT_EQ(data, "D\\");
  }
}

TEST_F(Menus, AUnitChangeThatCannotBeStoredIsToldAndTheUnitsStayAsStored) {
  fs::create_directories("D");
  write_bytes("NDRIVE.OP", crlf(std::vector<std::string>(15, "D\\")));
  fs::create_directories(cp932_to_utf8_lossy("設計基準"));
  const fs::path si_op = fs::path(cp932_to_utf8_lossy("設計基準")) / "SI.OP";
  const std::string stored = crlf({"N", "1", "Dokou_1/Dokou_1/Dokou_1/Dokou_1/Dokou_1/", "", "", "", "", ""});
  write_bytes(si_op, stored);
  SI_CHANGE();
  const FullDiskAfter full(0);
  // Guidance, units, SI chosen: the failed write is told and waits for a key.
  std::string data, screen;
  EXPECT_FALSE(run_script({"2", "6", "RIGHT", "ESC"}, [&] { MAIN_SELECT(data); }, screen));
  EXPECT_TRUE(shows(screen, "SI.OP に書き込めません（ディスクの空き容量が足りません）。単位系は変更しません。"))
      << cp932_to_utf8_lossy(screen);
  // Then the slope-stability menu shows the units of the file, which are in force.
  EXPECT_FALSE(run_script({"2", "6", "RIGHT", "ESC", "RET", "1"}, [&] { MAIN_SELECT(data); }, screen));
  EXPECT_TRUE(shows(screen, "ver.1.3 // tf単位系")) << cp932_to_utf8_lossy(screen);
  EXPECT_EQ(ForceUnit, "tf");
  EXPECT_EQ(read_bytes(si_op), stored);
}

TEST_F(Menus, ChoosingTheWorkingFolderKeepsLinesOneToEightAndEmptiesTheRest) {
  for (const char* f : {"D", "W1", "W2"}) fs::create_directories(f);
  std::vector<std::string> lines = {"D\\", "W1\\", "L3", "L4", "L5", "L6", "L7", "L8"};
  for (int i = 9; i <= 15; ++i) lines.push_back("X" + std::to_string(i));
  write_bytes("NDRIVE.OP", crlf(lines));
  std::string working, screen;
  // The chooser starts on W1, the current working folder.
  ASSERT_TRUE(run_script({"5", "DOWN", "RET", "6"}, [&] { FS_SELECT(working); }, screen));
  EXPECT_EQ(working, "W2\\");
  EXPECT_EQ(DataFolder, "D\\");
  EXPECT_EQ(read_bytes("NDRIVE.OP"),
            crlf({"D\\", "W2\\", "L3", "L4", "L5", "L6", "L7", "L8", "", "", "", "", "", "", ""}));
}

TEST_F(Menus, LeavingDeletesOnlyTheWorkAndPreviewFiles) {
  fs::create_directories("W/sub.GR");
  write_bytes("NDRIVE.OP", crlf(std::vector<std::string>(15, "W\\")));
  for (const char* f : {"FSBAK.$$1", "FSBAK.$$3", "FSBAK.$$D", "FSBAK.$$E", "A.GR", "b.gr", "M.SF", "GR.TXT"})
    write_bytes(fs::path("W") / f, "x");
  write_bytes("GRAPH.$$$", "x");
  std::string working, screen;
  ASSERT_TRUE(run_script({"6"}, [&] { FS_SELECT(working); }, screen));
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator("W")) left.push_back(e.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"FSBAK.$$D", "FSBAK.$$E", "GR.TXT", "M.SF", "sub.GR"}));
  EXPECT_FALSE(fs::exists("GRAPH.$$$"));
}

TEST_F(Menus, AnalysesNotYetAvailableSaySoAndReturnToTheMenu) {
  fs::create_directories("W");
  write_bytes("NDRIVE.OP", crlf(std::vector<std::string>(15, "W\\")));
  const struct {
    const char* key;
    const char* message;
  } rows[] = {{"2", "試行ダム水位安定計算は、まだ使用できません。"},
              {"3", "試行円弧安定計算は、まだ使用できません。"},
              {"4", "杭適正位置安定計算は、まだ使用できません。"}};
  for (const auto& r : rows) {
    std::string working, screen;
    EXPECT_FALSE(run_script({r.key}, [&] { FS_SELECT(working); }, screen));
    EXPECT_TRUE(shows(screen, r.message)) << r.key;
    EXPECT_TRUE(run_script({r.key, "RET", "6"}, [&] { FS_SELECT(working); }, screen)) << r.key;
  }
}

TEST_F(Menus, AWorkingFolderThatCannotBeUsedIsChosenAgain) {
  fs::create_directories("W");
  for (const char* bad : {"..\\", "NONE\\", ""}) {
    write_bytes("NDRIVE.OP", crlf({"D\\", bad, "", "", "", "", "", ""}));
    std::string working, screen;
    ASSERT_TRUE(run_script({"RET", "RET", "6"}, [&] { FS_SELECT(working); }, screen)) << bad;
    EXPECT_EQ(working, "W\\") << bad;
  }
  EXPECT_EQ(folder_line_refusal("表\\"), "");
  EXPECT_NE(folder_line_refusal("a\\b\\"), "");
}

// A working folder whose name the file service refuses, that has a blank at an end, or
// whose name leaves its files' paths too long, is chosen again as a missing one is, with the
// reason (a long name cut to fit); the chooser does not offer it either.
TEST_F(Menus, AWorkingFolderWhoseNameCannotBeUsedIsChosenAgain) {
  const std::string too_long(255, 'L');
  for (const char* d : {"W", "Q\"X", "Q<X", "x "}) fs::create_directories(d);
  fs::create_directories(too_long);
  struct Case {
    std::string line;
    std::string shown;
    std::string why;
  } cases[] = {{"Q\"X\\", "Q\"X\\", "名前に \\ / : * ? \" < > | .. や制御文字は使えません"},
               {"Q<X\\", "Q<X\\", "名前に \\ / : * ? \" < > | .. や制御文字は使えません"},
               {"x \\", "x \\", "名前の前後に空白があります"},
               {too_long + "\\", std::string(38, 'L') + "…", "名前が半角 227 文字を超えています"}};
  for (const auto& c : cases) {
    write_bytes("NDRIVE.OP", crlf({"D\\", c.line, "", "", "", "", "", ""}));
    std::string working, screen;
    ASSERT_FALSE(run_script({}, [&] { FS_SELECT(working); }, screen)) << c.line;
    EXPECT_TRUE(shows(screen, "フォルダー " + c.shown + " は使えません（" + c.why + "）。"))
        << cp932_to_utf8_lossy(screen);
    // The reason, the chooser's notice of the folders it passes over, W, back.
    ASSERT_TRUE(run_script({"RET", "RET", "RET", "6"}, [&] { FS_SELECT(working); }, screen)) << c.line;
    EXPECT_EQ(working, "W\\") << c.line;
    EXPECT_EQ(read_bytes("NDRIVE.OP").substr(0, 8), "D\\\r\nW\\\r\n") << c.line;
  }
}

// At the first start, folders whose names cannot be used are no data folders to choose.
TEST_F(Menus, FirstStartDoesNotTakeAFolderWhoseNameCannotBeUsed) {
  for (const char* d : {"Q\"X", "a|b", "x "}) fs::create_directories(d);
  fs::create_directories(std::string(228, 'L'));  // too long for the paths of its files
  std::string data, screen;
  // The notice, then the new-folder form discarded: no data folder, the program ends.
  ASSERT_TRUE(run_script({"RET", "F2", "Y"}, [&] { MAIN_SELECT(data); }, screen));
  EXPECT_EQ(data, "");
  EXPECT_FALSE(fs::exists("NDRIVE.OP"));
}

}  // namespace
}  // namespace kov::test
