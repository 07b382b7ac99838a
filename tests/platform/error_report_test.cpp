// The top-level report of unhandled errors, and the kovfs-headless driver.
#include <gtest/gtest.h>

#include <new>
#include <sstream>

#include "platform/error_report.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "process.h"
#include "support/test_support.h"

using namespace kov;

TEST(UnhandledError, IsShownInTheWindowAndEndsWithANonZeroStatus) {
  HeadlessWindow hw({"x"});
  Window& w = hw.window();
  int status = run_with_error_report([&]() -> int {
    w.print("working");
    throw KovError(53, "FS_TEST", 12);
  });
  EXPECT_EQ(status, kUnhandledErrorStatus);
  std::string text = "FS_TEST [12行]:エラー[53]";
  // The message goes on the row after the text the body printed, not over it.
  EXPECT_EQ(w.row_text(1, 0, int(text.size())), text);
  EXPECT_EQ(hw.backend().script_left(), 0u);  // the key it waited for
}

TEST(UnhandledError, MessagesForOtherFailures) {
  struct Case {
    std::function<int()> body;
    std::string text;
  } cases[] = {
      {[]() -> int { throw KovError(482); }, "KOV-FsⅡ [0行]:エラー[482]"},
      {[]() -> int { throw std::bad_alloc(); }, "std::bad_alloc [0行]:エラー[7]"},
      {[]() -> int { throw std::out_of_range("cursor position outside the grid"); },
       "cursor position outside the grid [0行]:エラー[5]"},
      {[]() -> int { throw 42; }, "unknown error [0行]:エラー[5]"},
  };
  for (const auto& c : cases) {
    HeadlessWindow hw;  // no key: the wait ends with the script
    EXPECT_EQ(run_with_error_report(c.body), kUnhandledErrorStatus);
    EXPECT_EQ(last_unhandled_error(), c.text);
    EXPECT_EQ(hw.window().row_text(0, 0, int(c.text.size())), c.text);
  }
}

// The body leaves file 7 half written through replace-by-rename; the report abandons open files
// rather than closing them, so the temporary is removed and M.SF keeps its old bytes.
TEST(UnhandledError, DropsTheFilesBeingWrittenAndKeepsTheirOldVersions) {
  kov::test::TempDir dir;
  kov::test::write_bytes("M.SF", "old\r\n");
  HeadlessWindow hw({"x"});
  run_with_error_report([]() -> int {
    open_file("M.SF", 7, FileMode::Output, WriteSafety::ReplaceByRename);
    print_line(7, "half");
    throw KovError(61);
  });
  EXPECT_FALSE(file_is_open(7));
  EXPECT_EQ(kov::test::read_bytes("M.SF"), "old\r\n");
  EXPECT_TRUE(kov::test::temp_files().empty());
}

// Writing the message below the last row scrolls the grid up by one: "bottom" moves to the row
// above and the message takes the last row.
TEST(UnhandledError, TheMessageStaysOnTheGridAtTheLastRow) {
  HeadlessWindow hw({"x"});
  Window& w = hw.window();
  run_with_error_report([&]() -> int {
    w.print_at(0, w.rows() - 1, "bottom");
    throw KovError(9, "P", 1);
  });
  EXPECT_EQ(w.row_text(w.rows() - 2, 0, 6), "bottom");
  std::string text = "P [1行]:エラー[9]";
  EXPECT_EQ(w.row_text(w.rows() - 1, 0, int(text.size())), text);
}

// Only other failures are reported: ScriptExhausted and WindowClosed leave run_with_error_report
// unchanged, and a normal return value becomes the status.
TEST(UnhandledError, ScriptEndAndNormalReturnPassThrough) {
  HeadlessWindow hw;
  EXPECT_THROW(run_with_error_report([&]() -> int { return hw.window().wait_key().size(); }), ScriptExhausted);
  EXPECT_EQ(run_with_error_report([] { return 4; }), 4);
  EXPECT_THROW(run_with_error_report([]() -> int { throw WindowClosed{}; }), WindowClosed);
}

namespace {
std::string headless_binary() { return std::string(KOV_BINARY_DIR) + "/src/app/kovfs-headless"; }
}  // namespace

// With a fixed clock the driver runs until the key script runs out, then prints each grid row as
// one output line and exits with 0.
TEST(HeadlessDriver, PrintsTheGridWhenTheScriptRunsOut) {
  test::TempDir dir;
  test::write_bytes("keys.txt", "a\nDOWN\n");
  test::Outcome r = test::run_command(headless_binary() + " . keys.txt --clock 2024-01-02T03:04:05 2>/dev/null");
  EXPECT_EQ(r.status, 0);
  std::istringstream in(r.out);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 42u) << r.out;  // one line a row of the small layout
  // Whatever the program shows first, the grid holds it.
  bool shown = false;
  for (const auto& l : lines) shown = shown || l.find_first_not_of(' ') != std::string::npos;
  EXPECT_TRUE(shown) << r.out;
}

// A missing folder, a missing script file and an absent script argument each end the driver with
// status 2.
TEST(HeadlessDriver, RefusesAMissingFolderOrScript) {
  test::TempDir dir;
  test::write_bytes("keys.txt", "ESC\n");
  EXPECT_EQ(test::run_command(headless_binary() + " no-such-folder keys.txt 2>/dev/null").status, 2);
  EXPECT_EQ(test::run_command(headless_binary() + " . no-such-script 2>/dev/null").status, 2);
  EXPECT_EQ(test::run_command(headless_binary() + " . 2>/dev/null").status, 2);
}
