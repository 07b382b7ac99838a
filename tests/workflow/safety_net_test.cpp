// The safety net of the plain road: a file error at any write of the road, or the data folder
// taken away part-way, never ends the program while a model is in memory. The program runs
// in-process from its launcher on a window whose keys come from a script, with the test
// answering the screens a failure brings up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>

#include "app/program.h"
#include "platform/clock.h"
#include "platform/error_report.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "road_fixture.h"
#include "workflow/model_driver.h"
#include "workflow_test.h"

namespace kov::test {
namespace {

namespace fs = std::filesystem;

// Keys from a script; `answer` may answer a screen first with a key of its own.
class ScriptedKeys : public Backend {
 public:
  std::deque<std::string> script;
  std::function<std::optional<std::string>(Window&)> answer;

  void pump(Window& w, bool waiting) override {
    if (!waiting || w.pending_keys() > 0) return;
    std::optional<std::string> key = answer ? answer(w) : std::nullopt;
    if (key) {
      if (++answered > 200) throw ScriptExhausted();  // a screen that never lets go
    } else {
      if (script.empty()) throw ScriptExhausted();
      key = script.front();
      script.pop_front();
    }
    w.queue_key(script_item_bytes(w, *key));
  }
  void hard_copy(Window&, int, int) override {}
  void beep(Window&) override {}
  void set_outer_size(Window&, int, int) override {}

 private:
  int answered = 0;
};

// How one run of the program ended.
struct RunEnd {
  int status = -1;  // -1: it still waited for a key when the script ran out
  std::string screen;
};

// Runs `body` (the program from its launcher unless told) in the current folder on the keys.
RunEnd run_on(ScriptedKeys& keys, const std::function<int()>& body = run_program) {
  reset_to_si_units();  // the units of the program folder's SI.OP, which the launcher reads
  Window w(&keys);
  Window* previous = &win();
  set_window(&w);
  RunEnd r;
  try {
    r.status = run_with_error_report(body);
  } catch (const ScriptExhausted&) {
    r.status = -1;
  }
  r.screen = screen_text(w);
  set_window(previous);
  abandon_all_files();
  return r;
}

// A program folder (prepare_program_folder, or the shipped one with SAMPLE) that is the
// current folder while the object lives. It lies on a memory file system where there is one:
// the walks run the road hundreds of times and every save syncs its folder.
class ProgramFolder {
 public:
  explicit ProgramFolder(bool shipped) {
    for (const fs::path& base : {fs::path("/dev/shm"), fs::temp_directory_path()}) {
      for (int i = 0; root_.empty() && i < 1000; ++i) {
        const fs::path p = base / ("kov-safety-" + std::to_string(::getpid()) + "-" + std::to_string(i));
        std::error_code ec;
        if (fs::create_directory(p, ec)) root_ = p;
        if (ec) break;
      }
      if (!root_.empty()) break;
    }
    if (root_.empty()) throw std::runtime_error("cannot make a program folder");
    if (shipped) {
      fs::copy(fixture_path("../data/program"), path(), fs::copy_options::recursive);
    } else {
      prepare_program_folder(path());
    }
    write_bytes(path() / "COVER.FNT", "1\r\n");  // as after the first start, which writes it
    previous_ = fs::current_path();
    fs::current_path(path());
  }
  ~ProgramFolder() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(root_, ec);
  }
  fs::path path() const { return root_ / "prog"; }
  fs::path data() const { return path() / "DATA"; }
  // Beside the program folder, out of the folder chooser's sight.
  fs::path aside() const { return root_ / "aside"; }

