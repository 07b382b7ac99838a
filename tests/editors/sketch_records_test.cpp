// Sketch records: the preview-file writer (mapping, one-sided clipping, record bytes), the
// renderer's kinds and the reader of sketch files.
#include "editors/sketch_records.h"

#include <cmath>
#include <filesystem>

#include "platform/program_state.h"
#include "sketch_test_support.h"

namespace kov::test {
namespace {

class SketchRecords : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    CoverArea = 1;
  }
  TempDir dir;
};

const DataWindow kWindow{0, 100, 0, 50};

std::string record(const std::string& x1, const std::string& y1, const std::string& x2, const std::string& y2,
                   const std::string& head = "Line\\ 6\\ 1\\ \\ 0\\") {
  return head + " " + x1 + "\\ " + y1 + "\\ " + x2 + "\\ " + y2 + "\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\";
}

TEST_F(SketchRecords, TheWindowMapsOntoThePreviewWindowWithOneScale) {
  // Small layout: 160 / 100 against 100 / 50, so 1.6; large: 180 / 100 against 120 / 50, so 1.8.
  Points pts{{10, 20}, {20, 20}};
  XYDATA("A.GR", 6, "1", pts.x, pts.y, pts.n(), kWindow);
  EXPECT_EQ(read_bytes("A.GR"), crlf({record("16", "117", "32", "117")}));
  CoverArea = 2;
  XYDATA("A.GR", 6, "1", pts.x, pts.y, pts.n(), kWindow);
  EXPECT_EQ(read_bytes("A.GR"), crlf({record("38", "96", "56", "96")}));
}

TEST_F(SketchRecords, SegmentsAreKeptByTheOneSidedTest) {
  // The window maps to x 0..160, y 85..185; the data top lies at y = 62.5 m.
  struct Case {
    float x1, y1, x2, y2;
    bool kept;
    const char* why;
  } cases[] = {
      {10, 10, 20, 20, true, "wholly inside"},
      {90, 10, 110, 10, false, "second end right of the window"},
      {-5, 10, 20, 10, false, "first end left of the window"},
      {10, 70, 20, 20, true, "first end above the top: tested against the bottom only"},
      {10, 10, 20, -10, true, "second end below the bottom: tested against the top only"},
      {10, 10, 20, 70, false, "second end above the top"},
      {10, -10, 20, 10, false, "first end below the bottom"},
      {10, 10, 20, INFINITY, false, "a point without a finite value"},
  };
  for (const Case& c : cases) {
    Points pts{{c.x1, c.y1}, {c.x2, c.y2}};
    XYDATA("A.GR", 6, "1", pts.x, pts.y, pts.n(), kWindow);
    EXPECT_EQ(read_bytes("A.GR").empty(), !c.kept) << c.why;
  }
}

TEST_F(SketchRecords, NoSegmentWritesAnEmptyFileThatDrawsNothing) {
  write_bytes("A.GR", "old contents\r\n");
  for (int n : {0, 1}) {
    Points pts{{10, 10}, {20, 20}};
    XYDATA("A.GR", 3, "0", pts.x, pts.y, n, kWindow);
    EXPECT_EQ(read_bytes("A.GR"), "") << n;
  }
  HeadlessWindow hw;
  SketchList list;
  read_sketch_file("A.GR", list);
  EXPECT_EQ(list.size(), 1u);
  OUTDATA(1, 0, 0, list);
  EXPECT_TRUE(hw.window().primitives().empty());
}

TEST_F(SketchRecords, AWindowWithoutExtentIsWidenedAndTheCountHeldToThePoints) {
  Points pts{{10, 10}, {20, 20}};
  XYDATA("B.GR", 6, "1", pts.x, pts.y, pts.n(), kWindow);
  // No width, or a maximum below the minimum: widened to 100 m, as the window 0..100.
  XYDATA("A.GR", 6, "1", pts.x, pts.y, pts.n(), {0, 0, 0, 50});
  EXPECT_EQ(read_bytes("A.GR"), read_bytes("B.GR"));
  XYDATA("A.GR", 6, "1", pts.x, pts.y, pts.n(), {0, -20, 0, 50});
  EXPECT_EQ(read_bytes("A.GR"), read_bytes("B.GR"));
  // No height at all: the scale comes from the width alone.
  SectionView v = section_view({0, 100, 5, 5});
  EXPECT_FLOAT_EQ(v.k, 1.0f);  // 160 / 100 against 100 / 100
  EXPECT_EQ(v.window.ymax, 105);
  // A count beyond the arrays reads no further than they go.
  XYDATA("A.GR", 6, "1", pts.x, pts.y, 600, kWindow);
  EXPECT_EQ(read_bytes("A.GR"), read_bytes("B.GR"));
}

TEST_F(SketchRecords, AFileThatCannotBeWrittenGivesAMessageNotAnEnd) {
  RecordingWindow rw({"RET"});
  Points pts{{10, 10}, {20, 20}};
  EXPECT_NO_THROW(XYDATA("NOFOLDER\\WATER.GR", 3, "1", pts.x, pts.y, pts.n(), kWindow));
  ASSERT_EQ(rw.waits().size(), 1u);  // the message waited for its key
  EXPECT_NE(rw.waits()[0].text(0, 1, 128).find(utf("を書き込めません")), std::string::npos);
  EXPECT_EQ(row_utf8(rw.window(), 1).find(utf("を書き込めません")), std::string::npos);  // and is gone after it
  EXPECT_FALSE(std::filesystem::exists("NOFOLDER"));
}

