// The whole road of one plain calculation through the built kovfs-headless: a new model
// typed page by page, saved, calculated and shown, then back through the menus to the end;
// and the road of a batch run whose file table is rearranged with the row keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "platform/process.h"
#include "road_fixture.h"

namespace kov::test {
namespace {

std::string data_file(const std::filesystem::path& dir, const std::string& name) {
  return read_bytes(dir / "DATA" / name);
}

// The folders on the first page of the folder chooser as kovfs-headless prints it: the name
// as the row shows it, and the row number.
std::map<std::string, int> chooser_rows(const std::string& screen) {
  static const std::regex row(R"(^ {3,}([0-9]+)  (\S+) )");
  std::map<std::string, int> rows;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, row)) rows[m[2]] = std::stoi(m[1]);
  }
  return rows;
}

// The row of the folder whose shown name begins as `name` does, 0 when none.
int chooser_row(const std::map<std::string, int>& rows, const std::string& name) {
  for (const auto& [shown, row] : rows)
    if (shown.compare(0, 20, name, 0, 20) == 0) return row;
  return 0;
}

TEST(Road, NewModelIsSavedHandedOverAndCalculated) {
  TempDir dir;
  prepare_program_folder(dir.path());
  Outcome r = run_road(dir.path(), road_keys());
  ASSERT_EQ(r.status, 0) << r.out;
  // The results screen: the simplified method on the wet slope of the engine's reference
  // cases gives Fs = 2.15495320 (u·b, γw 8, water unit weight 9.8), cut to four decimals.
  EXPECT_NE(r.out.find("( 1)  2.15490 (Pr="), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(u("ハードコピー（Y/N）")), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("<SLOPE1>"), std::string::npos) << r.out;

  for (const char* f : {"FSBAK.$$1", "FSBAK.$$2", "FSBAK.$$3"}) {
    std::string want = golden(std::string("workflow/road_") + f);
    std::string got = data_file(dir.path(), f);
    EXPECT_EQ(got, want) << f << ": " << first_difference(want, got);
  }
  const std::string model = golden("workflow/road_SLOPE1.SF");
  EXPECT_EQ(data_file(dir.path(), "SLOPE1.SF"), model) << first_difference(model, data_file(dir.path(), "SLOPE1.SF"));
  EXPECT_EQ(data_file(dir.path(), "BACKUP.FDT"), model);
}

// The example model shipped in the program folder: its name and comment show whole on the
// basic page, and visiting every field of that page and paging on to the calculation saves
// it unchanged (the clock is the sample's own date).
TEST(Road, ShippedSampleShowsWholeAndIsSavedUnchanged) {
  TempDir dir;
  std::filesystem::copy(fixture_path("../data/program"), dir.path(), std::filesystem::copy_options::recursive);
  const std::string shipped = read_bytes(dir.path() / "DATA" / "SAMPLE.SF");
  const std::string comment = shipped.substr(0, shipped.find("\r\n"));

  Outcome page = run_road(dir.path(), {"1", "1", "2", "RET"});
  ASSERT_EQ(page.status, 0) << page.out;
  EXPECT_NE(page.out.find(u("［SAMPLE  ")), std::string::npos) << page.out;
  EXPECT_NE(page.out.find(u("［ " + comment + " ")), std::string::npos) << page.out;

  std::vector<std::string> keys = {"1", "1", "2", "RET"};
  keys.insert(keys.end(), 21, "RET");  // every field of the basic page, back to the first
  keys.insert(keys.end(), 8, "ESC");   // the other pages as they stand
  Outcome r = run_road(dir.path(), keys);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find(u("ハードコピー（Y/N）")), std::string::npos) << r.out;
  const std::string saved = read_bytes(dir.path() / "DATA" / "SAMPLE.SF");
  EXPECT_EQ(saved, shipped) << first_difference(shipped, saved);
}

