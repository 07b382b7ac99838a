// The program kovfs itself: refusing to start without a display, and its window under Xvfb.
#include <gtest/gtest.h>

#include <filesystem>

#include "process.h"

#include "support/test_support.h"

namespace {

using kov::test::Outcome;
// Thin wrapper so the tests can write run(...). The status is the exit code from run_command and
// out is the captured standard output.
Outcome run(const std::string& command) { return kov::test::run_command(command); }

// KOV_BINARY_DIR comes from the build. The program is looked for under its src/app folder, and
// both tests skip when no file is there.
std::string kovfs() { return std::string(KOV_BINARY_DIR) + "/src/app/kovfs"; }

// The shell's command -v exits 0 only when the tool is found on PATH, and its output is discarded.
bool have(const char* tool) { return run(std::string("command -v ") + tool + " >/dev/null 2>&1").status == 0; }

}  // namespace

TEST(Kovfs, WithoutADisplayItSaysSoAndEnds) {
  if (!std::filesystem::exists(kovfs())) GTEST_SKIP() << "built without the Qt window";
  kov::test::TempDir dir;
  // All three display variables are removed so no platform is inherited from the test's
  // environment. 2>&1 merges the error stream so the message can be compared as output.
  Outcome r = run("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" + kovfs() + "' 2>&1");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "no display: start it from a desktop session, or under xvfb-run for a test\n");
}

TEST(Kovfs, OpensItsWindowAtTheWorkingSizeUnderXvfb) {
  if (!std::filesystem::exists(kovfs())) GTEST_SKIP() << "built without the Qt window";
  if (!have("xvfb-run") || !have("xdotool")) GTEST_SKIP() << "xvfb-run and xdotool are needed";
  kov::test::TempDir dir;
  // Start the program, wait for its window, print the windows' sizes, then stop it.
  kov::test::write_bytes("show.sh",
                         "\"$1\" >kovfs.log 2>&1 & pid=$!\n"
                         "ids=$(timeout 30 xdotool search --sync --name 'KOV-Fs')\n"
                         "for w in $ids; do xdotool getwindowgeometry \"$w\"; done\n"
                         "kill $pid; wait $pid 2>/dev/null; true\n");
  // The outer timeout of 60 seconds bounds the whole run, including xdotool's own 30-second
  // search. The 1280x1024 screen is larger than the window, and -a picks a free display number.
  Outcome r = run("env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY timeout 60 xvfb-run -a -s '-screen 0 1280x1024x24' "
                  "sh show.sh '" + kovfs() + "' 2>&1");
  // xdotool prints a Geometry line for each window whose name matched. One line at 1028x768 is
  // enough, whatever other windows matched.
  EXPECT_NE(r.out.find("Geometry: 1028x768"), std::string::npos) << r.out;
}
