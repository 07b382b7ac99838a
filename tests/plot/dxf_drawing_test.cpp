// DXF drawings: the body records, the fixed frame, and whole drawings through the
// conversion against golden drawings; every drawing is also kept for the independent
// reader (ezdxf_check.py).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/program_state.h"
#include "plot/cad_devices.h"
#include "plot/dxf_template.h"
#include "plot/dxf_writer.h"
#include "plot/plot.h"
#include "plot/plot_state.h"
#include "support/test_support.h"

namespace kov {
namespace {

using test::read_bytes;

// Splits on CR LF. Bytes after the last CR LF are dropped without a check.
std::vector<std::string> split_lines(const std::string& b) {
  std::vector<std::string> out;
  for (std::size_t at = 0, e; (e = b.find("\r\n", at)) != std::string::npos; at = e + 2)
    out.push_back(b.substr(at, e - at));
  return out;
}

class DxfDrawing : public ::testing::Test {
 protected:
  // Program state, plot state and the chosen font are reset before and after each test, so
  // defaults such as the file name "tempo-F" and the Mincho font apply.
  DxfDrawing() {
    reset_program_state();
    reset_plot_state();
    DxfFontFile.clear();
  }
  ~DxfDrawing() override {
    close_all_files();
    reset_program_state();
    reset_plot_state();
    DxfFontFile.clear();
  }
  // A DXF plot through the kit; `draw` may also write body records directly.
  void plot(const std::function<void()>& draw) {
    // The finished drawing holds the header, the converted entities and the closing lines, and the
    // body file is gone afterwards, as SmallPlot checks.
    P_OPEN("DXF");
    draw();
    P_CLOSE();
  }
  // With KOV_DXF_READER_DIR set, the drawing is kept there with the entities the reader
  // must find: one line each, "kind layer linetype [vertices or text]".
  void keep_for_reader(const std::string& drawing, const std::string& name,
                       const std::vector<std::string>& expect) {
    // Without the variable nothing is kept. With it, the folder is created if needed and an older
    // copy is overwritten.
    const char* dir = std::getenv("KOV_DXF_READER_DIR");
    if (!dir) return;
    std::filesystem::path d(dir);
    std::filesystem::create_directories(d);
    std::filesystem::copy_file(drawing, d / (name + ".dxf"),
                               std::filesystem::copy_options::overwrite_existing);
    // The expectations are written with CR LF line ends.
    test::write_bytes(d / (name + ".expect"), test::crlf(expect));
  }
  HeadlessWindow hw;
  test::TempDir dir;
};

// A box, a circle and a text, drawn with pen 1.
void small_plot() {
  // Pen 1 gives width 0.2. The box comes out as one polyline of five vertices, ending on its first
  // point.
  P_PEN(1);
  P_BOX(10, 10, 100, 60, 0, 7);
  P_CIRCLE(50, 35, 12.5f, 0, 360, 1, 2);
  P_KANJI(20, 70, 5, 3, 1, 4, "ABC斜面");
}

TEST_F(DxfDrawing, SmallPlotGivesTheGoldenDrawing) {
  CadTitle = "斜面安定", CadDate = "2024/05/01", CadAuthor = "KOV";
  plot(small_plot);
  EXPECT_EQ(CadFileName, "tempo-F");
  EXPECT_EQ(DxfFontFile, "MS Mincho.ttf");
  std::string expected = test::golden("plot/dxf/small_plot.dxf");
  std::string actual = read_bytes("tempo-F.dxf");
  EXPECT_EQ(actual, expected) << test::first_difference(expected, actual);
  // 1684 header lines, then 28 for the arc, 26 for the text, 42 for the five-vertex polyline (22
  // plus 4 per vertex) and 98 closing lines.
  EXPECT_EQ(split_lines(actual).size(), 1684u + 28 + 26 + 42 + 98);
  EXPECT_FALSE(path_exists(kDxfBodyFile));
  // The arc and the text are written as they come, but the box chain only when the body ends, so
  // it comes last.
  keep_for_reader("tempo-F.dxf", "small_plot",
                  {"ARC LAY00 DOT", "TEXT LAY08 - ABC斜面", "LWPOLYLINE LAY01 CONTINUOUS 5"});
}

TEST_F(DxfDrawing, EmptyPlotGivesHeaderAndClosingLinesOnly) {
  make_folder("out");
  // The folder is given with a backslash, yet the drawing is read from out/S1_cad_1.dxf.
  CadFolder = "out\\";
  CadFileName = "S1_cad_1";
  plot([] {});
  std::string expected = test::golden("plot/dxf/empty_plot.dxf");
  std::string actual = read_bytes("out/S1_cad_1.dxf");
  EXPECT_EQ(actual, expected) << test::first_difference(expected, actual);
  // With no entities there are only the header and the closing lines.
  EXPECT_EQ(split_lines(actual).size(), 1684u + 98);
  keep_for_reader("out/S1_cad_1.dxf", "empty_plot", {});
}

TEST_F(DxfDrawing, EveryDrawingStartsAtHandle100AndReplacesTheOldOne) {
  CadFileName = "twice";
  plot(small_plot);
  // The old file written between the plots must be replaced, not appended to.
  test::write_bytes("twice.dxf", "an old drawing\r\n");
  DxfFontFile = "MS Gothic.ttf";
  plot(small_plot);
  auto lines = split_lines(read_bytes("twice.dxf"));
  // Only the second drawing remains: 96 entity lines (28 + 26 + 42) that start again at handle
  // 100. The seed is 103, one past handles 100 to 102, and the font already chosen stays at index
  // 1381.
  ASSERT_EQ(lines.size(), 1684u + 96 + 98);
  EXPECT_EQ(lines[1684 + 3], "100");
  EXPECT_EQ(lines[495], "103");
  EXPECT_EQ(lines[1381], "MS Gothic.ttf");
  EXPECT_EQ(DxfFontFile, "MS Gothic.ttf");
}

// Line types 0 to 7, colours 2 to 9, pens 0 to 2, a chain past the point limit, vertical,
// zero-height and multi-line texts: the drawing must still read back.
TEST_F(DxfDrawing, EveryKindOfEntityReadsBack) {
  CadFileName = "kinds";
  const char* types[] = {"CONTINUOUS", "DOT", "DASHED1", "CENTER1", "PHANTOM1",
                         "DASHED2",    "DASHED3", "CONTINUOUS"};
  // Colours 4 to 7 go to LAY01 and all others to LAY00, as in the conversion test's colour table.
  auto layer = [](int colour) { return colour >= 4 && colour <= 7 ? "LAY01" : "LAY00"; };
  plot([] {
    for (int t = 0; t <= 7; ++t) {
      // Pens cycle through 0, 1 and 2, so widths differ across chains.
      CurrentPen = t % 3;
      DXF_LINE(t * 10.f, 0, t * 10.f + 5, 5, t, t + 2);
      DXF_LINE(t * 10.f + 5, 5, t * 10.f + 5, 20, t, t + 2);
      // t == 0 gives a full circle; every other t gives an arc ending at 45 times t degrees.
      DXF_CIRCLE(t * 10.f, 40, 3, 0, t == 0 ? 360 : 45.f * t, t, t + 2);
    }
    CurrentPen = 1;
    // 10001 one-unit lines: the first 10000 points fill one polyline, and the remaining three go
    // to another written at the end.
    for (int i = 0; i <= 10000; ++i) DXF_LINE(i, 100, i + 1.f, 100, 0, 7);
    DXF_CHAR(0, 60, 4, -2, 1, 7, "縦書き");
    DXF_CHAR(0, 70, 0, 2, 1, 7, "h0");
    DXF_CHAR(0, 80, 4, 2, 1, 7, "行1\r\n行2");
  });
  // An arc is written at once, a chain when the next line record breaks it.
  std::vector<std::string> expect;
  // Each arc comes right after the chain of t - 1, which the first line of t breaks because type
  // and colour both change. The chain for t = 7 (colour 9, type 7) is broken by the long chain and
  // comes out as LAY00 CONTINUOUS.
  for (int t = 0; t <= 7; ++t) {
    if (t > 0) expect.push_back(std::string("LWPOLYLINE ") + layer(t + 1) + " " + types[t - 1] + " 3");
    expect.push_back(std::string("ARC ") + layer(t + 2) + " " + types[t]);
  }
  expect.push_back("LWPOLYLINE LAY00 CONTINUOUS 3");
  expect.push_back("LWPOLYLINE LAY01 CONTINUOUS 10000");
  // Texts are written at once, between the full polyline and the rest of the long chain. The CR LF
  // inside the last text becomes two blanks.
  expect.push_back("TEXT LAY08 - 縦書き");
  expect.push_back("TEXT LAY08 - h0");
  expect.push_back("TEXT LAY08 - 行1  行2");
  expect.push_back("LWPOLYLINE LAY01 CONTINUOUS 3");
  auto lines = split_lines(read_bytes("kinds.dxf"));
  // CadTitle is empty here, so the trailer's title reads " TITLE  ()".
  EXPECT_EQ(lines.end()[-4], " TITLE  ()");
  keep_for_reader("kinds.dxf", "kinds", expect);
}

TEST_F(DxfDrawing, HandleSeedFollowsEntitiesPast7FFF) {
  CadFileName = "many";
  plot([] {
    // 32600 full circles, each written as one 28-line arc.
    for (int i = 0; i < 32600; ++i) DXF_CIRCLE(i % 200, i / 200, 0.4f, 0, 360, 0, 1);
  });
  auto lines = split_lines(read_bytes("many.dxf"));
  ASSERT_EQ(lines.size(), 1684u + 28 * 32600 + 98);
  EXPECT_EQ(lines[495], "8058");
  // The last arc's handle sits at offset 3 of its 28 lines: 8057, one below the seed.
  EXPECT_EQ(lines[lines.size() - 98 - 28 + 3], "8057");
  keep_for_reader("many.dxf", "many", std::vector<std::string>(32600, "ARC LAY00 CONTINUOUS"));
}

TEST_F(DxfDrawing, ConversionShowsItsNote) {
  // A one-record body is converted on its own by AUTOCAD_CHANGE, which writes its note in the
  // window.
  dxf_body_open();
  DXF_LINE(0, 0, 0, 0, 0, 0);
  dxf_body_end();
  AUTOCAD_CHANGE();
  EXPECT_EQ(hw.window().row_text(1, 1, 18), "  DXF CHANGE  >>> ");
  EXPECT_EQ(hw.window().cell(3, 1).fg, 6);
}

TEST_F(DxfDrawing, HeaderAloneReplacesTheFileWithTheFixedLines) {
  test::write_bytes("tempo-F.dxf", "an old drawing\r\nwith two lines\r\n");
  // The header writer resets the counter to 255 whatever it held, so entities start at 100.
  DxfHandleCounter = 77;
  AUTOCAD_DXF_HEADER();
  EXPECT_EQ(CadFileName, "tempo-F");
  EXPECT_EQ(DxfFontFile, "MS Mincho.ttf");
  EXPECT_EQ(DxfHandleCounter, 255);
  auto l = split_lines(read_bytes("tempo-F.dxf"));
  // The file is replaced, not appended to: it holds exactly the header lines, ends with ENTITIES
  // and has seed 100 at index 495.
  ASSERT_EQ(l.size(), 1684u);
  EXPECT_EQ(l[0], "  0");
  EXPECT_EQ(l[1], "SECTION");
  EXPECT_EQ(l[493], "$HANDSEED");
  EXPECT_EQ(l[495], "100");
  EXPECT_EQ(l[1381], "MS Mincho.ttf");
  EXPECT_EQ(l[1683], "ENTITIES");
}

TEST_F(DxfDrawing, EndAloneAppendsNinetyEightLinesWithTheTrailer) {
  CadFileName = "end";
  // Title, date, note and author land in the trailer in the order AUTHOR, TITLE, DATE, NOTE. The
  // CR LF in the author becomes two blanks.
  AUTOCAD_DXF_END("題名", "令和6年", "", "作者\r\n二行目");
  auto l = split_lines(read_bytes("end.dxf"));
  ASSERT_EQ(l.size(), 98u);
  EXPECT_EQ(l[0], "  0");
  EXPECT_EQ(l[1], "ENDSEC");
  EXPECT_EQ(l[65], "");
  EXPECT_EQ(l[88], "  0");
  EXPECT_EQ(l[89], "EOF");
  std::vector<std::string> trailer(l.begin() + 90, l.end());
  std::string rule(41, '-');
  EXPECT_EQ(trailer, (std::vector<std::string>{"", rule, rule, " AUTHOR (作者  二行目)",
                                               " TITLE  (題名)", " DATE   (令和6年)",
                                               " NOTE   ()", rule}));
}

TEST(DxfTemplate, FixedLinesPairUpAndHandlesStayBelow100) {
  // Header and closing lines together must form code/value pairs, each code three columns wide and
  // not blank.
  std::vector<std::string> all(kDxfHeaderLines, kDxfHeaderLines + kDxfHeaderLineCount);
  all.insert(all.end(), kDxfClosingLines, kDxfClosingLines + kDxfClosingLineCount);
  std::set<std::string> handles;
  for (std::size_t i = 0; i + 1 < all.size(); i += 2) {
    const std::string& code = all[i];
    ASSERT_EQ(code.size(), 3u) << "line " << i + 1;
    ASSERT_NE(code.find_first_not_of(' '), std::string::npos) << "line " << i + 1;
    // Values of code 105 and non-empty code 5 are template handles. Each must be unique and below
    // 0x100, so entity handles from 0x100 up never clash with them.
    bool handle = code == "105" || (code == "  5" && !all[i + 1].empty());
    if (!handle) continue;
    EXPECT_TRUE(handles.insert(all[i + 1]).second) << "handle " << all[i + 1] << " twice";
    EXPECT_LT(std::stoi(all[i + 1], nullptr, 16), 0x100) << all[i + 1];
  }
  // The template holds 44 such handles.
  EXPECT_EQ(handles.size(), 44u);
  // Lines that keep their trailing blanks, and the first element of PHANTOM1.
  for (int n : {916, 944, 972, 1000, 1036, 1072, 1116, 1160})
    EXPECT_EQ(std::string(kDxfHeaderLines[n - 1]).size(), 32u) << n;
  EXPECT_EQ(std::string(kDxfHeaderLines[1079]), "3.75");
  EXPECT_EQ(std::string(kDxfHeaderLines[895]), "\x8E\xC0\x90\xFC");
}

TEST_F(DxfDrawing, BodyRecordsAreFixedColumns) {
  // No P_OPEN here: the body file is written directly and read back.
  dxf_body_open();
  CurrentPen = 1;
  // DXF_LINE takes its pen from CurrentPen; circle and text records carry no pen.
  DXF_LINE(10, 20, 30.5f, 20, 0, 7);
  DXF_CIRCLE(105, 148.5f, 2.5f, 0, 360, 0, 7);
  DXF_CHAR(35, 200, 2.6f, 1.4f, 1, 7, "ABC");
  DXF_CHAR(-1, 0, 1, -1, 0, 12345, "");
  DXF_CHAR(0, 0, 1, 1, 1, 7, " 二\r\n行 ");
  CurrentPen = 2;
  DXF_LINE(0, 0, 0, 0, 0, 0);
  dxf_body_end();
  auto l = split_lines(read_bytes(kDxfBodyFile));
  // A record is a three-letter tag padded to five columns, real fields 15 wide in E format and
  // integers 5 wide. A text follows two blanks with its CR LF turned into two blanks, and
  // dxf_body_end adds the end record.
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