// A sample whose comment line holds double quotes (hand-edited, or from an older program)
// opens and is saved as it was; its calculation is refused with a message, since the work
// file holds the comment in a quoted record.
TEST(Road, ACommentHoldingADoubleQuoteOpensAndIsSavedAsItWas) {
  TempDir dir;
  std::filesystem::copy(fixture_path("../data/program"), dir.path(), std::filesystem::copy_options::recursive);
  std::string sample = read_bytes(dir.path() / "DATA" / "SAMPLE.SF");
  sample.replace(0, sample.find("\r\n"), "例題 \"均質斜面\" (地下水)");
  write_bytes(dir.path() / "DATA" / "SAMPLE.SF", sample);

  Outcome page = run_road(dir.path(), {"1", "1", "2", "RET"});
  ASSERT_EQ(page.status, 0) << page.out;
  EXPECT_NE(page.out.find(u("［ 例題 \"均質斜面\" (地下水)")), std::string::npos) << page.out;

  std::vector<std::string> keys = {"1", "1", "2", "RET"};
  keys.insert(keys.end(), 21, "RET");  // every field of the basic page, back to the first
  keys.insert(keys.end(), 7, "ESC");   // the other pages as they stand
  Outcome r = run_road(dir.path(), keys);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find(u("コメントに \" は使えません。基本データ画面でコメントを直して下さい。")), std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find(u("ハードコピー（Y/N）")), std::string::npos) << r.out;
  const std::string saved = read_bytes(dir.path() / "DATA" / "SAMPLE.SF");
  EXPECT_EQ(saved, sample) << first_difference(sample, saved);
  EXPECT_EQ(read_bytes(dir.path() / "DATA" / "BACKUP.FDT"), sample);
}

// The sample with a cut of 2.6 steps (toe (25, 10), 1:0.5, berm 3, steps 2 m high), paged
// through as it stands: the steps are kept as typed and two whole steps are built, so the
// surface handed over runs at 10 + 2 x 2 = 14 from x 30 (three steps would reach 16).
TEST(Road, CutStepsThatAreNoWholeNumberAreKeptAndBuildTheWholeStepsUpToThem) {
  TempDir dir;
  std::filesystem::copy(fixture_path("../data/program"), dir.path(), std::filesystem::copy_options::recursive);
  std::string sample = read_bytes(dir.path() / "DATA" / "SAMPLE.SF");
  auto replace = [&](const std::string& from, const std::string& to) {
    const std::size_t at = sample.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    sample.replace(at, from.size(), to);
  };
  replace("\r\n2,2\r\n", "\r\n2,1\r\n");
  replace("0,0,0,0,0,0\r\n0,0,0,0,0,0\r\n", "0,0,0,0,0,0\r\n25,10,.5,3,2.6,2\r\n");
  write_bytes(dir.path() / "DATA" / "SAMPLE.SF", sample);

  std::vector<std::string> keys = {"1", "1", "2", "RET"};
  keys.insert(keys.end(), 9, "ESC");  // every page as it stands, the cut page among them
  Outcome r = run_road(dir.path(), keys);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find(u("ハードコピー（Y/N）")), std::string::npos) << r.out;
  const std::string saved = data_file(dir.path(), "SAMPLE.SF");
  EXPECT_NE(saved.find("\r\n25,10,.5,3,2.6,2\r\n"), std::string::npos) << saved;
  const std::string surface = data_file(dir.path(), "FSBAK.$$2");
  EXPECT_NE(surface.find("\r\n35,14\r\n"), std::string::npos) << surface;
  EXPECT_EQ(surface.find(",16\r\n"), std::string::npos) << surface;
}

TEST(Road, LeavingTheMenusKeepsTheModelAndRemovesTheWorkFiles) {
  TempDir dir;
  prepare_program_folder(dir.path());
  std::vector<std::string> keys = road_keys();
  keys.insert(keys.end(), leave_keys().begin(), leave_keys().end());
  Outcome r = run_road(dir.path(), keys);
  ASSERT_EQ(r.status, 0) << r.out;

  const std::string model = golden("workflow/road_SLOPE1.SF");
  EXPECT_EQ(data_file(dir.path(), "SLOPE1.SF"), model);
  EXPECT_EQ(data_file(dir.path(), "BACKUP.FDT"), model);
  // The slope-stability menu took its work and preview files with it.
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir.path() / "DATA")) left.push_back(e.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"BACKUP.FDT", "SLOPE1.SF"}));
  EXPECT_EQ(read_bytes(dir.path() / "NDRIVE.OP"), crlf(std::vector<std::string>(15, "DATA\\")));
}

