// The extended-precision scaling rule shared by the DXF number text and the statement's
// grouped pictures: the magnitude is scaled into 1..10 by powers of ten, each step rounded
// to the 64-bit mantissa of long double, and its digits are the exact decimal digits of
// the scaled value, cut or rounded up at the digit after the last one kept.
#pragma once

#include <string>

namespace kov {

struct ScaledMagnitude {
  long double m = 1;  // in [1, 10)
  int exponent = 0;   // decimal exponent of the first digit
};

// Scales a positive finite magnitude (of a float or a double).
ScaledMagnitude scale_extended(long double magnitude);
// The first `count` digits of the scaled value, one added when the digit after them is 5
// or more; a carry past the first digit gives count + 1 digits ("999" up is "1000").
std::string rounded_digits(const ScaledMagnitude& s, int count);

}  // namespace kov
