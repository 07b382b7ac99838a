// DXF number text: trimmed text of singles and doubles, and the body records' real field.
#include <gtest/gtest.h>

#include "plot/dxf_number.h"

namespace kov {
namespace {

// Each expected text shows the single's rules: no zero before the point (".5", "-.004"), no
// trailing zeros, and exponent form with a signed two-digit exponent once six significant digits
// no longer cover the value. For example, 999999.4 stays "999999" but 999999.5 rounds up to
// "1E+06". Negative zero prints as "0".
TEST(DxfNumberText, SinglesKeepSixDigitsWithExtendedScaling) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {12.5f, "12.5"},        {0.5f, ".5"},           {-0.004f, "-.004"},
      {123.4567f, "123.457"}, {1234567.f, "1.23457E+06"}, {1000000.f, "1E+06"},
      {999999.4f, "999999"},  {999999.5f, "1E+06"},   {0.000015f, ".000015"},
      {0.0001234f, "1.234E-04"}, {0.0000125f, "1.25E-05"}, {359.99f, "359.99"},
      // Half-way values follow the scaled value, not the decimal expansion.
      {12345.25f, "12345.2"}, {100000.5f, "100001"},
      {0.f, "0"},             {-0.f, "0"},            {150.f, "150"},
      {-150.f, "-150"},       {100000.f, "100000"},   {0.2f, ".2"},
      {-1234567.f, "-1.23457E+06"}, {3.4e38f, "3.4E+38"}, {1e-40f, "9.99995E-41"},
  };
  for (const Case& c : cases) EXPECT_EQ(dxf_number_text(c.value), c.text) << c.value;
}

TEST(DxfNumberText, DoublesKeepFifteenDigits) {
  // The lambda divides in long double and then narrows to double. With 1.2f / 1.5f, the float
  // error of 1.2f therefore shows in the fifteenth digit (".800000031789144").
  auto ratio = [](float w, float h) {
    return static_cast<double>(static_cast<long double>(w) / h);
  };
  EXPECT_EQ(dxf_double_text(ratio(3, 5)), ".6");
  EXPECT_EQ(dxf_double_text(ratio(2.5f, 2.5f)), "1");
  EXPECT_EQ(dxf_double_text(ratio(2.5f, 3)), ".833333333333333");
  EXPECT_EQ(dxf_double_text(ratio(1.2f, 1.5f)), ".800000031789144");
  EXPECT_EQ(dxf_double_text(-0.25), "-.25");
  // Doubles mark the exponent with "D" and a three-digit exponent, where singles use "E" and two
  // digits.
  EXPECT_EQ(dxf_double_text(1e20), "1D+020");
  EXPECT_EQ(dxf_double_text(1.5e-20), "1.5D-020");
}

// The field is right-aligned in 15 columns, with a mantissa of seven significant digits and an "E"
// exponent of two digits. The exact half 1234.5625 gives "1.234562", not "1.234563".
TEST(DxfNumberText, BodyRealFieldIsFifteenColumnsOfSevenDigits) {
  struct Case {
    float value;
    const char* field;
  } cases[] = {
      {12.5f, "   1.250000E+01"},    {-0.004f, "  -4.000000E-03"},
      {100000.5f, "   1.000005E+05"}, {1234.5678f, "   1.234568E+03"},
      {0.f, "   0.000000E+00"},     {-0.f, "   0.000000E+00"},
      {1234.5625f, "   1.234562E+03"}, {9999999.5f, "   1.000000E+07"},
      {-3.4e38f, "  -3.400000E+38"},  {1.4e-45f, "   1.401298E-45"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dxf_body_real_field(c.value), c.field) << c.value;
    // Each field must fill exactly 15 columns, even the three-digit exponents and the negative
    // values.
    EXPECT_EQ(dxf_body_real_field(c.value).size(), 15u);
  }
}

}  // namespace
}  // namespace kov