// Folders whose names the program cannot use (legal on Linux) are never the working folder:
// the chooser says why and offers the others, and the program stays in its menus.
TEST(Road, AFolderWhoseNameCannotBeUsedIsToldAndNeverChosen) {
  TempDir dir;
  prepare_program_folder(dir.path());
  for (const char* d : {"Q\"X", "x "}) std::filesystem::create_directory(dir.path() / d);
  Outcome told = run_road(dir.path(), {"1", "5"});
  ASSERT_EQ(told.status, 0) << told.out;
  EXPECT_NE(told.out.find(u("  <Q\"X>  名前に \\ / : * ? \" < > | .. や制御文字は使えません")), std::string::npos)
      << told.out;
  EXPECT_NE(told.out.find(u("  <x >  名前の前後に空白があります")), std::string::npos) << told.out;

  // The keys that chose Q"X before: the notice takes DOWN, RET chooses DATA, then the model
  // menu, its backup choice and the notice that there is none.
  Outcome r = run_road(dir.path(), {"1", "5", "DOWN", "RET", "1", "RET", "2"});
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find(u("バックアップファイル　訂正")), std::string::npos) << r.out;
  EXPECT_EQ(read_bytes(dir.path() / "NDRIVE.OP").substr(0, 14), "DATA\\\r\nDATA\\\r\n");
}

// A folder in which the paths of the program's files would pass the file service's 260
// bytes (a name of more than 227 bytes), and one whose name has no cp932 form, are told with
// the reason and never offered. Every folder offered, among them the longest name that fits,
// takes the keys that ended the program with error 55 on a 255-byte folder; and the road of
// a new model runs in the longest. Rows are found by name, not by the listing's order.
TEST(Road, AFolderTheFileServiceCannotUseIsToldAndNeverOffered) {
  TempDir dir;
  prepare_program_folder(dir.path());
  const std::string longest(227, 'M'), too_long(255, 'L');
  for (const std::string& d : {longest, too_long, std::string("\xF0\x9F\x93\x81X")})
    std::filesystem::create_directory(dir.path() / d);
  const std::string drive = crlf(std::vector<std::string>(15, "DATA\\"));

  Outcome told = run_road(dir.path(), {"1", "5"});
  ASSERT_EQ(told.status, 0) << told.out;
  EXPECT_NE(told.out.find("  <" + std::string(38, 'L') + u("…>  名前が半角 227 文字を超えています")), std::string::npos)
      << told.out;
  EXPECT_NE(told.out.find(u("  <?X>  名前に使えない文字が含まれています")), std::string::npos) << told.out;

  // The notice, when there is one, is taken with RET; then the list.
  std::vector<std::string> to_list = {"1", "5"};
  if (told.out.find("[Hit Enter key]") != std::string::npos) to_list.push_back("RET");
  Outcome list = run_road(dir.path(), to_list);
  ASSERT_EQ(list.status, 0) << list.out;
  const auto rows = chooser_rows(list.out);
  EXPECT_EQ(chooser_row(rows, too_long), 0) << list.out;
  const int data_row = chooser_row(rows, "DATA");  // the cursor starts there, on the working folder
  ASSERT_NE(data_row, 0) << list.out;
  ASSERT_NE(chooser_row(rows, longest), 0) << list.out;
  const auto keys_to = [&](int row) {
    std::vector<std::string> keys = to_list;
    keys.insert(keys.end(), std::abs(row - data_row), row > data_row ? "DOWN" : "UP");
    keys.push_back("RET");
    return keys;
  };

  const struct {
    std::vector<std::string> keys;
    const char* shown;
  } tails[] = {{{"1", "1"}, " バックアップファイルがありません！<Hit Any Key>"},
               {{"1", "1", "4", "4"}, "④　 デ－タシート プリント アウト"},
               {{"1", "1", "3"}, "③　 フ　ァ　イ　ル 　 新規作成"}};
  for (const auto& [shown, row] : rows) {
    for (const auto& t : tails) {
      write_bytes(dir.path() / "NDRIVE.OP", drive);
      std::vector<std::string> keys = keys_to(row);
      keys.insert(keys.end(), t.keys.begin(), t.keys.end());
      Outcome r = run_road(dir.path(), keys);
      ASSERT_EQ(r.status, 0) << shown << "\n" << r.out;
      EXPECT_NE(r.out.find(u(t.shown)), std::string::npos) << shown << "\n" << r.out;
      EXPECT_EQ(read_bytes(dir.path() / "NDRIVE.OP").substr(7, shown.size()), shown);
    }
  }

  write_bytes(dir.path() / "NDRIVE.OP", drive);
  std::vector<std::string> keys = keys_to(chooser_row(rows, longest));
  keys.insert(keys.end(), road_keys().begin() + 1, road_keys().end());
  Outcome r = run_road(dir.path(), keys);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find(u("ハードコピー（Y/N）")), std::string::npos) << r.out;
  EXPECT_EQ(read_bytes(dir.path() / longest / "SLOPE1.SF"), golden("workflow/road_SLOPE1.SF"));
}

