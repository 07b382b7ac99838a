// Least-squares fits of two-coefficient models, their forward and inverse evaluation, and
// the distance of two series. Single precision; arrays use elements 1..n.
#pragma once

#include <cstdint>
#include <vector>

namespace kov {

// Model kinds: 1 y = a x + b, 2 y = a e^(b x), 3 y = a ln x + b, 4 y = a x^b.
// status: 0 fitted, 1 no points, 2 no spread, 3 kind 2 with a negative y.
void A_REG(const std::vector<float>& x, const std::vector<float>& y, int16_t n, int16_t kind, float& a,
           float& b, float& r, int16_t& status);
// y of the model at x; left unchanged where the model has no finite value.
void A_REGY(float x, int16_t kind, float a, float b, float& y);
// x of the model at y; left unchanged when a = 0 or the model has no finite inverse there.
void A_REGX(float& x, int16_t kind, float a, float b, float y);
// sqrt(sum (p(i) - q(i))^2) / n; status = -1 when n = 0 (else untouched).
void A_DIS_PARA(const std::vector<float>& p, const std::vector<float>& q, int16_t n, float& distance,
                int16_t& status);

}  // namespace kov