 private:
  fs::path root_, previous_;
};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The new model's case page and segment page with the uplift on: from the slip surface at X = 50.
std::vector<std::string> new_model_keys(bool uplift) {
  std::vector<std::string> keys = road_keys();
  if (uplift) {
    const std::vector<std::string> plain = {"1", "ESC", "RIGHT", "RIGHT", "ESC"};
    auto at = std::search(keys.begin(), keys.end(), plain.begin(), plain.end());
    at = keys.erase(at, at + static_cast<long>(plain.size()));
    keys.insert(at, {"1", "RET", "RIGHT", "ESC", "RIGHT", "RIGHT", "RET", "RET", "RET", "50", "ESC"});
  }
  return joined(keys, leave_keys());
}

bool any_key_prompt(const std::string& screen) {
  for (const char* p : {"Hit Any Key", "Hit any key", "hit Any key", "Hit Enter key"})
    if (shows(screen, p)) return true;
  return false;
}

// The file's bytes; "(none)" when it is missing.
std::string bytes_of(const fs::path& p) { return fs::is_regular_file(p) ? read_bytes(p) : "(none)"; }

// The first lines of a screen, for a failure's message.
std::string head(const std::string& screen) {
  std::string out;
  std::size_t pos = 0;
  for (int i = 0; i < 12 && pos < screen.size(); ++i) {
    std::size_t end = screen.find('\n', pos);
    std::string line = screen.substr(pos, end - pos);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) out += cp932_to_utf8_lossy(line) + "\n";
    pos = end == std::string::npos ? screen.size() : end + 1;
  }
  return out;
}

class SafetyNet : public ::testing::Test {
 protected:
  void SetUp() override { set_fixed_clock(DateTime{2024, 5, 6, 7, 8, 9}); }
  void TearDown() override {
    set_write_failure_after_writes_for_tests(-1);
    set_fixed_clock(std::nullopt);
    reset_program_state();
  }
};

// With the uplift on and the data folder full from the start, each file the pages cannot
// write is told, the pages go on, and the save leads to the failed-save choice with the
// model kept: once space is freed it is saved with its uplift.
TEST_F(SafetyNet, AFullDiskWithTheUpliftOnLeadsToTheFailedSaveChoiceWithTheModelKept) {
  ProgramFolder p(false);
  ScriptedKeys keys;
  const std::vector<std::string> road = new_model_keys(true);
  keys.script.assign(road.begin(), road.end());
  std::vector<std::string> notices;
  std::string choice;
  keys.answer = [&](Window& w) -> std::optional<std::string> {
    const std::string screen = screen_text(w);
    if (shows(screen, "(1) もう一度保存する")) {
      choice = screen;
      EXPECT_FALSE(fs::exists(p.data() / "SLOPE1.SF"));
      set_write_failure_after_writes_for_tests(-1);  // space freed
      return "1";
    }
    if (!any_key_prompt(screen)) return std::nullopt;
    notices.push_back(screen);
    return "RET";
  };
  set_write_failure_after_writes_for_tests(0);
  const RunEnd r = run_on(keys);
  set_write_failure_after_writes_for_tests(-1);
  ASSERT_EQ(r.status, 0) << head(r.screen);
  ASSERT_FALSE(notices.empty());
  EXPECT_TRUE(std::any_of(notices.begin(), notices.end(),
                          [](const std::string& n) { return shows(n, "TEMP.XXX を書き込めません（エラー 67）"); }));
  EXPECT_TRUE(shows(choice, " ディスクの空き容量が足りません。")) << head(choice);
  const std::string saved = bytes_of(p.data() / "SLOPE1.SF");
  EXPECT_TRUE(shows(saved, "\r\n0,2,1,50,1\r\n")) << saved;
  EXPECT_EQ(bytes_of(p.data() / "BACKUP.FDT"), saved);
}

// The road's keys from the model menu on (a new model SLOPE1), then `more`.
std::vector<std::string> typed_model(const std::vector<std::string>& more) {
  return joined(std::vector<std::string>(road_keys().begin() + 2, road_keys().end()), more);
}

// The visit of the model menu in the folder.
std::function<int()> visit(const std::string& folder) {
  return [folder] {
    FS_INPUT1(folder);
    return 0;
  };
}

