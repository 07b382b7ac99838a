// Cut and fill surfaces: stepped profiles, envelopes and the segment helpers.
#include <gtest/gtest.h>

#include "engine/cut_fill.h"
#include "model_fixture.h"

using namespace kov;
using kov::test::line_of;

namespace {

void expect_points(const std::vector<Pt>& actual, const std::vector<Pt>& expected, const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4) << what << " point " << i + 1;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4) << what << " point " << i + 1;
  }
}

}  // namespace

TEST(CutFill, StepProfile) {
  FillCutShape fill{.toe_x = 10, .toe_y = 5, .gradient = 1.5f, .berm_width = 1, .steps = 2, .step_height = 5};
  expect_points(fill_cut_profile({0, 50}, fill), {{0, 5}, {10, 5}, {17.5f, 10}, {18.5f, 10}, {26, 15}, {50, 15}},
                "two steps");
  fill.steps = 0;
  expect_points(fill_cut_profile({0, 50}, fill), {{0, 5}, {50, 5}}, "no step: flat line");
  fill.steps = 1.7f;  // whole steps only
  expect_points(fill_cut_profile({0, 50}, fill), {{0, 5}, {10, 5}, {17.5f, 10}, {50, 10}}, "1.7 steps");
}

TEST(CutFill, SurfacesOfWorkedShapes) {
  struct Case {
    const char* what;
    std::vector<Pt> ground;
    FillCutShape shape;
    XRange window;
    int kind;
    std::vector<Pt> surface;
  };
  const Case cases[] = {
      // Flat ground below the fill: the profile, the last point at the ground's highest y.
      {"fill over flat ground",
       {{0, 0}, {50, 0}},
       {.toe_x = 10, .toe_y = 5, .gradient = 1.5f, .berm_width = 1, .steps = 2, .step_height = 5},
       {0, 50},
       kFill,
       {{0, 5}, {10, 5}, {17.5f, 10}, {18.5f, 10}, {26, 15}, {50, 0}}},
      // Berm width 0 repeats the step tops; each x is kept once.
      {"cut without berms",
       {{0, 20}, {30, 20}},
       {.toe_x = 10, .toe_y = 10, .gradient = 1, .berm_width = 0, .steps = 2, .step_height = 2},
       {0, 30},
       kCut,
       {{0, 10}, {10, 10}, {12, 12}, {14, 14}, {30, 20}}},
      // The ground ends at 20: beyond it the profile stands, for a cut as for a fill.
      {"cut past the ground's end",
       {{0, 0}, {20, 0}},
       {.toe_x = 5, .toe_y = -2, .gradient = 1, .berm_width = 1, .steps = 1, .step_height = 1},
       {0, 40},
       kCut,
       {{0, -2}, {5, -2}, {6, -1}, {20, -1}, {40, 0}}},
      {"fill past the ground's end",
       {{0, 0}, {20, 0}},
       {.toe_x = 5, .toe_y = 2, .gradient = 1, .berm_width = 1, .steps = 1, .step_height = 1},
       {0, 40},
       kFill,
       {{0, 2}, {5, 2}, {6, 3}, {20, 3}, {40, 0}}},
      // The ground y = x/2 meets the steps at several points; only the first crossing (4, 2)
      // is kept, so the surface runs straight from (14, 8) to the end.
      {"one crossing kept per ground segment",
       {{0, 0}, {40, 20}},
       {.toe_x = 4, .toe_y = 2, .gradient = 1, .berm_width = 2, .steps = 3, .step_height = 2},
       {0, 40},
       kFill,
       {{0, 2}, {4, 2}, {6, 4}, {8, 4}, {10, 6}, {12, 6}, {14, 8}, {40, 20}}},
  };
  for (const Case& k : cases) {
    Polyline surface;
    ASSERT_EQ(F_CB_IN(k.window, k.shape, line_of(k.ground), surface, k.kind), SurfaceStatus::Built) << k.what;
    expect_points(surface.points(), k.surface, k.what);
    int n = surface.count();
    EXPECT_EQ(surface.x[n + 1], NoValue) << k.what;
    EXPECT_EQ(surface.y[n + 1], 0) << k.what;
  }
}

