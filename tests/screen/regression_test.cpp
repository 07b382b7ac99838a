// Regression helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "screen/regression.h"

using namespace kov;

namespace {

// The fields start at 11, 22, 33 and -9 so that a test can tell which outputs A_REG left
// untouched, as the empty and the kind-9 fits do.
struct Fit {
  float a = 11, b = 22, r = 33;
  int16_t status = -9;
};

// A 0 is put in front of both series so the data sit at indices 1..n, and n is the caller's own
// count: the size after the insert, minus one.
Fit fit(std::vector<float> x, std::vector<float> y, int kind) {
  x.insert(x.begin(), 0.0f);
  y.insert(y.begin(), 0.0f);
  Fit f;
  A_REG(x, y, static_cast<int16_t>(x.size() - 1), static_cast<int16_t>(kind), f.a, f.b, f.r, f.status);
  return f;
}

}  // namespace

TEST(Regression, Fits) {
  // Kind 1 fits y = a x + b: 3, 5, 7 on 1, 2, 3 give slope a = 2, intercept b = 1 and r = 1.
  Fit lin = fit({1, 2, 3}, {3, 5, 7}, 1);
  EXPECT_EQ(lin.status, 0);
  EXPECT_EQ(lin.a, 2);
  EXPECT_EQ(lin.b, 1);
  EXPECT_EQ(lin.r, 1);

  const float e = std::exp(1.0f);
  Fit ex = fit({0, 1, 2}, {1, e, e * e}, 2);
  EXPECT_EQ(ex.status, 0);
  EXPECT_NEAR(ex.a, 1, 1e-5);
  EXPECT_NEAR(ex.b, 1, 1e-5);
  EXPECT_NEAR(ex.r, 1, 1e-5);

  // y = 2 ln x + 1 and y = 2 x^3
  Fit lg = fit({1, e, e * e}, {1, 3, 5}, 3);
  EXPECT_NEAR(lg.a, 2, 1e-5);
  EXPECT_NEAR(lg.b, 1, 1e-5);
  Fit pw = fit({1, 2, 4}, {2, 16, 128}, 4);
  EXPECT_NEAR(pw.a, 2, 1e-4);
  EXPECT_NEAR(pw.b, 3, 1e-5);
}

TEST(Regression, StatusCodes) {
  // A negative y in the exponential kind stops the fit with status 3, and a, b and r are set to 0.
  Fit neg = fit({1, 2, 3}, {1, -1, 2}, 2);
  EXPECT_EQ(neg.status, 3);
  EXPECT_EQ(neg.a, 0);
  EXPECT_EQ(neg.b, 0);
  EXPECT_EQ(neg.r, 0);
  // a y of 0 is fitted as 0.0001: ln y = -9.21034, 0, .693147 give slope 4.95174
  Fit zero = fit({1, 2, 3}, {0, 1, 2}, 2);
  EXPECT_EQ(zero.status, 0);
  EXPECT_NEAR(zero.b, 4.95174f, 1e-4);
  EXPECT_EQ(fit({1, 2, 3}, {1, -1, 2}, 4).status, 0);  // status 3 belongs to kind 2 alone
  // With no points, n = 0 gives status 1 and leaves every output at its start value.
  Fit none = fit({}, {}, 1);
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.a, 11);
  EXPECT_EQ(none.r, 33);
  // All x equal, or all y equal, gives status 2.
  EXPECT_EQ(fit({2, 2, 2}, {1, 2, 3}, 1).status, 2);
  EXPECT_EQ(fit({1, 2, 3}, {5, 5, 5}, 1).status, 2);
  Fit other = fit({1, 2, 3}, {3, 5, 7}, 9);  // fitted on ln x and ln y: r only
  EXPECT_EQ(other.status, 0);
  EXPECT_GT(other.r, 0.99f);
  EXPECT_LT(other.r, 1.0f);
  EXPECT_EQ(other.a, 11);
  EXPECT_EQ(other.b, 22);
  float a = 1, b = 2, r = 3;
  int16_t status = 0;
  A_REG({0.0f, 1.0f}, {0.0f, 1.0f}, -4, 1, a, b, r, status);  // a negative n fits nothing
  EXPECT_EQ(status, 1);
}

TEST(Regression, EvaluateAndSolve) {
  const float e = std::exp(1.0f);
  struct {
    int kind;
    float a, b, x, y;
  } cases[] = {{1, 2, 1, 2, 5}, {2, 1, 1, 2, e * e}, {3, 2, 1, e, 3}, {4, 2, 3, 2, 16}};
  for (auto& c : cases) {
    float y = -1;
    A_REGY(c.x, static_cast<int16_t>(c.kind), c.a, c.b, y);
    EXPECT_NEAR(y, c.y, 1e-5 * std::fabs(c.y)) << c.kind;
    float x = -1;
    A_REGX(x, static_cast<int16_t>(c.kind), c.a, c.b, c.y);
    EXPECT_NEAR(x, c.x, 1e-5 * std::fabs(c.x)) << c.kind;
    x = 42;
    A_REGX(x, static_cast<int16_t>(c.kind), 0, c.b, c.y);  // a = 0 leaves x
    EXPECT_EQ(x, 42);
  }
  float y = 42;
  // An x of 0 in the power kind also leaves y as it was.
  A_REGY(0, 4, 2, 3, y);
  EXPECT_EQ(y, 42);
  A_REGY(-1, 3, 2, 3, y);  // no value: left as it was
  EXPECT_EQ(y, 42);
}

TEST(Regression, DistanceOfTwoSeries) {
  float d = -1;
  int16_t status = 7;
  // The points are indices 1 and 2; the differences are 3 and 4, and the root of 9 + 16 over n = 2
  // gives 2.5. A success leaves status as it was.
  A_DIS_PARA({0, 0, 0}, {0, 3, 4}, 2, d, status);
  EXPECT_EQ(d, 2.5f);
  EXPECT_EQ(status, 7);
  // When n = 0, status becomes -1 and d keeps its last value.
  A_DIS_PARA({0}, {0}, 0, d, status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(d, 2.5f);
}
