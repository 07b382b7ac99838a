// The DXF font choice form: preselection, the keys that end it, and the font returned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/headless/headless.h"
#include "platform/program_state.h"
#include "plot/dxf_writer.h"

namespace kov {
namespace {

TEST(DxfFontSelect, PreselectsAndReturnsTheChosenFont) {
  struct Case {
    const char* font;
    std::vector<std::string> keys;
    const char* result;
  } cases[] = {
      {"MS Gothic.ttf", {"ESC"}, "MS Gothic.ttf"},
      {"MS Mincho.ttf", {"ESC"}, "MS Mincho.ttf"},
      {"TXT", {"ESC"}, "TXT"},
      {"", {"ESC"}, "TXT"},
      {"ms mincho.ttf", {"ESC"}, "TXT"},
      {"MS Mincho.ttf ", {"ESC"}, "TXT"},
      {"MS Mincho.ttf", {"RIGHT", "F12"}, "TXT"},
      {"MS Mincho.ttf", {"LEFT", "LEFT", "RET", "UP", "F1"}, "TXT"},
      {"TXT", {"RIGHT", "F2"}, "MS Gothic.ttf"},
      // F3 to F10 leave the form running.
      {"MS Gothic.ttf", {"F3", "F10", "RIGHT", "ESC"}, "MS Mincho.ttf"},
  };
  for (const Case& c : cases) {
    CoverArea = 1;
    HeadlessWindow hw(c.keys);
    std::string font = c.font;
    DXF_FONTSELECT(font);
    EXPECT_EQ(font, c.result) << c.font << " " << c.keys.front();
    EXPECT_EQ(hw.backend().script_left(), 0u);
  }
  CoverArea = 0;
}

TEST(DxfFontSelect, ShowsTitleChoiceAndCurrentFont) {
  CoverArea = 1;
  HeadlessWindow hw({"F11"});  // ends the form and prints the window as it stands
  std::string font = "MS Mincho.ttf";
  DXF_FONTSELECT(font);
  ASSERT_EQ(hw.backend().hard_copies.size(), 1u);
  std::string screen;
  for (const std::string& row : hw.backend().hard_copies[0].rows) screen += row + "\n";
  // Literals are cp932, like the grid.
  EXPECT_NE(screen.find("【  DXF Font  】"), std::string::npos) << cp932_to_utf8_lossy(screen);
  EXPECT_NE(screen.find("ＤＸＦフォントの選定"), std::string::npos);
  EXPECT_NE(screen.find(" ゴチック   明朝   ベクター "), std::string::npos);
  EXPECT_NE(screen.find(" NOW <MS Mincho.ttf>"), std::string::npos);
  EXPECT_NE(screen.find("<MorvelWorks Only>"), std::string::npos);
  EXPECT_EQ(font, "MS Mincho.ttf");
  EXPECT_EQ(hw.window().row_text(1).find_first_not_of(' '), std::string::npos);  // cleared after
  CoverArea = 0;
}

}  // namespace
}  // namespace kov
