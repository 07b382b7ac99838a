// Slip shape lists: vertex numbering, chain conversions and sampling for drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/slip_shapes.h"
#include "platform/headless/headless.h"

using namespace kov;

namespace {

SlipSegment seg(int code, Pt p1, Pt p2, Pt p3) { return {code, 1, p1, p2, p3}; }

}  // namespace

TEST(SlipShapes, VertexNumbersAndChain) {
  // straight, three-point arc, straight
  std::vector<SlipSegment> s{seg(1, {0, 20}, {0, 0}, {10, 10}), seg(-3, {10, 10}, {20, 0}, {30, 10}),
                             seg(1, {30, 10}, {0, 0}, {40, 20})};
  VertexIndex vi = KEIJO_COUNT(s);
  EXPECT_EQ(vi.index, (std::vector<int>{0, 1, 3, 4}));
  EXPECT_EQ(vi.total, 5);
  VertexChain chain = KEIJO_VERT2(vi, s);
  ASSERT_GE(chain.size(), 6u);
  const Pt expected[] = {{0, 20}, {10, 10}, {20, 0}, {30, 10}, {40, 20}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(chain[i + 1].x, expected[i].x) << "V" << i + 1;
    EXPECT_EQ(chain[i + 1].y, expected[i].y) << "V" << i + 1;
  }
  // Back to segments: the same points, the straight segments' P2 now (0, 0).
  std::vector<SlipSegment> back(3);
  for (int k = 0; k < 3; ++k) back[k].shape = s[k].shape, back[k].strength_set = 1;
  back[0].p2 = {7, 7};
  KEIJO_VERT(vi, chain, back);
  EXPECT_EQ(back, s);
}

TEST(SlipShapes, FrontArcTakesTheStraightSegmentsEnd) {
  std::vector<SlipSegment> s{seg(-1, {0, 10}, {10, 0}, {20, 0}), seg(1, {10, 0}, {}, {20, 0})};
  VertexIndex vi = KEIJO_COUNT(s);
  EXPECT_EQ(vi.index, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(vi.total, 3);
  VertexChain chain = KEIJO_VERT2(vi, s);
  chain[3] = {25, 1};  // move the end of the straight segment
  KEIJO_VERT(vi, chain, s);
  EXPECT_EQ(s[0].p3.x, 25);  // the front arc's tangent point follows
  EXPECT_EQ(s[1].p3.x, 25);
}

TEST(SlipShapes, SamplesAtEveryMetre) {
  HeadlessWindow hw;
  win().print_at(0, 0, "xyz");
  std::vector<Pt> p = KEIJO_G({seg(1, {0, 0}, {}, {2.5f, 5})});
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].x, 0);
  EXPECT_EQ(p[1].x, 1);
  EXPECT_EQ(p[2].x, 2);
  EXPECT_EQ(p[3].x, 2.5f);
  EXPECT_FLOAT_EQ(p[2].y, 4);
  EXPECT_FLOAT_EQ(p[3].y, 5);
  EXPECT_EQ(win().row_text(0, 0, 3), "   ");  // the screen is cleared
  EXPECT_EQ(win().text_color(), 7);

  // A start right of the end gives one sample at the end.
  p = KEIJO_G({seg(1, {5, 0}, {}, {3, 2})});
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].x, 3);
  EXPECT_FLOAT_EQ(p[0].y, 2);

  // A three-point arc on the circle (10, 10) r 10, then a straight piece: its junction
  // is sampled twice.
  p = KEIJO_G({seg(-3, {0, 10}, {10, 0}, {20, 10}), seg(1, {20, 10}, {}, {21, 11})});
  ASSERT_EQ(p.size(), 21u + 2u);
  for (int i = 0; i <= 20; ++i) {
    EXPECT_EQ(p[i].x, float(i));
    EXPECT_NEAR(p[i].y, 10 - std::sqrt(100.0 - (i - 10) * (i - 10)), 1e-4);
  }
  EXPECT_EQ(p[21].x, 20);
  EXPECT_EQ(p[22].x, 21);

  // An arc without a circle (three points on a line) is drawn as its chord.
  p = KEIJO_G({seg(-3, {0, 0}, {1, 1}, {2, 2})});
  ASSERT_EQ(p.size(), 3u);
  EXPECT_FLOAT_EQ(p[1].y, 1);
  EXPECT_FLOAT_EQ(p[2].y, 2);
}