TEST_F(SketchRecords, TheRendererDrawsEachKindThroughThePlottingKit) {
  HeadlessWindow hw;
  PlotDevice = "CONS:";
  OUTDATA(1, 0, 0,
          sketch({record("10", "100", "20", "100", "Line\\ 7\\ 0\\ \\ 0\\"),
                  record("10", "100", "20", "100", "  Line  \\ 1\\ 2\\ \\ 0\\"),
                  record("10", "100", "20", "100", "line\\ 1\\ 0\\ \\ 0\\"),
                  record("10", "100", "20", "110", "Box1\\ 6\\ 0\\ \\ 0\\"),
                  "Cir1\\ 1\\ 0\\ \\ \\ \\ \\ \\ \\ \\ \\ 10\\ 100\\ 4\\ \\ \\",
                  "Cir2\\ 4\\ 0\\ \\ \\ \\ \\ \\ \\ \\ \\ 10\\ 100\\ 4\\ 325.49\\ 11.89\\",
                  "Moji\\ 7\\ 0\\地盤\\ 0\\ 10\\ 100\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\",
                  "Line\\ 7\\ 0\\ \\ 0\\ 10\\ 100\\ 20\\ 100\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\"}));  // 15 separators
  EXPECT_EQ(PlotDevice, "");
  const auto p = since_cover(hw.window());
  // Lines in the plot kit's screen colour: 7 -> 15, 1 -> 3, 6 -> 13; line type 2 dashed.
  EXPECT_EQ(count_line(p, 65, 260, 90, 260, 15), 1);
  auto dashed = lines_in(p, 3);
  ASSERT_EQ(dashed.size(), 1u);  // the padded kind draws, the lower-case one does not
  EXPECT_EQ(dashed[0].style, 1);
  EXPECT_EQ(lines_in(p, 13).size(), 4u);  // the box's sides
  EXPECT_EQ(count_line(p, 65, 235, 90, 235, 13), 1);
  // Circles about (65, 260) with 10 pixels; the arc keeps its angles, the end below the start.
  int circles = 0, arcs = 0;
  for (const auto& q : p) {
    if (q.kind == Primitive::Kind::Circle && q.x1 == 65 && q.y1 == 260 && q.radius == 10 && q.color == 3) ++circles;
    if (q.kind == Primitive::Kind::Arc && q.x1 == 65 && q.y1 == 260 && q.color == 5) {
      ++arcs;
      EXPECT_NEAR(q.start_deg, 325.49, 1e-3);
      EXPECT_NEAR(q.end_deg, 11.89, 1e-3);
    }
  }
  EXPECT_EQ(circles, 1);
  EXPECT_EQ(arcs, 1);
  // "Moji": the text in screen colour 7 itself, 7 pixels above the point.
  EXPECT_TRUE(has_text(hw.window(), 65, 253, "地盤", 7));
  EXPECT_EQ(hw.window().text_color(), 7);
}

TEST_F(SketchRecords, ScaleOffsetsMarksNumbersAndTheFirstEmptyEntry) {
  HeadlessWindow hw;
  auto mark = [](int type) {
    return "Mk-" + std::to_string(type) + "\\ 1\\ 0\\ \\ 0\\ 10\\ 100\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\";
  };
  OUTDATA(2, 5, 3,
          sketch({record("10", "100", "20", "100", "Line\\ 7\\ 0\\ \\ 0\\"), mark(1), mark(2), mark(3), mark(4),
                  "Num\\ 2\\ 0\\ABC\\ 12.5\\ 10\\ 100\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\", "",
                  record("10", "100", "20", "100", "Line\\ 4\\ 0\\ \\ 0\\")}));
  const auto p = since_cover(hw.window());
  // (10, 100) to (20, 100) at scale 2 with offsets 5 and 3: (25, 203) to (45, 203) mm.
  EXPECT_EQ(count_line(p, 102, 2, 152, 2, 15), 1);
  // Marks from their segments: a square, a triangle, a cross and a star.
  EXPECT_EQ(lines_in(p, 3).size(), 4u + 3u + 2u + 10u);
  EXPECT_GT(lines_in(p, 9).size(), 0u);  // the number's strokes
  EXPECT_TRUE(lines_in(p, 5).empty());   // after the empty entry nothing is drawn
}

TEST_F(SketchRecords, AReaderTakesEveryLineOfALongFile) {
  std::vector<std::string> lines(2500, record("10", "100", "20", "100"));
  write_lines("SLIP_1.GR", lines);
  SketchList list;
  read_sketch_file("SLIP_1.GR", list);
  ASSERT_EQ(list.size(), 2501u);
  EXPECT_EQ(list[2500], lines.back());
  HeadlessWindow hw;
  OUTDATA(1, 0, 0, list);
  EXPECT_EQ(lines_in(since_cover(hw.window()), 13).size(), 2500u);
  // A file that is not there leaves an empty list.
  read_sketch_file("MISSING.GR", list);
  EXPECT_EQ(list.size(), 1u);
}

}  // namespace
}  // namespace kov::test
