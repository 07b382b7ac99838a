// Regression helpers, in single precision: every running sum is a float.
#include "screen/regression.h"

#include <algorithm>
#include <cmath>

namespace kov {

namespace {

// n limited to the elements both arrays hold.
int usable(int n, std::size_t a, std::size_t b) {
  // One is subtracted because element 0 is unused. For example, n = 10 with arrays of 8 elements
  // gives 7, and a negative n gives 0.
  long cap = static_cast<long>(std::min(a, b)) - 1;
  return static_cast<int>(std::max(0L, std::min<long>(n, cap)));
}

// Zero and negative values are replaced by 0.0001 before the logarithm. A point at x = 0 in kind 3
// therefore counts as ln 0.0001 (about -9.2) rather than minus infinity.
float safe_log(float v) { return std::log(v <= 0.0f ? 0.0001f : v); }

}  // namespace

void A_REG(const std::vector<float>& x, const std::vector<float>& y, int16_t n_in, int16_t kind, float& a,
           float& b, float& r, int16_t& status) {
  status = 0;
  const int n = usable(n_in, x.size(), y.size());
  // Only kind 2 rejects a negative y; kind 4 also takes the log of y but passes negatives through
  // safe_log.
  if (kind == 2 && n > 0) {
    float lowest = y[1];
    for (int i = 2; i <= n; ++i) lowest = std::min(lowest, y[i]);
    if (lowest < 0.0f) {
      status = 3;
      a = b = r = 0.0f;
      return;
    }
  }
  // Kinds 3 and 4 take the log of x, and kinds 2 and 4 the log of y. Each model thereby becomes a
  // straight-line fit on X and Y.
  std::vector<float> X(n + 1), Y(n + 1);
  float sx = 0.0f, sy = 0.0f;
  for (int i = 1; i <= n; ++i) {
    X[i] = (kind == 1 || kind == 2) ? x[i] : safe_log(x[i]);
    Y[i] = (kind == 1 || kind == 3) ? y[i] : safe_log(y[i]);
    sx += X[i];
    sy += Y[i];
  }
  if (n == 0) {
    status = 1;
    return;
  }
  const float fn = static_cast<float>(n);
  const float mx = sx / fn, my = sy / fn;
  float sxy = 0.0f, sxx = 0.0f, syy = 0.0f;
  for (int i = 1; i <= n; ++i) {
    float dx = X[i] - mx, dy = Y[i] - my;
    sxy += dx * dy;
    sxx += dx * dx;
    syy += dy * dy;
  }
  // With no spread in either series, r would divide by zero; a, b and r then keep the values they
  // had.
  if (sxx == 0.0f || syy == 0.0f) {
    status = 2;
    return;
  }
  const float slope = sxy / sxx;
  const float intercept = my - slope * mx;
  r = sxy / std::sqrt(sxx * syy);
  switch (kind) {
    case 1:
    case 3:
      a = slope;
      b = intercept;
      break;
    case 2:
    case 4:
      // For the exponential and power kinds the fitted intercept is ln a, so a = e^intercept and
      // the slope is b itself.
      a = std::exp(intercept);
      b = slope;
      break;
    default:
      break;
  }
}

void A_REGY(float x, int16_t kind, float a, float b, float& y) {
  float v;
  switch (kind) {
    case 1: v = a * x + b; break;
    case 2: v = a * std::exp(b * x); break;
    case 3: v = a * std::log(x) + b; break;
    case 4:
      if (!(x > 0.0f)) return;
      v = a * std::pow(x, b);
      break;
    default: return;
  }
  if (std::isfinite(v)) y = v;
}

void A_REGX(float& x, int16_t kind, float a, float b, float y) {
  if (a == 0.0f) return;
  float v;
  switch (kind) {
    case 1: v = (y - b) / a; break;
    case 2: v = std::log(y / a) / b; break;
    case 3: v = std::exp((y - b) / a); break;
    case 4: v = std::pow(y / a, 1.0f / b); break;
    default: return;
  }
  if (std::isfinite(v)) x = v;
}

void A_DIS_PARA(const std::vector<float>& p, const std::vector<float>& q, int16_t n_in, float& distance,
                int16_t& status) {
  if (n_in == 0) {
    status = -1;
    return;
  }
  const int n = usable(n_in, p.size(), q.size());
  if (n == 0) {
    status = -1;
    return;
  }
  float sum = 0.0f;
  for (int i = 1; i <= n; ++i) {
    float d = p[i] - q[i];
    sum += d * d;
  }
  // The root is divided by n, not by sqrt n. For example, p = (1, 2) and q = (2, 4) give sqrt(5) /
  // 2, about 1.118.
  distance = std::sqrt(sum) / static_cast<float>(n);
}

}  // namespace kov