// Work files that cannot be written are told by what failed; the model is saved and the menu
// comes back on a cleared screen.
TEST_F(SafetyNet, WorkFilesThatCannotBeWrittenAreToldAndTheMenuStandsAlone) {
  struct Case {
    const char* what;
    bool folder_in_place;  // else a full disk
    const char* told;
  };
  for (const Case& c : {Case{"a full disk", false, "計算用ファイル FSBAK.$$1 を書き込めません（ディスクの空き容量が足りません）。"},
                        Case{"a folder in its place", true, "計算用ファイル FSBAK.$$1 を書き込めません（エラー 75）。"}}) {
    SCOPED_TRACE(c.what);
    ProgramFolder p(false);
    ScriptedKeys menu_keys;
    const RunEnd menu = run_on(menu_keys, visit("DATA\\"));
    if (c.folder_in_place) fs::create_directory(p.data() / "FSBAK.$$1");
    else simulate_full_disk(1, "FSBAK.$$1");
    ScriptedKeys keys;
    const std::vector<std::string> script = typed_model({"RET"});
    keys.script.assign(script.begin(), script.end());
    std::string told;
    keys.answer = [&](Window& w) -> std::optional<std::string> {
      if (told.empty() && any_key_prompt(screen_text(w))) told = screen_text(w);
      return std::nullopt;
    };
    const RunEnd r = run_on(keys, visit("DATA\\"));
    simulate_full_disk(0);
    EXPECT_TRUE(shows(told, c.told)) << head(told);
    EXPECT_TRUE(r.screen == menu.screen) << head(r.screen);
    EXPECT_EQ(bytes_of(p.data() / "SLOPE1.SF"), golden("workflow/road_SLOPE1.SF"));
  }
}

// Answers the notices of the pages' files (previews, the uplift hand-over) that cannot be
// written, which the pages show in turn.
std::optional<std::string> pass_page_notices(const std::string& screen) {
  if (any_key_prompt(screen) && (shows(screen, "プレビューファイル") || shows(screen, "TEMP.XXX"))) return "RET";
  return std::nullopt;
}

// A folder that cannot be written even by root: the kernel's own file system makes no files.
TEST_F(SafetyNet, AFolderThatCannotBeWrittenOffersAnotherFolderInsteadOfARetry) {
  if (!fs::is_directory("/sys/kernel")) GTEST_SKIP() << "no /sys/kernel";
  ProgramFolder p(false);
  fs::remove_all(p.data());
  fs::create_directory_symlink("/sys/kernel", p.path() / "RO");
  ScriptedKeys keys;
  // (1) with no other folder; (1) again once DATA is there, holding an older SLOPE1.SF: not
  // replaced, then replaced; the calculation's results, and back out of the visit.
  const std::vector<std::string> script = typed_model({"1", "RET", "1", "RET", "N", "1", "RET", "Y", "N", "5"});
  keys.script.assign(script.begin(), script.end());
  std::vector<std::string> choices;
  std::string none, question, results;
  keys.answer = [&](Window& w) -> std::optional<std::string> {
    const std::string screen = screen_text(w);
    if (shows(screen, "(2) 入力画面に戻る")) choices.push_back(screen);
    if (shows(screen, "保存できる別のフォルダーがありません。")) {
      none = screen;
      fs::create_directory(p.data());
      write_bytes(p.data() / "SLOPE1.SF", "older model\r\n");
    }
    if (shows(screen, "置き換えますか？")) {
      question = screen;
      EXPECT_EQ(bytes_of(p.data() / "SLOPE1.SF"), "older model\r\n");
    }
    if (shows(screen, "ハードコピー（Y/N）")) results = screen;
    return pass_page_notices(screen);
  };
  const RunEnd r = run_on(keys, visit("RO\\"));
  ASSERT_EQ(r.status, 0) << head(r.screen);
  ASSERT_EQ(choices.size(), 3u);
  for (const std::string& c : choices) {
    EXPECT_TRUE(shows(c, " モデルファイル SLOPE1.SF を書き込めません（エラー 75）。")) << head(c);
    EXPECT_TRUE(shows(c, " フォルダー RO には書き込めません。"));
    EXPECT_TRUE(shows(c, "   (1) 別のフォルダーに保存する"));
    EXPECT_FALSE(shows(c, "もう一度保存する"));
  }
  EXPECT_FALSE(none.empty());
  EXPECT_TRUE(shows(question, " フォルダー DATA には SLOPE1.SF があります。置き換えますか？")) << head(question);
  EXPECT_TRUE(shows(results, "( 1)  2.15490 (Pr=")) << head(results);
  const std::string model = golden("workflow/road_SLOPE1.SF");
  EXPECT_EQ(bytes_of(p.data() / "SLOPE1.SF"), model);
  EXPECT_EQ(bytes_of(p.data() / "BACKUP.FDT"), model);
}

