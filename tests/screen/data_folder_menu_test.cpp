// The data-folder menu, the new-folder form, the folder listings and the deletion.
#include "screen/data_folder_menu.h"

#include <filesystem>

#include "platform/files.h"
#include "platform/program_state.h"
#include "screen/key_names.h"
#include "screen_test.h"
#include "support/test_support.h"

namespace kov::test {
namespace {

namespace fs = std::filesystem;

class DataFolderMenu : public ScreenFolderTest {
 protected:
  bool shown(const std::string& text) const {
    for (const auto& s : rw->waits())
      for (const auto& r : s.rows)
        if (utf(r).find(utf(text)) != std::string::npos) return true;
    return false;
  }
};

TEST_F(DataFolderMenu, MenuOffersThreeEntriesAndCannotBeLeftWithEsc) {
  struct Case {
    std::vector<std::string> keys;
    int choice;
  } cases[] = {{{"RET"}, 1}, {{"2"}, 2}, {{"ESC", "F1", "UP", "RET"}, 3}, {{"4", "3"}, 3}};
  for (const auto& c : cases) {
    start(c.keys);
    int choice = 0;
    DRIVEMENU(choice);
    EXPECT_EQ(choice, c.choice);
    EXPECT_EQ(MenuFrameColor, 2);
    const Snapshot& s = rw->waits()[0];
    EXPECT_SHOWS(s, 22, 3, "★   ①  フォルダを追加する        ");
    EXPECT_SHOWS(s, 24, 7, "   ③  戻　　　　　　　る        ");
    EXPECT_TRUE(shown("デ－タフォルダ処理メニュー"));
    EXPECT_EQ(row_utf8(rw->window(), 3), "");  // cleared after the choice
  }
}

TEST_F(DataFolderMenu, NewFolderNameIsTrimmedAndTheFolderMade) {
  for (const char* end : {"ESC", "F1", "F11"}) {
    fs::remove_all("NEWDATA");
    start({"  NEWDATA　", end});
    std::string made;
    ADDFO(made);
    EXPECT_EQ(made, current_folder() + "\\NEWDATA\\") << end;
    EXPECT_TRUE(fs::is_directory("NEWDATA"));
  }
  // The form: its title, the field, the help lines with the current folder.
  const Snapshot& s = rw->waits()[0];
  EXPECT_SHOWS(s, 17, 1, " デ－タフォルダ作成と変更 ///");
  EXPECT_SHOWS(s, 2, 3, "☆フォルダ名");
  EXPECT_SHOWS(s, 21, 3, "［");
  EXPECT_SHOWS(s, 19, 18, " フォルダー名は８文");
  EXPECT_SHOWS(s, 19, 20, " 「");
  EXPECT_EQ(s.text(22, 20, static_cast<int>(current_folder().size())), utf(current_folder()));
}

TEST_F(DataFolderMenu, EmptyDuplicateAndRefusedNamesAreToldAndAskedAgain) {
  fs::create_directory("HAVE");
  start({"ESC", "x",                 // empty: told
         "HAVE", "ESC", "x",         // duplicate: told
         "HCLR", "a/b", "RET", "ESC", "x",  // not a usable name: told
         "HCLR", "a<b", "ESC", "x",   // nor one the file service refuses
         "HCLR", "have", "ESC", "x",  // other case: not a duplicate, but the name is taken
         "HCLR", "OK1", "ESC"});
  std::string made;
  ADDFO(made);
  EXPECT_EQ(made, current_folder() + "\\OK1\\");
  EXPECT_TRUE(shown("フォルダーを作成してください[Hit Enter key]"));
  EXPECT_TRUE(shown("既存のフォルダーと重複しています[Hit Enter key]"));
  EXPECT_TRUE(shown("フォルダーを作成できません"));
  EXPECT_TRUE(shown("名前に \\ / : * ? \" < > | .. や制御文字は使えません[Hit Enter key]"));
  EXPECT_FALSE(shown("エラー 55"));
  EXPECT_FALSE(fs::exists("a"));
  EXPECT_EQ(rw->backend().script_left(), 0u);
}

TEST_F(DataFolderMenu, DiscardAsksFirst) {
  start({"NAME", "F2", "x", "n", "F2", "y"});
  std::string made = "before";
  ADDFO(made);
  EXPECT_EQ(made, "");
  EXPECT_FALSE(fs::exists("NAME"));
  EXPECT_TRUE(shown("破棄してもよいですか？＜Yes／No＞"));
  // After "n" the form came back with the typed name still in the field.
  bool kept = false;
  for (const auto& s : rw->waits()) kept |= s.text(23, 3, 4) == "NAME" && s.text(2, 3, 2) == utf("☆");
  EXPECT_TRUE(kept);
}

TEST_F(DataFolderMenu, ListingsSplitFoldersFromFiles) {
  fs::create_directory("F");
  fs::create_directory("F/sub");
  fs::create_directory("F/Another");
  fs::create_directory("F/v1.2");  // a name with a dot is no folder
  write_bytes("F/b.SF", "x");
  write_bytes("F/A.txt", "x");
  write_bytes("F/plain", "x");    // a file, though its name holds none
  std::vector<std::string> names;
  int count = -1;
  FOLDER_INP("F\\", names, count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(names[1], "Another");
  EXPECT_EQ(names[2], "sub");
  DFILE_INP("F\\", names, count);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(names[1], "A.txt");
  EXPECT_EQ(names[2], "b.SF");
  EXPECT_EQ(names[3], "plain");
  fs::create_directory("G");
  fs::create_directory("G/only");
  DFILE_INP("G\\", names, count);
  EXPECT_EQ(count, 0);
}

TEST_F(DataFolderMenu, EmptyFolderIsRemovedWithoutQuestion) {
  fs::create_directory("EMPTY");
  start({"RET"});
  delete_data_folder();
  EXPECT_FALSE(fs::exists("EMPTY"));
  EXPECT_EQ(rw->backend().script_left(), 0u);
}

TEST_F(DataFolderMenu, FolderWithFilesIsRemovedOnlyAfterYes) {
  fs::create_directory("OLD");
  write_bytes("OLD/a.SF", "x");
  write_bytes("OLD/b.FPR", "y");
  start({"RET", "q", "N"});
  delete_data_folder();
  EXPECT_TRUE(fs::exists("OLD/a.SF"));
  const auto& w = rw->waits();
  ASSERT_EQ(w.size(), 3u);  // the chooser, the question, the question again after "q"
  EXPECT_EQ(w[1].text(0, 2, 24), "  < a.SF >  < b.FPR >   ");
  EXPECT_SHOWS(w[1], 0, 17, "           既存デ－タがあります。");
  EXPECT_SHOWS(w[1], 0, 18, "           削除しますか？");
  EXPECT_SHOWS(w[1], 0, 20, "           [Y：はい　N：いいえ]");
  EXPECT_EQ(w[1].color(12, 20), 2);
  EXPECT_EQ(w[1].color(13, 20), 6);
  start({"RET", "y"});
  delete_data_folder();
  EXPECT_FALSE(fs::exists("OLD"));
}

TEST_F(DataFolderMenu, FolderThatCannotBeRemovedIsToldAndKept) {
  fs::create_directory("BUSY");
  fs::create_directory("BUSY/inner");
  write_bytes("BUSY/a.SF", "x");
  start({"RET", "Y", "x"});
  delete_data_folder();
  EXPECT_TRUE(fs::exists("BUSY/inner"));
  EXPECT_TRUE(shown("フォルダー BUSY\\ を削除できませんでした"));
}

TEST_F(DataFolderMenu, FoldersInUseAreNotOffered) {
  for (const char* d : {"AAA", "DATA", "PRINTOUT", "WORK", "ZZZ"}) fs::create_directory(d);
  fs::create_directory(host_path("設計基準"));
  write_bytes("NDRIVE.OP", crlf({"DATA\\", "WORK\\", "", ""}));
  DataFolder = current_folder() + "\\ZZZ\\";
  start({"DOWN", "RET"});
  delete_data_folder();
  EXPECT_TRUE(fs::exists("AAA"));  // the second row is empty: nothing chosen
  const Snapshot& s = rw->waits()[0];
  EXPECT_EQ(s.text(9, 5, 5), " AAA ");
  EXPECT_EQ(s.text(9, 6, 5), "     ");
  for (const char* d : {"DATA", "PRINTOUT", "WORK", "ZZZ"}) EXPECT_TRUE(fs::exists(d));
}

// Neither a folder whose name holds a dot nor a file without an extension is offered.
TEST_F(DataFolderMenu, DottedFolderIsNotOfferedForDeletion) {
  fs::create_directory("OLD.2023");
  write_bytes("OLD.2023/a.SF", "x");
  write_bytes("LOOSE", "z");
  start({"RET"});
  delete_data_folder();  // the first row is empty: nothing chosen
  EXPECT_TRUE(fs::exists("OLD.2023/a.SF"));
  EXPECT_TRUE(fs::exists("LOOSE"));
  EXPECT_EQ(rw->waits()[0].text(9, 5, 10), std::string(10, ' '));
}

}  // namespace
}  // namespace kov::test