TEST(CutFill, SegmentCrossings) {
  struct Case {
    const char* what;
    Segment s1, s2;
    int flag;
    Pt at;
  };
  const Case cases[] = {
      {"crossing", {{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, 1, {5, 5}},
      {"either direction", {{10, 10}, {0, 0}}, {{10, 0}, {0, 10}}, 1, {5, 5}},
      {"two horizontal pieces", {{0, 0}, {10, 0}}, {{5, 0}, {20, 0}}, 0, {}},
      {"parallel", {{0, 0}, {10, 10}}, {{0, 1}, {10, 11}}, 0, {}},
      {"outside the second's range", {{0, 0}, {10, 10}}, {{20, 0}, {30, -10}}, 0, {}},
      // A vertical segment counts as its whole vertical line.
      {"vertical first", {{5, 0}, {5, 1}}, {{0, 10}, {10, 20}}, 1, {5, 15}},
      {"vertical second", {{0, 10}, {10, 20}}, {{5, 0}, {5, 1}}, 1, {5, 15}},
      {"both vertical", {{5, 0}, {5, 1}}, {{5, 2}, {5, 3}}, 0, {}},
  };
  for (const Case& k : cases) {
    SegmentCrossing c = F_HANTEI9(k.s1, k.s2);
    EXPECT_EQ(c.flag, k.flag) << k.what;
    if (k.flag != 1) continue;
    EXPECT_NEAR(c.x, k.at.x, 1e-5) << k.what;
    EXPECT_NEAR(c.y, k.at.y, 1e-5) << k.what;
  }
}

TEST(CutFill, ElevationOnASegment) {
  SegmentValue v = F_HANTEI5({3, 1}, {3, 2}, 3);  // zero width: y1
  EXPECT_EQ(v.flag, 1);
  EXPECT_FLOAT_EQ(v.y, 1);
  v = F_HANTEI5({0, 0}, {10, 5}, 4);
  EXPECT_EQ(v.flag, 1);
  EXPECT_FLOAT_EQ(v.y, 2);
  EXPECT_EQ(F_HANTEI5({0, 0}, {10, 5}, 10.5f).flag, 0);
  EXPECT_EQ(F_HANTEI5({10, 5}, {0, 0}, 4).flag, 0);  // x1 > x2 never holds x
}

TEST(CutFill, SortDropsRepeats) {
  std::vector<float> v{5, 1, 3, 1, 5, 2};
  Q_INSSORT4(v);
  EXPECT_EQ(v, (std::vector<float>{1, 2, 3, 5}));
  EXPECT_EQ(F_XSORT({3, 1}, {2, 3}, {1}), (std::vector<float>{1, 2, 3}));
}

TEST(CutFill, ModelSurfaceComposition) {
  SlopeModel m;
  m.layers = 1;
  m.xmin = 0;
  m.xmax = 30;
  m.stratum[1].top = line_of({{0, 20}, {30, 20}});
  m.fill_switch = m.cut_switch = 2;
  ASSERT_EQ(build_ground_surface(m), SurfaceStatus::Built);
  EXPECT_EQ(m.surface, m.stratum[1].top);  // neither: a copy

  // Fill then cut on the fill surface.
  m.fill_switch = m.cut_switch = 1;
  m.fill = {.toe_x = 5, .toe_y = 20, .gradient = 1, .berm_width = 2, .steps = 1, .step_height = 5};
  m.cut = {.toe_x = 0, .toe_y = 22, .gradient = 1, .berm_width = 0, .steps = 0, .step_height = 1};
  ASSERT_EQ(build_ground_surface(m), SurfaceStatus::Built);
  // Fill: (0,20) (5,20) (10,25) (30,20); the flat cut at 22 crosses it at 7 and 22, and the
  // last point takes the fill surface's highest elevation.
  expect_points(m.surface.points(), {{0, 20}, {5, 20}, {7, 22}, {10, 22}, {22, 22}, {30, 25}}, "fill then cut");

  // A fill with berm width 0 is built like a cut.
  m.cut_switch = 2;
  m.fill = {.toe_x = 5, .toe_y = 20, .gradient = 1, .berm_width = 0, .steps = 2, .step_height = 1};
  ASSERT_EQ(build_ground_surface(m), SurfaceStatus::Built);
  expect_points(m.surface.points(), {{0, 20}, {5, 20}, {6, 21}, {7, 22}, {30, 20}}, "fill without berms");

  // A shape with no gradient leaves the ground as it is.
  m.fill.gradient = 0;
  ASSERT_EQ(build_ground_surface(m), SurfaceStatus::Built);
  EXPECT_EQ(m.surface, m.stratum[1].top);
}

TEST(CutFill, SurfaceBeyondTheCapacityIsRefused) {
  SlopeModel m;
  m.layers = 1;
  m.xmin = 0;
  m.xmax = 700;
  std::vector<Pt> ground;
  for (int i = 0; i < kMaxPoints; ++i) ground.push_back({float(i), 0});
  m.stratum[1].top = line_of(ground);
  m.fill_switch = 1;
  m.cut_switch = 2;
  m.fill = {.toe_x = 100, .toe_y = 5, .gradient = 1, .berm_width = 1, .steps = 3, .step_height = 1};
  EXPECT_EQ(build_ground_surface(m), SurfaceStatus::TooManyPoints);
  EXPECT_EQ(m.surface, m.stratum[1].top);

  Polyline out;
  FillCutShape huge{.toe_x = 0, .toe_y = 0, .gradient = 1, .berm_width = 1, .steps = 1e9f, .step_height = 1};
  EXPECT_EQ(F_CB_IN({0, 10}, huge, line_of({{0, 0}, {10, 0}}), out, kFill), SurfaceStatus::TooManyPoints);
  EXPECT_EQ(out.count(), 0);
}