// A working folder whose name the file service refuses (one made before such names were
// refused): the choice says so and offers another folder, not a retry.
TEST_F(SafetyNet, AFolderNameTheFilesRefuseOffersAnotherFolder) {
  ProgramFolder p(false);
  fs::create_directory(p.path() / "Q\"X");
  ScriptedKeys keys;
  const std::vector<std::string> script = typed_model({"1", "RET", "N", "5"});
  keys.script.assign(script.begin(), script.end());
  std::string choice, stale;
  keys.answer = [&](Window& w) -> std::optional<std::string> {
    if (choice.empty() && shows(screen_text(w), "(2) 入力画面に戻る")) choice = screen_text(w);
    if (shows(screen_text(w), "TEMP.XXX を")) stale = screen_text(w);
    return pass_page_notices(screen_text(w));
  };
  const RunEnd r = run_on(keys, visit("Q\"X\\"));
  ASSERT_EQ(r.status, 0) << head(r.screen);
  EXPECT_TRUE(shows(stale, "TEMP.XXX を削除できません（エラー 55）。")) << head(stale);
  EXPECT_TRUE(shows(choice, " フォルダー名 Q\"X は使えません。")) << head(choice);
  EXPECT_TRUE(shows(choice, "   (1) 別のフォルダーに保存する"));
  EXPECT_FALSE(shows(choice, "もう一度保存する"));
  EXPECT_EQ(bytes_of(p.data() / "SLOPE1.SF"), golden("workflow/road_SLOPE1.SF"));
}

// The only folder besides the read-only one has a name the files refuse: there is no other
// folder to offer, and no chooser that lists none and cannot be left.
TEST_F(SafetyNet, NoOtherFolderIsOfferedWhenTheOnlyOtherNameIsRefused) {
  if (!fs::is_directory("/sys/kernel")) GTEST_SKIP() << "no /sys/kernel";
  ProgramFolder p(false);
  fs::remove_all(p.data());
  fs::create_directory_symlink("/sys/kernel", p.data());
  fs::create_directory(p.path() / " OLD");
  ScriptedKeys keys;
  const std::vector<std::string> script = typed_model({"1", "RET", "3", "Y", "5"});
  keys.script.assign(script.begin(), script.end());
  std::string none;
  keys.answer = [&](Window& w) -> std::optional<std::string> {
    if (shows(screen_text(w), "保存できる別のフォルダーがありません。")) none = screen_text(w);
    return pass_page_notices(screen_text(w));
  };
  const RunEnd r = run_on(keys, visit("DATA\\"));
  EXPECT_EQ(r.status, 0) << head(r.screen);
  EXPECT_FALSE(none.empty()) << head(r.screen);
}

// A file that cannot be written in a folder that can (here a folder made in its place) is
// blamed, not its folder: saving again is offered, for once the file is mended, beside
// another folder. The model file saved before it is told as saved.
TEST_F(SafetyNet, ABackupThatCannotBeWrittenIsBlamedNotItsFolder) {
  ProgramFolder p(false);
  fs::create_directory(p.data() / "BACKUP.FDT");
  ScriptedKeys keys;
  const std::vector<std::string> script = typed_model({"1", "N", "5"});
  keys.script.assign(script.begin(), script.end());
  std::string choice;
  keys.answer = [&](Window& w) -> std::optional<std::string> {
    if (choice.empty() && shows(screen_text(w), "(2) 入力画面に戻る")) {
      choice = screen_text(w);
      fs::remove(p.data() / "BACKUP.FDT");  // mended
    }
    return std::nullopt;
  };
  const RunEnd r = run_on(keys, visit("DATA\\"));
  ASSERT_EQ(r.status, 0) << head(r.screen);
  EXPECT_TRUE(shows(choice, " モデルファイル BACKUP.FDT を書き込めません（エラー 75）。")) << head(choice);
  EXPECT_TRUE(shows(choice, " フォルダー DATA には書き込めますが、ファイル BACKUP.FDT には書き込めません。"));
  EXPECT_FALSE(shows(choice, "フォルダー DATA には書き込めません"));
  EXPECT_TRUE(shows(choice, " SLOPE1.SF は保存しました。BACKUP.FDT は前のままです。"));
  EXPECT_TRUE(shows(choice, "   (1) もう一度保存する（ファイルを書き込めるようにしてから）"));
  EXPECT_TRUE(shows(choice, "   (4) 別のフォルダーに保存する"));
  EXPECT_TRUE(shows(choice, " < 1 / 2 / 3 / 4 > "));
  const std::string model = golden("workflow/road_SLOPE1.SF");
  EXPECT_EQ(bytes_of(p.data() / "SLOPE1.SF"), model);
  EXPECT_EQ(bytes_of(p.data() / "BACKUP.FDT"), model);
}

