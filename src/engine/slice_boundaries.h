// Slice boundaries: the common left end of the stratum lines (XX_ADDITION), the sorted
// list of x values between which the slices are formed (F_SORT) and its sort (QSORT).
#pragma once

#include <span>
#include <vector>

#include "engine/plane_geometry.h"
#include "engine/slope_model.h"

namespace kov {

inline constexpr int kMaxBoundaries = 1000;

// A stratum or water line as the engines hold it: entry 0 is working space (the common
// left end set by XX_ADDITION), the points follow from entry 1 and the list ends with an
// entry whose x is NoValue.
struct LineTable {
  std::vector<float> x{0, NoValue};
  std::vector<float> y{0, 0};

  LineTable() = default;
  explicit LineTable(const std::vector<Pt>& points);
  // Number of points before the terminator.
  int points() const;
};

// Ascending x values at which one slice ends and the next begins (at most 1000).
struct BoundaryList {
  std::vector<float> x;
  int count() const { return static_cast<int>(x.size()); }
};

// Gives every stratum line the same point 0: the smallest first x over the lines (never
// above 1000000) with the line's own first y.
void XX_ADDITION(std::span<LineTable> strata);

// Builds the boundary list from the top line's points 0..top_points, the segments' x
// values and a grid at the slice interval. Range mode 1 keeps only the values between the
// slip surface's ends. Returns the count, or -1 (empty list) when the interval is not
// above 0.
int F_SORT(float range_mode, float interval, const LineTable& top, int top_points,
           std::span<const SlipSegment> segments, BoundaryList& out);

// Sorts values[first..last] ascending in place.
void QSORT(int first, int last, std::span<float> values);

}  // namespace kov
