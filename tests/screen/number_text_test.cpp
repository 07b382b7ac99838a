// Number text, pictures, printed lines, VAL and the integer conversions. Every expected
// text is worked out by hand from the decimal expansion of the value.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/cp932.h"
#include "platform/errors.h"
#include "screen/number_text.h"
#include "support/test_support.h"

using namespace kov;
using kov::test::error_number;

namespace {

// Converts CP932 bytes to UTF-8, so failing comparisons of double-byte text print readably.
std::string utf(const std::string& s) { return cp932_to_utf8_lossy(s); }

}  // namespace

// Non-negative values get a leading blank, and there is no 0 before the point. A value is shown
// plainly while it fits six significant digits, otherwise as E with a signed two-digit exponent:
// 1234567 has seven digits, so it becomes 1.23457E+06.
TEST(NumberText, SinglePrecision) {
  struct {
    float v;
    const char* text;
  } cases[] = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {1.5f, " 1.5"},
      {-1.5f, "-1.5"},
      {0.5f, " .5"},
      {-0.5f, "-.5"},
      {-0.05f, "-.05"},
      {100.0f, " 100"},
      {123456.0f, " 123456"},
      {999999.0f, " 999999"},
      {1000000.0f, " 1E+06"},
      {1500000.0f, " 1.5E+06"},
      {1234567.0f, " 1.23457E+06"},
      {1234565.0f, " 1.23457E+06"},  // exact tie: half up, not to even
      {999999.5f, " 1E+06"},         // the carry moves into the exponent form
      {0.0000125f, " 1.25E-05"},
      {0.000125f, " .000125"},       // six digits after the point: still plain
      {0.0001234567f, " 1.23457E-04"},
      {2.5e-7f, " 2.5E-07"},
      {1.0f / 3.0f, " .333333"},
      {2.0f / 3.0f, " .666667"},
      {12345.6f, " 12345.6"},        // 12345.599609375
      {0.1f, " .1"},
      {1.05f, " 1.05"},              // 1.0499999523...
      {1e-10f, " 1E-10"},
      {3.4e38f, " 3.4E+38"},
  };
  // Each failing case prints the value it used.
  for (auto& c : cases) EXPECT_EQ(number_text(c.v), c.text) << c.v;
  // The trimmed form is the same text without the leading blank kept for non-negative values.
  EXPECT_EQ(trimmed_number_text(1234567.0f), "1.23457E+06");
  EXPECT_EQ(trimmed_number_text(-0.5f), "-.5");
  EXPECT_EQ(trimmed_number_text(0.0f), "0");
}

// Double precision keeps 15 significant digits and uses D with a three-digit exponent. 1e15 needs
// 16 digits, so it switches to D+015.
TEST(NumberText, DoublePrecisionAndIntegers) {
  struct {
    double v;
    const char* text;
  } cases[] = {
      {1.0 / 3.0, " .333333333333333"},
      {0.1 + 0.2, " .3"},  // .30000000000000004 to 15 digits
      {0.1, " .1"},
      {-2.5, "-2.5"},
      {123456789012345.0, " 123456789012345"},
      {1e15, " 1D+015"},
      {1.25e-5, " .0000125"},
      {1e-20, " 1D-020"},
      {1e100, " 1D+100"},
      {-1.5e-300, "-1.5D-300"},
  };
  for (auto& c : cases) EXPECT_EQ(number_text_d(c.v), c.text) << c.v;
  EXPECT_EQ(trimmed_number_text_d(1.0 / 3.0), ".333333333333333");
  EXPECT_EQ(number_text(32767), " 32767");
  EXPECT_EQ(number_text(-32768), "-32768");
  EXPECT_EQ(number_text(0), " 0");
  EXPECT_EQ(trimmed_number_text(-7), "-7");
  // The printed form adds one trailing blank after the number text.
  EXPECT_EQ(printed_number_text(1.5f), " 1.5 ");
  EXPECT_EQ(printed_number_text(-2), "-2 ");
}