// Only BACKUP.FDT failed: the choice says the model file is saved, and going back to the menu
// drops nothing, so it asks no discard question.
TEST_F(SafetyNet, AFailedBackupAloneIsToldAsSuch) {
  ProgramFolder p(false);
  write_bytes(p.data() / "BACKUP.FDT", "old backup\r\n");
  simulate_full_disk(1000, "BACKUP.FDT");
  ScriptedKeys keys;
  const std::vector<std::string> script = typed_model({"3", "5"});
  keys.script.assign(script.begin(), script.end());
  std::string choice;
  keys.answer = [&](Window& w) -> std::optional<std::string> {
    if (shows(screen_text(w), "(2) 入力画面に戻る")) choice = screen_text(w);
    return std::nullopt;
  };
  const RunEnd r = run_on(keys, visit("DATA\\"));
  simulate_full_disk(0);
  ASSERT_EQ(r.status, 0) << head(r.screen);
  EXPECT_TRUE(shows(choice, " モデルファイル BACKUP.FDT を書き込めません（エラー 67）。")) << head(choice);
  EXPECT_TRUE(shows(choice, " SLOPE1.SF は保存しました。BACKUP.FDT は前のままです。"));
  EXPECT_TRUE(shows(choice, "   (1) もう一度保存する"));
  EXPECT_TRUE(shows(choice, "   (3) バックアップを保存しないでメニューに戻る"));
  EXPECT_EQ(bytes_of(p.data() / "SLOPE1.SF"), golden("workflow/road_SLOPE1.SF"));
  EXPECT_EQ(bytes_of(p.data() / "BACKUP.FDT"), "old backup\r\n");
  EXPECT_FALSE(fs::exists(p.data() / "FSBAK.$$1"));
}

// A model the writer refuses cannot be mended by saving again: only the pages or the menu.
TEST_F(SafetyNet, AModelThatCannotBeWrittenIsNotOfferedASecondSave) {
  ProgramFolder p(false);
  std::string model = golden("workflow/road_SLOPE1.SF");
  const std::string point = "     55.000     20.000";
  model.replace(model.rfind(point), point.size(), "123456.000     20.000");
  write_bytes(p.data() / "SLOPE1.SF", model);
  ScriptedKeys keys;
  const std::vector<std::string> script = {"2", "RET", "ESC", "ESC", "ESC", "ESC", "ESC", "ESC", "ESC",
                                           "1", "3", "Y", "5"};
  keys.script.assign(script.begin(), script.end());
  std::string choice;
  keys.answer = [&](Window& w) -> std::optional<std::string> {
    if (shows(screen_text(w), "(2) 入力画面に戻る")) choice = screen_text(w);
    return std::nullopt;
  };
  const RunEnd r = run_on(keys, visit("DATA\\"));
  ASSERT_EQ(r.status, 0) << head(r.screen);
  EXPECT_TRUE(shows(choice, "123456は扱える範囲")) << head(choice);
  EXPECT_FALSE(shows(choice, "(1)"));
  EXPECT_TRUE(shows(choice, " < 2 / 3 > "));
  EXPECT_EQ(bytes_of(p.data() / "SLOPE1.SF"), model);
}

