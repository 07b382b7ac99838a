// Helpers of the sketch, preview, point-grid and form tests: the primitives drawn since the
// last cover panel, lines by colour and by end points, and small files.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "editors/sketch_records.h"
#include "screen/screen_test.h"

namespace kov::test {

// The primitives drawn after the last cover panel of the small layout.
inline std::vector<Primitive> since_cover(const Window& w) {
  const auto& p = w.primitives();
  std::size_t from = 0;
  for (std::size_t i = 0; i < p.size(); ++i)
    if (p[i].kind == Primitive::Kind::FillBox && p[i].x1 == 0 && p[i].y1 == 0 && p[i].color == 15) from = i + 1;
  return {p.begin() + static_cast<long>(from), p.end()};
}

inline std::vector<Primitive> lines_in(const std::vector<Primitive>& p, int color) {
  std::vector<Primitive> out;
  for (const auto& q : p)
    if (q.kind == Primitive::Kind::Line && q.color == color) out.push_back(q);
  return out;
}

// A line between the two pixels, drawn either way round.
inline int count_line(const std::vector<Primitive>& p, int x1, int y1, int x2, int y2, int color) {
  int n = 0;
  for (const auto& q : lines_in(p, color))
    n += (q.x1 == x1 && q.y1 == y1 && q.x2 == x2 && q.y2 == y2) || (q.x1 == x2 && q.y1 == y2 && q.x2 == x1 && q.y2 == y1);
  return n;
}

// Lines of the colour with both ends inside the pixel rectangle.
inline int lines_within(const std::vector<Primitive>& p, int color, int left, int top, int right, int bottom) {
  int n = 0;
  for (const auto& q : lines_in(p, color))
    n += std::min(q.x1, q.x2) >= left && std::max(q.x1, q.x2) <= right && std::min(q.y1, q.y2) >= top &&
         std::max(q.y1, q.y2) <= bottom;
  return n;
}

inline void write_lines(const std::string& name, const std::vector<std::string>& lines) {
  write_bytes(name, crlf(lines));
}

// A sketch list from records, entry 1 first.
inline SketchList sketch(std::vector<std::string> records) {
  records.insert(records.begin(), "");
  return records;
}

// Points 1..n of a polyline (element 0 unused).
struct Points {
  std::vector<float> x{0}, y{0};
  Points(std::initializer_list<std::pair<float, float>> pts) {
    for (auto [a, b] : pts) x.push_back(a), y.push_back(b);
  }
  int n() const { return static_cast<int>(x.size()) - 1; }
};

// Keys for a point grid: a value too wide for the column (refused with a beep and asked
// again), rubbed out, then one that fits, and ESC.
inline std::vector<std::string> too_wide_then_kept() {
  std::vector<std::string> keys = {"12345.6", "RET"};
  for (int i = 0; i < 7; ++i) keys.push_back("BS");
  for (const char* k : {"-9999.9", "RET", "ESC"}) keys.push_back(k);
  return keys;
}

}  // namespace kov::test