TEST(NumberText, RecordLinesAndPrintedLines) {
  EXPECT_EQ(record_line({1.5f, -2, "AB"}), "1.5,-2,\"AB\"");
  EXPECT_EQ(record_line({"a\"b", 0.0f, RecordItem::d(0.5)}), "\"a\"b\",0,.5");  // inner quote not doubled
  PrintedLine line;
  // Zones are 14 columns wide. "A 1.5 -2 " is nine bytes long, so zone() adds five blanks and "B"
  // lands in column 15.
  line.text("A").number(1.5f).number(-2).zone().text("B");
  EXPECT_EQ(line.str(), "A 1.5 -2      B");
  PrintedLine full;
  full.text("12345678901234").zone().text("x");  // at a zone boundary: a whole zone of blanks
  EXPECT_EQ(full.str(), "12345678901234" + std::string(14, ' ') + "x");
}

// "#" marks digit positions and "," groups thousands. A leading or trailing "+" or "-" places the
// sign, "**" fills with stars and "^^^^" gives the exponent. A value that does not fit gets "%"
// followed by its number text, and other characters are copied as they are.
TEST(Picture, NumberFields) {
  struct {
    const char* picture;
    float v;
    const char* text;
  } cases[] = {
      {"##.##", 1.5f, " 1.50"},
      {"##.##", -1.5f, "-1.50"},
      {"##.##", 123.456f, "% 123.456"},
      {"##.##", -0.5f, "-0.50"},
      {"####", 2.5f, "   3"},
      {"####", 3.5f, "   4"},
      {"####", -2.5f, "  -3"},
      {"####", 0.5f, "   1"},
      {"###", 0.4f, "  0"},
      {"##", 99.5f, "% 99.5"},  // rounds to 100
      {"#.#", 0.25f, "0.3"},    // exact tie, half up
      {"#.##", 1.005f, "1.00"}, // 1.00499999523... is below the tie
      {"#.##", -0.5f, "-.50"},  // no room for the 0
      {"#.##", 0.5f, "0.50"},
      {".##", 0.5f, ".50"},
      {"###.", 12.0f, " 12."},
      {"#####.###", -9999.0f, "-9999.000"},
      {" #####.###", -9999.0f, " -9999.000"},
      {"#####.###", 12.3456f, "   12.346"},
      {"#####.###", -99999.0f, "%-99999"},
      {"#####.###", 123456.0f, "% 123456"},
      {"#,###.##", 1234.5f, "1,234.50"},
      {"#,###.##", 999.999f, "1,000.00"},
      {"#,###.##", 12345.6f, "% 12345.6"},
      {"+##.##", 1.5f, " +1.50"},
      {"+##.##", -1.5f, " -1.50"},
      {"##.##-", -1.5f, " 1.50-"},
      {"##.##-", 1.5f, " 1.50 "},
      {"##.##+", -1.5f, " 1.50-"},
      {"##.##+", 1.5f, " 1.50+"},
      {"**##.##", 1.5f, "***1.50"},
      {"**##.##", -1.5f, "**-1.50"},
      {"###.#m", 12.5f, " 12.5m"},
      {"#########.## +", 12.5f, "       12.50 +"},
      {"(μ=###%)", 50.0f, "(μ= 50%)"},
      {"##-層", 3.0f, " 3 層"},
      {"##-層", -3.0f, " 3-層"},
      {"ファイル(##)：", 3.0f, "ファイル( 3)："},
      {"  ##.######^^^^", 12.5f, "   1.250000E+01"},
      {"##.##^^^^", -0.00125f, "-1.25E-03"},
      {"#.##^^^^", 12.5f, " .13E+02"},
      {"##.##^^^^", 0.0f, " 0.00E+00"},
  };
  // Both sides are compared as UTF-8, so pictures with double-byte literals print readably when a
  // case fails.
  for (auto& c : cases) EXPECT_EQ(utf(format_picture(c.picture, c.v)), utf(c.text)) << utf(c.picture) << " " << c.v;
  EXPECT_EQ(format_picture("##,###,###", 1234567), " 1,234,567");
  EXPECT_EQ(format_picture("#,###,###", 1234567), "1,234,567");
  EXPECT_EQ(format_picture("###", 1234), "% 1234");
  // The double nearest 2.675 lies just below the tie, so it rounds down to 2.67.
  EXPECT_EQ(format_picture_d("#.##", 2.675), "2.67");  // 2.67499999999999982...
  EXPECT_EQ(format_picture_d("##.##", 123.456), "% 123.456");
}

