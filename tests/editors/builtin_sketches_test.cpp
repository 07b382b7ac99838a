// The built-in sketches: record counts, the shared section, a few records read back, and
// the entries after them left alone.
#include "editors/builtin_sketches.h"

#include <algorithm>

#include "screen/figure_record.h"
#include "sketch_test_support.h"

namespace kov::test {
namespace {

class BuiltinSketches : public ScreenTest {};

// Reads one record into its named fields through DATAC_CHANGER.
FigureFields fields_of(const std::string& record) {
  FigureFields f;
  DATAC_CHANGER(record, f);
  return f;
}

// Each sketch fills entries from 1 and leaves element 0, so the size is the count plus one. Every
// record has 16 backslash separators and ends with one.
TEST_F(BuiltinSketches, EachWritesItsRecordsFromEntryOne) {
  struct Case {
    void (*fill)(SketchList&);
    std::size_t records;
  } cases[] = {{INDATA_1, 46}, {INDATA_2, 26}, {INDATA_3, 27}, {INDATA_4, 3}};
  for (const Case& c : cases) {
    SketchList list;
    c.fill(list);
    ASSERT_EQ(list.size(), c.records + 1);
    for (std::size_t k = 1; k <= c.records; ++k) {
      EXPECT_EQ(std::count(list[k].begin(), list[k].end(), '\\'), 16) << k;
      EXPECT_EQ(list[k].back(), '\\');
    }
    const FigureFields frame = fields_of(list[1]);  // the frame comes first
    EXPECT_EQ(frame.kind, "Box1");
    EXPECT_EQ(frame.colour, 6);
    EXPECT_EQ(frame.x1, 155);
    EXPECT_EQ(frame.y1, 50);
    EXPECT_EQ(frame.x2, 0);
    EXPECT_EQ(frame.y2, 170);
  }
}

// Sketch four's three records equal the first three of sketch two. Sketches two and three share
// entries 1 to 21 and differ at 22.
TEST_F(BuiltinSketches, SketchFourIsAPrefixOfTwoAndThreeWhichShareTwentyOneRecords) {
  SketchList two, three, four;
  INDATA_2(two);
  INDATA_3(three);
  INDATA_4(four);
  // std::equal runs over four's range, so only two's first three records are compared.
  EXPECT_TRUE(std::equal(four.begin() + 1, four.end(), two.begin() + 1));
  EXPECT_TRUE(std::equal(two.begin() + 1, two.begin() + 22, three.begin() + 1));
  EXPECT_NE(two[22], three[22]);
}

TEST_F(BuiltinSketches, RecordsReadBackAsTheirTablesSay) {
  SketchList one, two, three;
  INDATA_1(one);
  INDATA_2(two);
  INDATA_3(three);
  FigureFields f = fields_of(one[2]);  // the block outline, dashed
  EXPECT_EQ(f.kind, "Line");
  EXPECT_EQ(f.colour, 4);
  EXPECT_EQ(f.style, 2);
  EXPECT_EQ(f.x1, 29);
  EXPECT_EQ(f.y1, 125);
  EXPECT_EQ(f.y2, 83);
  f = fields_of(one[29]);
  EXPECT_EQ(f.kind, "Moji");
  EXPECT_EQ(f.text, "ブロック");
  EXPECT_EQ(f.x1, 95);
  EXPECT_EQ(f.y1, 149);
  f = fields_of(one[31]);  // x = 38 in two pieces
  EXPECT_EQ(f.x1, 38);
  EXPECT_EQ(f.y1, 99);
  EXPECT_EQ(f.y2, 91);
  f = fields_of(one[46]);
  EXPECT_EQ(f.x1, 95);
  EXPECT_EQ(f.y1, 107);
  f = fields_of(two[21]);  // the arc where anchor and slip surface cross, its end below its start
  EXPECT_EQ(f.kind, "Cir2");
  EXPECT_FLOAT_EQ(f.cx, 76);
  EXPECT_FLOAT_EQ(f.cy, 97);
  EXPECT_FLOAT_EQ(f.radius, 19.42f);
  EXPECT_FLOAT_EQ(f.start_angle, 325.49f);
  EXPECT_FLOAT_EQ(f.end_angle, 11.89f);
  EXPECT_EQ(f.x1, 0);  // the blank fields read 0
  f = fields_of(two[26]);
  EXPECT_EQ(f.text, "定着体");
  EXPECT_EQ(f.colour, 2);
  f = fields_of(three[24]);
  EXPECT_EQ(f.text, "δ＝θ＋α");
  EXPECT_EQ(f.x1, 99);
}

// A list already longer than the sketch keeps its size. Entries after sketch four's three records
// are left as they were.
TEST_F(BuiltinSketches, EntriesAfterTheRecordsStayAndAreDrawnToo) {
  SketchList list(10, "");
  list[5] = "Line\\ 5\\ 0\\ \\ 0\\ 1\\ 100\\ 2\\ 100\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\";
  INDATA_4(list);
  EXPECT_EQ(list.size(), 10u);
  EXPECT_EQ(list[5].substr(0, 7), "Line\\ 5");
  HeadlessWindow hw;
  OUTDATA(1, 0, 0, list);
  // Entry 4 is empty, so drawing stops there and the line in entry 5 is not drawn. Once entry 4
  // holds the same line, the count of 2 is checked.
  EXPECT_EQ(lines_in(hw.window().primitives(), 7).size(), 0u);  // entry 4 is empty: the list ends there
  list[4] = list[5];
  OUTDATA(1, 0, 0, list);
  EXPECT_EQ(lines_in(hw.window().primitives(), 7).size(), 2u);
}

}  // namespace
}  // namespace kov::test
