// The road of one plain calculation through the real Qt window under Xvfb, typed with real
// key events (xdotool): the results screen is photographed, printed as a hard copy, and
// the program is left through its menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>

#include "platform/process.h"
#include "road_fixture.h"

namespace kov::test {
namespace {

std::string kovfs() { return std::string(KOV_BINARY_DIR) + "/src/app/kovfs"; }

bool have(const char* tool) { return run_command(std::string("command -v ") + tool + " >/dev/null 2>&1").status == 0; }

// One xdotool command for a script item: key names become X keys, anything else is typed.
std::string xdotool_line(const std::string& item) {
  static const std::map<std::string, std::string> keys = {
      {"RET", "Return"}, {"ESC", "Escape"}, {"RIGHT", "Right"}, {"LEFT", "Left"},
      {"UP", "Up"},      {"DOWN", "Down"},  {"HCLR", "Home"}};
  auto k = keys.find(item);
  if (k != keys.end()) return "xdotool key " + k->second + "\nsleep 0.05\n";
  // xdotool maps a character without a key of its own onto a spare key for a moment: a
  // slow pace lets the window read each one before the next remapping.
  const bool ascii = std::all_of(item.begin(), item.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return "xdotool type --delay " + std::string(ascii ? "40" : "300") + " '" + item + "'\nsleep 0.1\n";
}

TEST(QtRoad, TypedThroughTheWindowToTheResultsAndOut) {
  if (!std::filesystem::exists(kovfs())) GTEST_SKIP() << "built without the Qt window";
  if (!have("xvfb-run") || !have("xdotool")) GTEST_SKIP() << "xvfb-run and xdotool are needed";
  TempDir dir;
  prepare_program_folder(dir.path());

  // The results screen is photographed before the hard-copy question is answered.
  const std::filesystem::path shot = std::filesystem::path(KOV_BINARY_DIR) / "tests" / "workflow" / "qt_road_results.png";
  std::filesystem::remove(shot);
  std::string s =
      "\"$1\" >kovfs.log 2>&1 & pid=$!\n"
      "wid=$(timeout 30 xdotool search --sync --name 'KOV-Fs' | head -1)\n"
      "[ -n \"$wid\" ] || { kill $pid; exit 90; }\n"
      "xdotool windowfocus --sync \"$wid\"\n"
      "sleep 1\n";
  for (const auto& k : road_keys()) s += xdotool_line(k);
  s += "sleep 3\n"
       "if command -v import >/dev/null; then import -window root '" + shot.string() + "';\n"
       "elif command -v xwd >/dev/null && command -v convert >/dev/null; then\n"
       "  xwd -root -silent | convert xwd:- '" + shot.string() + "'; fi\n"
       // Y: the hard copy of the results screen goes to PRINTOUT as a PDF.
       "xdotool type Y\n"
       "for i in $(seq 60); do ls PRINTOUT/*.pdf >/dev/null 2>&1 && break; sleep 0.5; done\n"
       "sleep 1\n";
  for (const char* k : {"5", "6", "3"}) s += xdotool_line(k);
  s += "for i in $(seq 60); do kill -0 $pid 2>/dev/null || break; sleep 0.5; done\n"
       "if kill -0 $pid 2>/dev/null; then kill $pid; exit 91; fi\n"
       "wait $pid; echo \"status=$?\"\n";
  write_bytes(dir.path() / "road.sh", s);

  Outcome r = run_command("env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY timeout 240 xvfb-run -a -s '-screen 0 1280x1024x24' "
                          "sh road.sh '" + kovfs() + "' 2>&1");
  ASSERT_EQ(r.status, 0) << r.out << read_bytes(dir.path() / "kovfs.log");
  EXPECT_NE(r.out.find("status=0"), std::string::npos) << r.out;

  // The program runs on the system clock: the saved date and time are today's.
  const std::string saved = read_bytes(dir.path() / "DATA" / "SLOPE1.SF");
  const std::regex stamp("\"[0-9]{2}/[0-9]{2}/[0-9]{2}\",\"[0-9]{2}:[0-9]{2}:[0-9]{2}\"");
  const std::string model = std::regex_replace(golden("workflow/road_SLOPE1.SF"), stamp, "\"D\",\"T\"");
  EXPECT_EQ(std::regex_replace(saved, stamp, "\"D\",\"T\""), model) << first_difference(model, saved);
  EXPECT_EQ(std::regex_replace(read_bytes(dir.path() / "DATA" / "BACKUP.FDT"), stamp, "\"D\",\"T\""), model);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "DATA" / "FSBAK.$$1"));

  // The hard copy of the results screen is one page.
  std::string pdf;
  for (const auto& e : std::filesystem::directory_iterator(dir.path() / "PRINTOUT"))
    if (e.path().extension() == ".pdf") pdf = e.path();
  ASSERT_FALSE(pdf.empty());
  if (have("pdfinfo")) {
    const std::string info = run_command("pdfinfo '" + pdf + "'").out;
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +1\n"))) << info;
  }
}

}  // namespace
}  // namespace kov::test