TEST(Picture, ValuesWithoutANumberFillTheirFieldWithStars) {
  // An infinite or undefined value has no digits to show: its field is filled with "*"
  // over the width a number would take, so fixed columns stay in place, and the plain
  // number text is a "*" that no field reader takes for a number.
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // The star field covers every position a number would use. " #####.###" has nine positions after
  // its leading blank, so nine stars.
  EXPECT_EQ(format_picture(" #####.###", nan), " *********");
  EXPECT_EQ(format_picture(" #####.###", -inf), " *********");
  EXPECT_EQ(format_picture("Fs=##.##^^^^ ", inf), "Fs=********* ");
  // The stars also cover the position of the trailing sign: "**##.##-" gives eight stars.
  EXPECT_EQ(format_picture("**##.##-", nan), "********");
  EXPECT_EQ(format_picture_d("T=###.#kN", std::numeric_limits<double>::infinity()), "T=*****kN");
  EXPECT_EQ(number_text(nan), " *");
  EXPECT_EQ(number_text(-inf), " *");
  EXPECT_EQ(trimmed_number_text_d(std::numeric_limits<double>::quiet_NaN()), "*");
  EXPECT_EQ(record_line({1.5f, inf}), "1.5,*");
  // The "*" text for infinity does not start with a number, so no field reader can take it for
  // one.
  EXPECT_FALSE(starts_with_number(trimmed_number_text(inf)));
}

TEST(Picture, TextFieldsAndSeveralValues) {
  // A text field is as wide as its picture from the first "&" to the last: " &       &" is nine
  // bytes wide, so "abc" is padded with six blanks.
  EXPECT_EQ(format_picture_text(" &       &", "abc"), " abc      ");
  EXPECT_EQ(utf(format_picture_text("&  &", "表計算")), utf("表計"));
  // A double-byte character that would straddle the field's end is replaced by a blank.
  EXPECT_EQ(utf(format_picture_text("&  &", "a表計")), utf("a表 "));  // no half character
  EXPECT_EQ(format_picture_text("[&  &]", "ab"), "[ab  ]");
  EXPECT_EQ(format_picture_text("&", "whole text"), "whole text");
  EXPECT_EQ(format_picture_text("!", "abc"), "a");
  // "!" takes one character, which is two bytes for a double-byte character; an empty text gives a
  // single blank.
  EXPECT_EQ(utf(format_picture_text("!", "表x")), utf("表"));
  EXPECT_EQ(format_picture_text("!", ""), " ");
  EXPECT_TRUE(is_text_picture(" &    &"));
  EXPECT_TRUE(is_text_picture("!"));
  EXPECT_FALSE(is_text_picture("##.#"));

  // -2.25 to one decimal gives -2.3, so ties round away from zero here.
  EXPECT_EQ(format_using("X=###.#/Y=###.# ", {1.5f, -2.25f}), "X=  1.5/Y= -2.3 ");
  EXPECT_EQ(format_using("##", {1, 2, 3}), " 1 2 3");  // the picture is used again
  EXPECT_EQ(format_using("A## B##", {1}), "A 1 B");    // stops at the field with no value
  EXPECT_EQ(format_using("&  &=##.#", {"ab", 2.0f}), "ab  = 2.0");
  EXPECT_EQ(format_picture("text only", 1.5f), "text only");
  // A number value given to a text picture, or a text value given to a number picture, raises
  // error 13.
  EXPECT_EQ(error_number([] { format_picture("&  &", 1.5f); }), 13);
  EXPECT_EQ(error_number([] { format_picture_text("##", "x"); }), 13);
}

