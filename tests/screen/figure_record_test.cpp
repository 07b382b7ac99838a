// Figure record splitter.
#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "screen/figure_record.h"

using namespace kov;

namespace {

// kind and cx are given stale values first, so the tests can see that even a malformed record
// overwrites them.
FigureFields split(const std::string& record) {
  FigureFields f;
  f.kind = "stale";
  f.cx = 99;
  DATAC_CHANGER(record, f);
  return f;
}

// The numeric fields in record order, from the fifth field to the sixteenth.
std::vector<float> numbers(const FigureFields& f) {
  return {f.value, f.x1, f.y1, f.x2, f.y2, f.unused10, f.unused11, f.cx, f.cy, f.radius, f.start_angle, f.end_angle};
}

}  // namespace

TEST(FigureRecord, LineRecord) {
  // Fields are separated by backslashes, and the fourth, the text field, is empty here.
  auto f = split("Line\\ 4\\ 2\\ \\ 0\\ 29\\ 125\\ 29\\ 83\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\");
  EXPECT_EQ(f.kind, "Line");
  EXPECT_EQ(f.colour, 4);
  EXPECT_EQ(f.style, 2);
  EXPECT_EQ(f.text, "");
  EXPECT_EQ(numbers(f), (std::vector<float>{0, 29, 125, 29, 83, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(FigureRecord, TextAndCircleRecords) {
  auto m = split("Moji\\ 3\\ 1\\アンカー\\ 0\\ 112\\ 74\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\");
  EXPECT_EQ(m.kind, "Moji");
  EXPECT_EQ(cp932_to_utf8_lossy(m.text), cp932_to_utf8_lossy("アンカー"));
  EXPECT_EQ(m.x1, 112);
  EXPECT_EQ(m.y1, 74);
  // Leading blanks of the text field are dropped.
  auto t = split("Moji\\ 3\\ 1\\  すべり面\\ 0\\ 1\\ 2\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\");
  EXPECT_EQ(cp932_to_utf8_lossy(t.text), cp932_to_utf8_lossy("すべり面"));

  // Empty numeric fields read as 0.
  auto c = split("Cir2\\ 7\\ 0\\ \\ \\ \\ \\ \\ \\ \\ \\ 10.00\\ 70.00\\ 28.64\\ 0\\ 20.00\\");
  EXPECT_EQ(c.kind, "Cir2");
  EXPECT_EQ(c.colour, 7);
  EXPECT_EQ(numbers(c), (std::vector<float>{0, 0, 0, 0, 0, 0, 0, 10, 70, 28.64f, 0, 20}));
}

TEST(FigureRecord, NumberRules) {
  // 2.5 rounds to 2 and 3.5 to 4. "12abc" reads as 12 and "3 4" as 3. "&H10" is hexadecimal for
  // 16, "-1E2" is -100 and ".5" is 0.5.
  auto f = split("Num\\ 2.5\\ 3.5\\x\\ 12abc\\ 3 4\\&H10\\-1E2\\.5\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 7\\");
  EXPECT_EQ(f.colour, 2);  // ties to even
  EXPECT_EQ(f.style, 4);
  EXPECT_EQ(f.value, 12);
  EXPECT_EQ(f.x1, 3);
  EXPECT_EQ(f.y1, 16);
  EXPECT_EQ(f.x2, -100);
  EXPECT_EQ(f.y2, 0.5f);
  EXPECT_EQ(f.end_angle, 7);
  // Integer fields are clamped to the 16-bit range.
  auto big = split("Num\\ 99999\\ -99999\\ \\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 1\\");
  EXPECT_EQ(big.colour, 32767);  // clamped, no overflow
  EXPECT_EQ(big.style, -32768);
}

// Fields after the sixteenth, and a byte after the last backslash, change none of the results.
TEST(FigureRecord, ExtraFieldsAndTrailingByteAreIgnored) {
  const std::string base = "Box1\\ 1\\ 0\\ \\ 0\\ 1\\ 2\\ 3\\ 4\\ 5\\ 6\\ 7\\ 8\\ 9\\ 10\\ 11\\";
  auto plain = split(base);
  EXPECT_EQ(numbers(plain), (std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(numbers(split(base + " 12\\ 13\\ 14\\ 15\\")), numbers(plain));
  EXPECT_EQ(numbers(split(base + "9")), numbers(plain));
}

TEST(FigureRecord, SecondByte5CSplits) {
  // In CP932 the second byte of 表 is 0x5C, the same as the separator, so the splitter cuts the
  // character in half.
  auto f = split("Moji\\ 3\\ 1\\表\\ 0\\ 1\\ 2\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\");
  EXPECT_EQ(f.text, "\x95");  // cut at the second byte; the later fields move by one
  EXPECT_EQ(f.value, 0);
  EXPECT_EQ(f.x1, 0);
  EXPECT_EQ(f.y1, 1);
}

TEST(FigureRecord, MalformedRecordsEnd) {
  // Every one of these inputs still overwrites kind and resets cx to 0. The fields that a short
  // record does hold are kept, for example kind "abc" and colour 4.
  for (const std::string& r : {std::string(), std::string("abc"), std::string("\\"), std::string(40, '\\'),
                              std::string("Line\\ 4\\"), std::string("Line\\ 4\\ 2\\\\\\\\")}) {
    auto f = split(r);
    EXPECT_NE(f.kind, "stale");
    EXPECT_EQ(f.cx, 0);
  }
  EXPECT_EQ(split("abc").kind, "abc");
  EXPECT_EQ(split("Line\\ 4").colour, 4);
}