// The shipped program folder, with SAMPLE in DATA.
void copy_shipped_folder(const std::filesystem::path& dir) {
  std::filesystem::copy(fixture_path("../data/program"), dir, std::filesystem::copy_options::recursive);
}

// SAMPLE chosen, every field of its basic page passed, the other pages as they stand: the
// keys up to its save.
std::vector<std::string> sample_save_keys() {
  std::vector<std::string> keys = {"1", "1", "2", "RET"};
  keys.insert(keys.end(), 21, "RET");
  keys.insert(keys.end(), 7, "ESC");
  return keys;
}

// A notice that the next screen does not clear by itself is gone before that screen is drawn:
// the dam form after a preview file that cannot be written (the size limit refuses SLIP_1.GR),
// and the model menu after a model file that is a link to a missing file.
TEST(Road, ANoticeIsClearedBeforeTheNextScreen) {
  {
    TempDir dir;
    copy_shipped_folder(dir.path());
    Outcome r = run_road(dir.path(), {"1", "2", "RET", "RET"}, file_size_limit(577));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(u("ダム湛水試行計算デ－タ入力")), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Hit Enter key"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(u("プレビューファイル")), std::string::npos) << r.out;
  }
  {
    TempDir dir;
    copy_shipped_folder(dir.path());
    std::filesystem::remove(dir.path() / "DATA" / "SAMPLE.SF");
    std::filesystem::create_symlink("GONE.SF", dir.path() / "DATA" / "SAMPLE.SF");
    Outcome r = run_road(dir.path(), {"1", "1", "2", "RET", "RET"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(u("バックアップファイル　訂正")), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Hit Any Key"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(u("が読めません")), std::string::npos) << r.out;
  }
}

// A write refused for the file-size limit is told as that, not by a bare error number: the
// dam mode's preview file, and the model file at the failed-save choice.
TEST(Road, AWriteBeyondTheFileSizeLimitIsToldAsSuch) {
  {
    TempDir dir;
    copy_shipped_folder(dir.path());
    Outcome r = run_road(dir.path(), {"1", "2", "RET"}, file_size_limit(577));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(u("プレビューファイル DATA\\SLIP_1.GR を書き込めません（ファイルの大きさが上限を超えます）。")),
              std::string::npos)
        << r.out;
  }
  {
    TempDir dir;
    copy_shipped_folder(dir.path());
    std::vector<std::string> keys = sample_save_keys();
    keys.back() = "RET";  // the notice of SLIP_1.GR, which the limit refuses as well
    keys.insert(keys.end(), {"ESC", "ESC"});
    Outcome r = run_road(dir.path(), keys, file_size_limit(400));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(u(" モデルファイル SAMPLE.SF を書き込めません（ファイルの大きさが上限を超えます）。")),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find(u("空き容量")), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(u("   (1) もう一度保存する")), std::string::npos) << r.out;
  }
}

