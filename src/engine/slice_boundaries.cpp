// Slice boundaries of a slip case.
#include "engine/slice_boundaries.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kov {

// Entry 0 is filled with 0 here; XX_ADDITION overwrites it later, the given points go from entry 1
// and a NoValue x closes the table.
LineTable::LineTable(const std::vector<Pt>& points) {
  x.assign(1, 0);
  y.assign(1, 0);
  for (const Pt& p : points) {
    x.push_back(p.x);
    y.push_back(p.y);
  }
  x.push_back(NoValue);
  y.push_back(0);
}

// Counts entries from 1 until the NoValue terminator or the end of the vector, so a default table
// gives 0.
int LineTable::points() const {
  int n = 0;
  while (n + 1 < static_cast<int>(x.size()) && x[n + 1] != NoValue) ++n;
  return n;
}

void XX_ADDITION(std::span<LineTable> strata) {
  // If no line has a first point, x0 stays 1000000 and every line with at least two entries still
  // gets that x at entry 0.
  float x0 = 1000000;
  for (const LineTable& line : strata) {
    // A line without points has nothing to align.
    if (line.x.size() > 1 && line.x[1] != NoValue) x0 = std::min(x0, line.x[1]);
  }
  for (LineTable& line : strata) {
    if (line.x.size() < 2) continue;
    line.x[0] = x0;
    line.y[0] = line.y[1];
  }
}

// Iterative quicksort on an explicit stack: each pass partitions around the middle element, pushes
// the right part [i, r] and keeps working on the left part [l, j] in the inner loop.
void QSORT(int first, int last, std::span<float> v) {
  if (first < 0 || last >= static_cast<int>(v.size()) || first >= last) return;
  constexpr int kStack = 10000;
  std::vector<std::pair<int, int>> stack;
  stack.reserve(64);
  stack.emplace_back(first, last);
  while (!stack.empty()) {
    auto [l, r] = stack.back();
    stack.pop_back();
    while (l < r) {
      int i = l, j = r;
      float pivot = v[(l + r) / 2];
      do {
        while (v[i] < pivot) ++i;
        while (pivot < v[j]) --j;
        if (i <= j) {
          std::swap(v[i], v[j]);
          ++i;
          --j;
        }
      } while (i <= j);
      if (i < r) {
        // Once 10000 ranges are pending, the right part is sorted at once with std::sort, so the
        // stack cannot grow further.
        if (static_cast<int>(stack.size()) >= kStack) {
          std::sort(v.begin() + i, v.begin() + r + 1);
        } else {
          stack.emplace_back(i, r);
        }
      }
      r = j;
    }
  }
}

int F_SORT(float range_mode, float interval, const LineTable& top, int top_points,
           std::span<const SlipSegment> segments, BoundaryList& out) {
  out.x.clear();
  // A grid that does not advance cannot cover the line.
  if (!(interval > 0)) return -1;
  int nseg = static_cast<int>(segments.size());
  // Clamping to the last index of top.x keeps top.x[n] inside the vector even when top_points is
  // too large or negative.
  int n = std::clamp(top_points, 0, static_cast<int>(top.x.size()) - 1);

  float lo = -100000000.0f, hi = 100000000.0f;
  if (range_mode == 1 && nseg > 0) {
    // In range mode 1 the lower end is the first segment's P2 when its shape is -2, else its P1;
    // the upper end is the last segment's P2 when its shape is -1, else its P3.
    lo = segments[0].shape == -2 ? segments[0].p2.x : segments[0].p1.x;
    hi = segments[nseg - 1].shape == -1 ? segments[nseg - 1].p2.x : segments[nseg - 1].p3.x;
  }

  std::vector<float> v;
  v.reserve(kMaxBoundaries);
  auto collect = [&](float value) {
    // Values past kMaxBoundaries are dropped without notice, so with many points the later segment
    // values and the grid are cut off.
    if (static_cast<int>(v.size()) < kMaxBoundaries) v.push_back(value);
  };
  for (int i = 0; i <= n; ++i) collect(top.x[i]);
  if (nseg > 0) collect(segments[0].p1.x);
  for (const SlipSegment& s : segments) collect(s.p2.x);
  for (const SlipSegment& s : segments) collect(s.p3.x);

  // The grid starts two intervals left of floor(top.x[0]) and steps until it passes top.x[n]; e.g.
  // top.x[0] = 3.6, interval 1, top.x[n] = 5.2: start 1, pushed 2, 3, 4, 5, 6.
  float g = static_cast<float>(std::floor(top.x[0]) - 2.0 * interval);
  while (!(g > top.x[n]) && static_cast<int>(v.size()) < kMaxBoundaries) {
    g = static_cast<float>(g + static_cast<double>(interval));
    v.push_back(g);
  }

  int count = static_cast<int>(v.size());
  QSORT(0, count - 1, v);
  // A value equal to its right neighbour is dropped, so each value stands once.
  for (int i = 0; i < count; ++i) {
    if (i + 1 < count && v[i] == v[i + 1]) continue;
    // The range test comes after duplicate removal; with the default ±100000000 range every
    // distinct value is kept.
    if (lo <= v[i] && v[i] <= hi) out.x.push_back(v[i]);
  }
  return out.count();
}

}  // namespace kov
