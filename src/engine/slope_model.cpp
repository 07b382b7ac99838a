// Point lists of the slope model.
#include "engine/slope_model.h"

namespace kov {

// The scan stops at the first entry from 1 whose x is NoValue, so a terminator at entry 1 gives 0
// points and one at entry n + 1 gives n.
int Polyline::count() const {
  for (int i = 1; i < kEntries; ++i)
    if (x[i] == NoValue) return i - 1;
  return kMaxPoints;  // never: every list is terminated
}

bool Polyline::push(float px, float py) {
  int n = count();
  if (n >= kMaxPoints) return false;
  x[n + 1] = px;
  y[n + 1] = py;
  // The new terminator goes right after the point; the full-line check above keeps n + 2 at most
  // 601, inside the 602 entries.
  x[n + 2] = NoValue;
  return true;
}

void Polyline::clear() {
  x.fill(0);
  y.fill(0);
  x[1] = NoValue;
}

std::vector<Pt> Polyline::points() const {
  std::vector<Pt> v;
  int n = count();
  for (int i = 1; i <= n; ++i) v.push_back(at(i));
  return v;
}

bool Polyline::assign(const std::vector<Pt>& pts) {
  clear();
  if (pts.size() > static_cast<std::size_t>(kMaxPoints)) return false;
  for (const Pt& p : pts) push(p.x, p.y);
  return true;
}

}  // namespace kov