// One road from the launcher through a model's pages, save, work files, calculation and
// results back to the end of the program.
struct Road {
  const char* name;
  bool sample;            // SAMPLE.SF of the shipped folder, else a new model SLOPE1
  bool uplift;            // the case's uplift calculation switched on
  std::string model;      // the model file it saves
  std::vector<std::string> keys;
  std::size_t in_memory;  // keys before the model is in memory
};

// SAMPLE chosen, every field of its basic page passed, the other pages as they stand.
std::vector<std::string> sample_keys(bool uplift) {
  std::vector<std::string> keys = {"1", "1", "2", "RET"};
  keys.insert(keys.end(), 21, "RET");
  keys.insert(keys.end(), 4, "ESC");  // basic, strength, strata and water pages
  if (uplift) keys = joined(keys, {"RET", "RIGHT", "ESC", "RET", "RET", "RET", "50", "ESC", "ESC"});
  else keys = joined(keys, {"ESC", "ESC", "ESC"});
  return joined(keys, leave_keys());
}

const std::vector<Road>& roads() {
  static const std::vector<Road> r = {
      {"new model", false, false, "SLOPE1.SF", new_model_keys(false), 3},
      {"new model with the uplift", false, true, "SLOPE1.SF", new_model_keys(true), 3},
      {"SAMPLE", true, false, "SAMPLE.SF", sample_keys(false), 4},
      {"SAMPLE with the uplift", true, true, "SAMPLE.SF", sample_keys(true), 4}};
  return r;
}

// The test's answers to what a failure brings up: the failed-save choice saves again (or
// elsewhere), the folder chooser takes its first folder, a notice takes Ret.
std::optional<std::string> answer_failure(const std::string& screen) {
  if (shows(screen, "(1) もう一度保存する") || shows(screen, "(1) 別のフォルダーに保存する")) return "1";
  if (shows(screen, "保存先　フォルダー選択")) return "RET";
  if (any_key_prompt(screen) && !shows(screen, "↑↓　選択（Ret）")) return "RET";  // not a menu over a notice
  return std::nullopt;
}

// The road without a failure: how many writes it makes and the model file it saves.
struct CleanRun {
  long long writes = 0;
  std::string saved;
};

CleanRun clean_run(const Road& road) {
  ProgramFolder p(road.sample);
  ScriptedKeys keys;
  keys.script.assign(road.keys.begin(), road.keys.end());
  const long long start = output_writes_for_tests();
  const RunEnd r = run_on(keys);
  CleanRun c;
  EXPECT_EQ(r.status, 0) << head(r.screen);
  c.writes = output_writes_for_tests() - start;
  c.saved = bytes_of(p.data() / road.model);
  EXPECT_EQ(bytes_of(p.data() / "BACKUP.FDT"), c.saved);
  EXPECT_TRUE(shows(c.saved, road.uplift ? "\r\n0,2,1,50,1\r\n" : "\r\n0,1,1,0,1\r\n"));  // α, the uplift
  return c;
}

class WriteWalk : public SafetyNet, public ::testing::WithParamInterface<int> {};