// Reading stops at the first character that cannot continue a number, and both D and E start an
// exponent. &H and &O read hex and octal: four hex digits wrap to 16 bits (&HFFFF is -1), while
// &H10000 stays 65536.
TEST(Val, TextValue) {
  struct {
    const char* text;
    double v;
  } cases[] = {
      {"", 0},       {"   ", 0},        {"12abc", 12},     {"1 2", 1},         {" -3.5", -3.5},
      {"+.5", 0.5},  {".5", 0.5},       {"-.5D2", -50},    {"1.5E+3", 1500},   {"1e-2", 0.01},
      {"2E", 2},     {"abc", 0},        {"&H1F", 31},      {"&hff", 255},      {"&HFFFF", -1},
      {"&O17", 15},  {"&H", 0},         {"1.2.3", 1.2},    {"--1", 0},         {"12,500", 12},
      {"  7:", 7},   {"+", 0},          {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"1d3x", 1000},
  };
  for (auto& c : cases) EXPECT_EQ(text_value(c.text), c.v) << c.text;
  // A number field takes the number its text starts with, unless a "#" follows it directly.
  for (const char* five : {" 5 ", " 5x", "5E", "5.m", "&H5x"}) EXPECT_EQ(field_value(five), 5) << five;
  // Error 58 is raised when the text has no leading number, or when a "#" follows the number
  // directly.
  for (const char* bad : {"", "x", "-", "&H", " .", "+.e5", "1.#IND", "-1.#QNAN", "1#", "5E2#", "&H5#"}) {
    EXPECT_EQ(error_number([&] { field_value(bad); }), 58) << bad;
  }
  EXPECT_TRUE(starts_with_number(" .5"));
  EXPECT_FALSE(starts_with_number("a1"));
}

TEST(Conversions, SixteenBitIntegersAndHex) {
  // to_int16 rounds ties to even: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(to_int16(2.5), 2);
  EXPECT_EQ(to_int16(3.5), 4);
  EXPECT_EQ(to_int16(-2.5), -2);
  EXPECT_EQ(to_int16(32767.4), 32767);
  EXPECT_EQ(to_int16(-32768.5), -32768);  // ties to even
  // 32767.5 rounds to 32768, which is out of range, so it raises error 6 just as 40000 and NaN do.
  EXPECT_EQ(error_number([] { to_int16(32767.5); }), 6);
  EXPECT_EQ(error_number([] { to_int16(40000); }), 6);
  EXPECT_EQ(error_number([] { to_int16(std::nan("")); }), 6);
  // The _arg forms round ties away from zero. So -32768.5 becomes -32769 and raises error 6, while
  // to_int16 accepts it.
  EXPECT_EQ(to_int16_arg(2.5), 3);
  EXPECT_EQ(to_int16_arg(-2.5), -3);
  EXPECT_EQ(error_number([] { to_int16_arg(-32768.5); }), 6);
  EXPECT_EQ(to_int32(2.5), 2);
  EXPECT_EQ(to_int32_arg(100000.5), 100001);
  EXPECT_TRUE(fits_int16(-32768.4));
  EXPECT_FALSE(fits_int16(32768));

  // hex_text prints the two's-complement bits at the integer's own width, with no leading zeros.
  EXPECT_EQ(hex_text(int16_t{0}), "0");
  EXPECT_EQ(hex_text(int16_t{255}), "FF");
  EXPECT_EQ(hex_text(int16_t{-1}), "FFFF");
  EXPECT_EQ(hex_text(int32_t{-1}), "FFFFFFFF");
  EXPECT_EQ(hex_text(int32_t{70000}), "11170");
}
