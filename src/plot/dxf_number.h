// Number text of DXF drawings and of the DXF body records: the magnitude is scaled into
// 1..10 with extended precision (so 12345.25 gives "12345.2"), then cut or rounded up at
// the digit after the last one kept.
#pragma once

#include <string>

namespace kov {

// Trimmed number text of a single: 6 significant digits, no "0" before the point,
// exponent form "1.23457E+06" outside the plain range.
std::string dxf_number_text(float value);
// Trimmed number text of a double: 15 significant digits, exponent form "1.5D+020".
std::string dxf_double_text(double value);
// The 15-column real field of a body record, the picture "  ##.######^^^^":
// two blanks, sign column, 7 significant digits, "E", sign and two exponent digits.
std::string dxf_body_real_field(float value);

}  // namespace kov