// Each write of the road fails in turn as on a full disk, and so does every write after it
// until the program waits for a key: that screen must tell why, the space is freed there,
// the failure screens are answered, and the road goes on to the end with the model saved.
TEST_P(WriteWalk, EveryWriteOfTheRoadMayMeetAFullDisk) {
  const Road& road = roads()[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(road.name);
  const CleanRun clean = clean_run(road);
  ASSERT_FALSE(::testing::Test::HasFailure());
  const long long writes = clean.writes;
  const std::string& saved = clean.saved;
  ASSERT_GT(writes, 100);
  for (long long k = 0; k < writes; ++k) {
    SCOPED_TRACE("write " + std::to_string(k + 1) + " of " + std::to_string(writes));
    ProgramFolder p(road.sample);
    ScriptedKeys keys;
    keys.script.assign(road.keys.begin(), road.keys.end());
    std::optional<std::string> told;  // the screen of the first wait after the failure
    const long long start = output_writes_for_tests();
    keys.answer = [&](Window& w) -> std::optional<std::string> {
      if (!told && output_writes_for_tests() - start > k) {
        told = screen_text(w);
        set_write_failure_after_writes_for_tests(-1);  // space freed
      }
      return told ? answer_failure(screen_text(w)) : std::nullopt;
    };
    set_write_failure_after_writes_for_tests(k);
    const RunEnd r = run_on(keys);
    set_write_failure_after_writes_for_tests(-1);

    EXPECT_EQ(r.status, 0) << head(r.screen);
    ASSERT_TRUE(told) << "the failing write was never made";
    EXPECT_TRUE(shows(*told, "エラー67") || shows(*told, "エラー 67") || shows(*told, "空き容量"))
        << "not told:\n" << head(*told);
    EXPECT_EQ(bytes_of(p.data() / road.model), saved) << head(r.screen);
    EXPECT_EQ(bytes_of(p.data() / "BACKUP.FDT"), saved);
    EXPECT_TRUE(temp_files(p.data()).empty());
    if (::testing::Test::HasFailure()) break;  // one write's story is enough
  }
}

INSTANTIATE_TEST_SUITE_P(Roads, WriteWalk, ::testing::Range(0, 4));

class FolderWalk : public SafetyNet, public ::testing::WithParamInterface<int> {};

// The data folder goes away (moved beside the program folder) before each key of the road
// from the one after which the model is in memory: what the program then meets is told, it
// goes on to its end, and the model is kept: taken away on the save, it is saved into another
// data folder chosen at the failed-save choice; after the save, it went with its folder.
TEST_P(FolderWalk, TheDataFolderMayGoAwayBeforeAnyKey) {
  const Road& road = roads()[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(road.name);
  const CleanRun clean = clean_run(road);
  ASSERT_FALSE(::testing::Test::HasFailure());
  const std::size_t last_page_key = road.keys.size() - leave_keys().size() - 1;
  for (std::size_t j = road.in_memory; j < road.keys.size(); ++j) {
    SCOPED_TRACE("gone before key " + std::to_string(j + 1) + " (" + road.keys[j] + ")");
    ProgramFolder p(road.sample);
    fs::create_directory(p.path() / "DATA2");
    ScriptedKeys keys;
    keys.script.assign(road.keys.begin(), road.keys.end());
    bool gone = false;
    std::string choice, results;  // the failed-save choice, and the results shown after it
    keys.answer = [&](Window& w) -> std::optional<std::string> {
      if (!gone && road.keys.size() - keys.script.size() == j) {
        fs::rename(p.data(), p.aside());
        gone = true;
      }
      const std::string screen = screen_text(w);
      if (shows(screen, "(2) 入力画面に戻る")) choice = screen;
      if (!choice.empty() && shows(screen, "ハードコピー（Y/N）")) results = screen;
      return answer_failure(screen);
    };
    const RunEnd r = run_on(keys);
    EXPECT_EQ(r.status, 0) << head(r.screen);
    if (j <= last_page_key) {
      EXPECT_TRUE(shows(choice, " フォルダー DATA がありません。")) << head(choice);
      EXPECT_FALSE(shows(choice, "もう一度保存する"));
      EXPECT_EQ(bytes_of(p.path() / "DATA2" / road.model), clean.saved) << head(r.screen);
      EXPECT_EQ(bytes_of(p.path() / "DATA2" / "BACKUP.FDT"), clean.saved);
      EXPECT_TRUE(shows(results, "【 計 算 結 果 】")) << head(r.screen);  // calculated in DATA2
      for (const char* f : {"FSBAK.$$1", "FSBAK.$$2", "FSBAK.$$3"})  // and cleared by the menu's way back
        EXPECT_FALSE(fs::exists(p.path() / "DATA2" / f)) << f;
    } else {
      EXPECT_EQ(bytes_of(p.aside() / road.model), clean.saved) << head(r.screen);
    }
    if (::testing::Test::HasFailure()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Roads, FolderWalk, ::testing::Range(0, 4));

}  // namespace
}  // namespace kov::test
