// Boundary lists, the common left end of the stratum lines and the sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/slice_boundaries.h"
#include "slip_segment_fixture.h"

namespace kov {
namespace {

using test::straight;

std::vector<float> evens(int from, int to) {
  std::vector<float> v;
  for (int x = from; x <= to; x += 2) v.push_back(static_cast<float>(x));
  return v;
}

TEST(SliceBoundaries, GridVerticesAndSegmentEndsEachOnce) {
  std::vector<LineTable> strata{LineTable({{10, 0}, {30, 5}, {50, 5}})};
  XX_ADDITION(strata);
  std::vector<SlipSegment> segs{straight({12, 0}, {48, 4})};
  BoundaryList b;
  // Mode 1: between the slip surface's ends only.
  EXPECT_EQ(F_SORT(1, 2, strata[0], 3, segs, b), 19);
  EXPECT_EQ(b.x, evens(12, 48));
  // Mode 2 keeps the grid left of the slip surface and beyond it: 8 .. 52.
  EXPECT_EQ(F_SORT(2, 2, strata[0], 3, segs, b), 23);
  EXPECT_EQ(b.x, evens(8, 52));
  // A vertex off the grid is merged in.
  std::vector<LineTable> odd{LineTable({{10, 0}, {31, 5}, {50, 5}})};
  XX_ADDITION(odd);
  F_SORT(1, 2, odd[0], 3, segs, b);
  EXPECT_TRUE(std::is_sorted(b.x.begin(), b.x.end()));
  EXPECT_EQ(std::count(b.x.begin(), b.x.end(), 31.0f), 1);
  EXPECT_EQ(b.count(), 20);
}

TEST(SliceBoundaries, ArcEndsBoundTheList) {
  std::vector<LineTable> strata{LineTable({{0, 10}, {60, 10}})};
  XX_ADDITION(strata);
  SlipSegment rear, line = straight({20, 5}, {30, 5}), front;
  rear.shape = shape::RearArc, rear.p1 = {5, 12}, rear.p2 = {11, 8}, rear.p3 = {20, 5};
  front.shape = shape::FrontArc, front.p1 = {30, 5}, front.p2 = {41, 9}, front.p3 = {50, 14};
  std::vector<SlipSegment> segs{rear, line, front};
  BoundaryList b;
  F_SORT(1, 2, strata[0], 2, segs, b);
  EXPECT_FLOAT_EQ(b.x.front(), 11);  // the rear arc starts at its X2
  EXPECT_FLOAT_EQ(b.x.back(), 41);   // the front arc ends at its X2
}

TEST(SliceBoundaries, GridStopsAtAThousandValues) {
  std::vector<LineTable> strata{LineTable({{0, 0}, {1000, 0}})};
  XX_ADDITION(strata);
  std::vector<SlipSegment> segs{straight({100, 0}, {900, -5})};
  BoundaryList b;
  int n = F_SORT(2, 0.5f, strata[0], 2, segs, b);
  EXPECT_LE(n, kMaxBoundaries);
  // 6 listed values, then 994 grid values from -0.5 in steps of 0.5: the grid ends at 496.
  EXPECT_FLOAT_EQ(b.x[b.count() - 3], 496);
  EXPECT_FLOAT_EQ(b.x[b.count() - 2], 900);
  EXPECT_FLOAT_EQ(b.x.back(), 1000);
}

TEST(SliceBoundaries, IntervalOfZeroOrLessGivesNoList) {
  std::vector<LineTable> strata{LineTable({{0, 0}, {10, 0}})};
  std::vector<SlipSegment> segs{straight({1, 0}, {9, -1})};
  BoundaryList b;
  for (float interval : {0.0f, -2.0f}) {
    EXPECT_EQ(F_SORT(1, interval, strata[0], 2, segs, b), -1);
    EXPECT_EQ(b.count(), 0);
  }
}

TEST(SliceBoundaries, CommonLeftEnd) {
  std::vector<LineTable> strata{LineTable({{0, 1}, {50, 1}}), LineTable({{5, 4}, {50, 4}}),
                                LineTable({{12, 9}, {50, 9}}), LineTable()};
  XX_ADDITION(strata);
  for (int s = 0; s < 3; ++s) EXPECT_FLOAT_EQ(strata[s].x[0], 0) << s;
  EXPECT_FLOAT_EQ(strata[0].y[0], 1);
  EXPECT_FLOAT_EQ(strata[1].y[0], 4);
  EXPECT_FLOAT_EQ(strata[2].y[0], 9);
  // Nothing to the right of 1000000.
  std::vector<LineTable> far{LineTable({{2000000, 1}, {3000000, 1}})};
  XX_ADDITION(far);
  EXPECT_FLOAT_EQ(far[0].x[0], 1000000);
}

TEST(SliceBoundaries, QuickSortSortsAscending) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> d(-50, 50);
  for (int size : {1, 2, 3, 10, 999}) {
    std::vector<float> v(size);
    for (float& x : v) x = static_cast<float>(d(rng)) / 2;
    std::vector<float> expected = v;
    std::sort(expected.begin(), expected.end());
    QSORT(0, size - 1, v);
    EXPECT_EQ(v, expected) << size;
  }
  std::vector<float> part{5, 4, 3, 2, 1};
  QSORT(1, 3, part);
  EXPECT_EQ(part, (std::vector<float>{5, 2, 3, 4, 1}));
}

}  // namespace
}  // namespace kov
