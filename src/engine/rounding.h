// Truncation of sums and safety factors to 1..4 decimals, toward minus infinity.
#pragma once

namespace kov {

float D_CH1(float x);
float D_CH2(float x);
float D_CH3(float x);
float D_CH4(float x);

// INT(x * 10^decimals) / 10^decimals on the exact value of the single x, rounded to a
// single at the end (INT is the floor).
float truncate_decimals(float x, int decimals);

}  // namespace kov
