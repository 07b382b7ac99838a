// The DXF frame on its own (header writer, end writer, the template's fixed lines) and the
// body records of the DXF device.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/program_state.h"
#include "plot/cad_devices.h"
#include "plot/dxf_template.h"
#include "plot/dxf_writer.h"
#include "plot/plot_state.h"
#include "support/test_support.h"

namespace kov {
namespace {

using test::read_bytes;

// Splits on CR LF. Bytes after the last CR LF are dropped.
std::vector<std::string> split_lines(const std::string& b) {
  std::vector<std::string> out;
  for (std::size_t at = 0, e; (e = b.find("\r\n", at)) != std::string::npos; at = e + 2)
    out.push_back(b.substr(at, e - at));
  return out;
}

class DxfFrame : public ::testing::Test {
 protected:
  // State is reset on both sides of each test, so writer defaults such as "tempo-F" and the Mincho
  // font show.
  DxfFrame() {
    reset_program_state();
    reset_plot_state();
    DxfFontFile.clear();
  }
  ~DxfFrame() override {
    close_all_files();
    reset_program_state();
    reset_plot_state();
    DxfFontFile.clear();
  }
  test::TempDir dir;
};

TEST_F(DxfFrame, HeaderAloneReplacesTheFileWithTheFixedLines) {
  test::write_bytes("tempo-F.dxf", "an old drawing\r\nwith two lines\r\n");
  // The header writer resets any counter value to 255, so entities begin at handle 100.
  DxfHandleCounter = 77;
  AUTOCAD_DXF_HEADER();
  EXPECT_EQ(CadFileName, "tempo-F");
  EXPECT_EQ(DxfFontFile, "MS Mincho.ttf");
  EXPECT_EQ(DxfHandleCounter, 255);
  auto l = split_lines(read_bytes("tempo-F.dxf"));
  // The old two-line file is replaced by exactly the header lines, with the seed at index 495.
  ASSERT_EQ(l.size(), 1684u);
  EXPECT_EQ(l[0], "  0");
  EXPECT_EQ(l[1], "SECTION");
  EXPECT_EQ(l[493], "$HANDSEED");
  EXPECT_EQ(l[495], "100");
  EXPECT_EQ(l[1381], "MS Mincho.ttf");
  EXPECT_EQ(l[1683], "ENTITIES");
}

TEST_F(DxfFrame, EndAloneAppendsNinetyEightLinesWithTheTrailer) {
  CadFileName = "end";
  // The four texts land in the trailer as TITLE, DATE, NOTE and AUTHOR; the CR LF in the author
  // becomes two blanks.
  AUTOCAD_DXF_END("題名", "令和6年", "", "作者\r\n二行目");
  auto l = split_lines(read_bytes("end.dxf"));
  ASSERT_EQ(l.size(), 98u);
  EXPECT_EQ(l[0], "  0");
  EXPECT_EQ(l[1], "ENDSEC");
  EXPECT_EQ(l[65], "");
  EXPECT_EQ(l[88], "  0");
  EXPECT_EQ(l[89], "EOF");
  // After EOF comes the trailer: a blank line, two rules of 41 dashes, the four fields and a
  // closing rule.
  std::vector<std::string> trailer(l.begin() + 90, l.end());
  std::string rule(41, '-');
  EXPECT_EQ(trailer, (std::vector<std::string>{"", rule, rule, " AUTHOR (作者  二行目)",
                                               " TITLE  (題名)", " DATE   (令和6年)",
                                               " NOTE   ()", rule}));
}

TEST(DxfTemplate, FixedLinesPairUpAndHandlesStayBelow100) {
  // Header and closing lines must form code/value pairs whose codes are three columns wide and not
  // blank.
  std::vector<std::string> all(kDxfHeaderLines, kDxfHeaderLines + kDxfHeaderLineCount);
  all.insert(all.end(), kDxfClosingLines, kDxfClosingLines + kDxfClosingLineCount);
  std::set<std::string> handles;
  for (std::size_t i = 0; i + 1 < all.size(); i += 2) {
    const std::string& code = all[i];
    ASSERT_EQ(code.size(), 3u) << "line " << i + 1;
    ASSERT_NE(code.find_first_not_of(' '), std::string::npos) << "line " << i + 1;
    // Code 105 and non-empty code 5 values are template handles. Each is unique and below 0x100,
    // where entity handles begin.
    bool handle = code == "105" || (code == "  5" && !all[i + 1].empty());
    if (!handle) continue;
    EXPECT_TRUE(handles.insert(all[i + 1]).second) << "handle " << all[i + 1] << " twice";
    EXPECT_LT(std::stoi(all[i + 1], nullptr, 16), 0x100) << all[i + 1];
  }
  EXPECT_EQ(handles.size(), 44u);
  // Lines that keep their trailing blanks, and the first element of PHANTOM1.
  for (int n : {916, 944, 972, 1000, 1036, 1072, 1116, 1160})
    EXPECT_EQ(std::string(kDxfHeaderLines[n - 1]).size(), 32u) << n;
  EXPECT_EQ(std::string(kDxfHeaderLines[1079]), "3.75");
  EXPECT_EQ(std::string(kDxfHeaderLines[895]), "\x8E\xC0\x90\xFC");
}

TEST_F(DxfFrame, BodyRecordsAreFixedColumns) {
  dxf_body_open();
  CurrentPen = 1;
  // The line takes pen 1 from CurrentPen; circle and text records have no pen field.
  DXF_LINE(10, 20, 30.5f, 20, 0, 7);
  DXF_CIRCLE(105, 148.5f, 2.5f, 0, 360, 0, 7);
  DXF_CHAR(35, 200, 2.6f, 1.4f, 1, 7, "ABC");
  DXF_CHAR(-1, 0, 1, -1, 0, 12345, "");
  DXF_CHAR(0, 0, 1, 1, 1, 7, " 二\r\n行 ");
  CurrentPen = 2;
  // The pen set just before shows in the last field of this record.
  DXF_LINE(0, 0, 0, 0, 0, 0);
  dxf_body_end();
  auto l = split_lines(read_bytes(kDxfBodyFile));
  // Tags are padded to five columns, reals are 15 wide in E format and integers 5 wide. A text's
  // CR LF becomes two blanks, and the last line is the end record.
  std::vector<std::string> expected = {
      "lin     1.000000E+01   2.000000E+01   3.050000E+01   2.000000E+01   0.000000E+00    0    7    1",
      "cir     1.050000E+02   1.485000E+02   2.500000E+00   0.000000E+00   3.600000E+02    0    7",
      "chr     3.500000E+01   2.000000E+02   2.600000E+00   1.400000E+00   0.000000E+00    1    7  ABC",
      // A colour that does not fit the field is held at its end, so the columns stay.
      "chr    -1.000000E+00   0.000000E+00   1.000000E+00  -1.000000E+00   0.000000E+00    0 9999  ",
      "chr     0.000000E+00   0.000000E+00   1.000000E+00   1.000000E+00   0.000000E+00    1    7   二  行 ",
      "lin     0.000000E+00   0.000000E+00   0.000000E+00   0.000000E+00   0.000000E+00    0    0    2",
      "END ***** "};
  EXPECT_EQ(l, expected);
}

}  // namespace
}  // namespace kov