// A read-only model file in a folder that can be written: the failed-save choice blames the
// file, offers saving again beside another folder, and the model saved into another folder
// is calculated there; the menu's way back clears the work files there too.
TEST(Road, AReadOnlyModelFileIsBlamedAndTheModelCanBeSavedElsewhere) {
  TempDir dir;
  copy_shipped_folder(dir.path());
  std::filesystem::create_directory(dir.path() / "DATA2");
  const std::string shipped = read_bytes(dir.path() / "DATA" / "SAMPLE.SF");
  std::string as_user, binary = headless_binary();
  if (::geteuid() == 0) {  // root writes every file: the road runs as another user
    if (run_command("command -v setpriv >/dev/null").status != 0) GTEST_SKIP() << "no setpriv";
    // A copy of the program beside the folder, so the build folder need not be open to that user.
    binary = (dir.path() / "kovfs-headless").string();
    std::filesystem::copy_file(headless_binary(), binary);
    ASSERT_EQ(run_command("chown -R 65534:65534 '" + dir.path().string() + "'").status, 0);
    as_user = "setpriv --reuid=65534 --regid=65534 --clear-groups";
  }
  std::filesystem::permissions(dir.path() / "DATA" / "SAMPLE.SF", std::filesystem::perms::owner_read |
                                                                      std::filesystem::perms::group_read |
                                                                      std::filesystem::perms::others_read);
  Outcome choice = run_road(dir.path(), sample_save_keys(), as_user, binary);
  ASSERT_EQ(choice.status, 0) << choice.out;
  EXPECT_NE(choice.out.find(u(" モデルファイル SAMPLE.SF を書き込めません（エラー 75）。")), std::string::npos) << choice.out;
  EXPECT_NE(choice.out.find(u(" フォルダー DATA には書き込めますが、ファイル SAMPLE.SF には書き込めません。")),
            std::string::npos)
      << choice.out;
  EXPECT_NE(choice.out.find(u("   (1) もう一度保存する（ファイルを書き込めるようにしてから）")), std::string::npos);
  EXPECT_NE(choice.out.find(u("   (4) 別のフォルダーに保存する")), std::string::npos);

  // (4), DATA2 (the only folder offered), no hard copy, and back through the menus to the end.
  std::vector<std::string> keys = sample_save_keys();
  keys.insert(keys.end(), {"4", "RET", "N", "5", "6", "3"});
  Outcome r = run_road(dir.path(), keys, as_user, binary);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(read_bytes(dir.path() / "DATA" / "SAMPLE.SF"), shipped);
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "DATA2" / "SAMPLE.SF")) << r.out;
  EXPECT_EQ(read_bytes(dir.path() / "DATA2" / "SAMPLE.SF"), shipped);
  EXPECT_EQ(read_bytes(dir.path() / "DATA2" / "BACKUP.FDT"), shipped);
  for (const char* f : {"FSBAK.$$1", "FSBAK.$$2", "FSBAK.$$3"})
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "DATA2" / f)) << f;
}

TEST(Road, BatchProcessesTheMarkedRowsAsShownEachModelOnce) {
  TempDir dir;
  prepare_program_folder(dir.path());
  for (const char* n : {"RUN2", "RUND"})
    write_bytes(dir.path() / "DATA" / (std::string(n) + ".SF"), golden(std::string("workflow/batch/") + n + ".SF"));
  const std::vector<std::string> keys = {
      "1", "1", "4", "4",  // launcher, slope-stability menu, batch, data sheets printed
      // mark both; cut RUN2 and paste it below RUND; copy RUND and paste it on row 3:
      // the table shows RUND, RUN2, RUND, all marked
      "Y", "DOWN", "Y", "UP", "F7", "DOWN", "F9", "UP", "F8", "DOWN", "DOWN", "F9", "ESC",
      "6", "5", "6", "3"};  // back through the menus to the end
  Outcome r = run_road(dir.path(), keys);
  ASSERT_EQ(r.status, 0) << r.out;
  // The rows the run appended to the spreadsheet file: RUND's case, then RUN2's two, once.
  std::vector<std::string> models;
  const std::string csv = data_file(dir.path(), "Durm_XLS.CSV");
  for (std::size_t at = csv.find("\r\n"); at != std::string::npos && at + 2 < csv.size(); at = csv.find("\r\n", at + 2))
    models.push_back(csv.substr(at + 2, csv.find(',', at + 2) - at - 2));
  EXPECT_EQ(models, (std::vector<std::string>{"RUND", "RUN2", "RUN2"})) << csv;
}

}  // namespace
}  // namespace kov::test
