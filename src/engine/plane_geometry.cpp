// Plane geometry of the engines. Arithmetic runs in double; a value kept in a single
// is rounded to single when it is stored.
#include "engine/plane_geometry.h"

#include <algorithm>
#include <cmath>

#include "plot/geometry.h"
#include "plot/plot.h"

namespace kov {

namespace {

// Plane geometry for the slip-circle engines. Lines are kept as slope and intercept, with values
// on lines and on the lower circle half. Circles through two or three points come from two
// Construction lines joined by meet(), with fit() giving the radius. Circle-line crossings use a
// bracketing search or the quadratic formula. The file also holds the screen scaling and clipping
// of the progress drawing, which reads GraphXMax and GraphYMax, and a point-in-polygon test by
// vertical crossings. Arithmetic runs in double and is rounded to single when stored.
float single(double v) { return static_cast<float>(v); }


// A construction line of the circle routines: x = vx when vertical, else y = m x + c.
struct Construction {
  bool exact_vertical = false;  // the defining points share their y
  bool vertical = false;        // exact, or a slope above 10000
  double m = 0, c = 0, vx = 0;
};

// Line through (px, py) with slope dx / dy, where dy = 0 makes it exactly vertical.
Construction construction(double dx, double dy, double px, double py) {
  Construction k;
  k.vx = px;
  if (dy == 0) {
    k.exact_vertical = k.vertical = true;
    return k;
  }
  k.m = dx / dy;
  k.c = py - k.m * px;
  // Only positive slopes above 10000 are flagged vertical; large negative slopes are not.
  k.vertical = k.m > 10000;
  return k;
}

// Centre where the two construction lines meet; false when they do not.
bool meet(const Construction& k1, const Construction& k2, double& xc, double& yc) {
  if (k1.exact_vertical && k2.exact_vertical) return false;
  if (!k1.exact_vertical && !k2.exact_vertical && k1.m == k2.m) return false;
  if (!k1.vertical && !k2.vertical) {
    xc = -(k1.c - k2.c) / (k1.m - k2.m);
    yc = k1.m * xc + k1.c;
  } else if (k1.vertical && !k2.vertical) {
    xc = k1.vx;
    yc = k2.m * xc + k2.c;
  } else if (k2.vertical && !k1.vertical) {
    xc = k2.vx;
    yc = k1.m * xc + k1.c;
  } else if (k1.exact_vertical) {
    // Both count as vertical, one only through its steep slope: its own equation.
    xc = k1.vx;
    yc = k2.m * xc + k2.c;
  } else if (k2.exact_vertical) {
    xc = k2.vx;
    yc = k1.m * xc + k1.c;
  } else {
    xc = -(k1.c - k2.c) / (k1.m - k2.m);
    yc = k1.m * xc + k1.c;
  }
  return std::isfinite(xc) && std::isfinite(yc);
}

CircleFit no_circle() {
  CircleFit f;
  f.status = -1;
  return f;
}

// The radius is measured from the centre after rounding to single, so it matches the stored
// centre.
CircleFit fit(double xc, double yc, Pt on) {
  CircleFit f;
  f.circle.xc = single(xc);
  f.circle.yc = single(yc);
  double dx = double(on.x) - f.circle.xc, dy = double(on.y) - f.circle.yc;
  f.circle.r = single(std::sqrt(dx * dx + dy * dy));
  f.status = 1;
  return f;
}

}  // namespace

int F_LINE_AB(Pt p1, Pt p2, LineAB& line) {
  // The vertical test runs first, so two identical points give status 0.
  if (p1.x == p2.x) return 0;
  if (p1.y == p2.y) {
    line.a = 0;
    line.b = p1.y;
    return -1;
  }
  line.a = single((double(p1.y) - p2.y) / (double(p1.x) - p2.x));
  line.b = single(double(p1.y) - double(line.a) * p1.x);
  return 1;
}

int F_LINE_XY(LineAB l1, LineAB l2, float& x, float& y) {
  if (l1.a == l2.a) return 0;
  // Equal intercepts mean both lines pass through (0, b); this is tested only after the slopes
  // differ.
  if (l1.b == l2.b) {
    x = 0;
    y = l1.b;
    return -1;
  }
  x = single((double(l2.b) - l1.b) / (double(l1.a) - l2.a));
  y = single(double(l1.a) * x + l1.b);
  return 1;
}

LineValue F_LINE_KOTENY(Pt p1, Pt p2, float x) {
  LineValue v;
  LineAB l;
  v.status = F_LINE_AB(p1, p2, l);
  // With status 0, p1.y is returned whatever x is.
  v.y = v.status == 0 ? p1.y : F_LEVELY(l, x);
  return v;
}

int F_LINE_KOTENX(Pt p1, Pt p2, float& x, float y) {
  LineAB l;
  int status = F_LINE_AB(p1, p2, l);
  if (status == 1) x = single((double(y) - l.b) / l.a);
  return status;
}

float F_LEVELY(LineAB line, float x) { return single(double(line.a) * x + line.b); }

float F_LEVELX(LineAB line, float y) {
  if (line.a == 0) return NoValue;
  return single((double(y) - line.b) / line.a);
}

// Lower half: with circle (0, 10, 5) and x = 3, y = 10 − 4 = 6.
float F_LEVELY2(Circle c, float x) {
  double dx = double(x) - c.xc;
  double arg = double(c.r) * c.r - dx * dx;
  if (arg < 0 || x < c.xc - c.r || x > c.xc + c.r) return NoValue;
  return single(c.yc - std::sqrt(arg));
}

float F_LEVELX2(Circle c, float y) {
  double dy = double(y) - c.yc;
  double arg = double(c.r) * c.r - dy * dy;
  if (arg < 0) return NoValue;
  return single(c.xc + std::sqrt(arg));
}

// The centre lies on the normal at b to b–c, which makes b–c tangent, and on the perpendicular
// bisector of a–b, so it is equidistant from a and b. Status −4 marks all three points above the
// centre when neither line is vertical.
CircleFit F_CIRCLE2_XYR(Pt a, Pt b, Pt c) {
  // Normal at b to b-c, and the perpendicular bisector of a-b.
  Construction normal = construction(double(c.x) - b.x, double(b.y) - c.y, b.x, b.y);
  double mx = (double(a.x) + b.x) / 2, my = (double(a.y) + b.y) / 2;
  Construction bisector = construction(double(a.x) - b.x, double(b.y) - a.y, mx, my);
  double xc = 0, yc = 0;
  if (!meet(normal, bisector, xc, yc)) return no_circle();
  CircleFit f = fit(xc, yc, b);
  if (!normal.vertical && !bisector.vertical && a.y > yc && b.y > yc && c.y > yc) f.status = -4;
  return f;
}

// The centre is where the perpendicular bisectors of p1–p2 and p2–p3 meet.
CircleFit F_CIRCLE3_XYR(Pt p1, Pt p2, Pt p3) {
  Construction k1 = construction(double(p1.x) - p2.x, double(p2.y) - p1.y, (double(p1.x) + p2.x) / 2,
                                 (double(p1.y) + p2.y) / 2);
  Construction k2 = construction(double(p3.x) - p2.x, double(p2.y) - p3.y, (double(p2.x) + p3.x) / 2,
                                 (double(p2.y) + p3.y) / 2);
  double xc = 0, yc = 0;
  if (!meet(k1, k2, xc, yc)) return no_circle();
  return fit(xc, yc, p2);
}

Crossing F_CIR_LINE(XRange range, Pt p1, Pt p2, Circle c) {
  Crossing out;
  // A vertical line takes the arc at its x, and a horizontal line takes the right-hand point at
  // its y. The flag tests only x against the range.
  if (p1.x == p2.x) {
    out.x = p1.x;
    out.y = F_LEVELY2(c, out.x);
    out.flag = range.xl <= out.x && out.x <= range.xr ? 1 : 0;
    return out;
  }
  if (p1.y == p2.y) {
    out.y = p1.y;
    out.x = F_LEVELX2(c, out.y);
    out.flag = range.xl <= out.x && out.x <= range.xr ? 1 : 0;
    return out;
  }
  LineAB l;
  F_LINE_AB(p1, p2, l);
  // For sloped lines, d is the arc minus the line. The search scans n subintervals of the range,
  // clipped to the circle, for a sign change. It then moves whichever end has the larger |d| to
  // the midpoint, up to 50 times, until one end is within t.
  auto d = [&](float x) { return double(F_LEVELY2(c, x)) - double(F_LEVELY(l, x)); };
  float t = 0.001f;
  int n = 10;
  for (int pass = 1;; ++pass) {
    float lo = std::max(range.xl, single(double(c.xc) - c.r));
    float hi = std::min(range.xr, single(double(c.xc) + c.r));
    float step = single((double(hi) - lo) / n);
    bool bracketed = false;
    float p = lo, q = hi;
    for (int i = 0; i < n; ++i) {
      float left = single(lo + double(step) * i), right = single(lo + double(step) * (i + 1));
      if (d(left) * d(right) <= 0) {
        p = left;
        q = right;
        bracketed = true;
        break;
      }
    }
    // Only the first pass reports a missing bracket; later passes search the whole range.
    if (!bracketed) {
      if (pass == 1) {
        out.flag = -2;
        return out;
      }
      p = lo;
      q = hi;
    }
    for (int moves = 0;; ++moves) {
      double dp = d(p), dq = d(q);
      if (std::fabs(dp) < t) {
        out.x = p;
        out.y = F_LEVELY2(c, p);
        out.flag = 1;
        return out;
      }
      if (std::fabs(dq) < t) {
        out.x = q;
        out.y = F_LEVELY2(c, q);
        out.flag = 1;
        return out;
      }
      if (moves == 50) break;
      float mid = single((double(p) + q) / 2);
      if (std::fabs(dp) > std::fabs(dq))
        p = mid;
      else
        q = mid;
    }
    if (pass > 3) {
      out.flag = 0;
      return out;
    }
    // Each failed pass loosens t to 0.01·pass and adds 7 subintervals: (0.001, 10), then (0.01,
    // 17), (0.02, 24) and (0.03, 31). Failing the fourth pass gives flag 0.
    t = single(0.01 * pass);
    n += 7;
  }
}

Crossing F_CIR_LINE2(XRange range, Pt p1, Pt p2, Circle c) {
  Crossing out;
  LineAB l;
  F_LINE_AB(p1, p2, l);
  double a = l.a, b = l.b, xc = c.xc, yc = c.yc, r = c.r;
  // Substituting y = a·x + b into (x − xc)² + (y − yc)² = r² gives A·x² + B·x + C = 0. A negative
  // discriminant returns flag 0 with x and y at 0.
  double A = 1 + a * a;
  double B = -2 * (xc - a * b + yc * a);
  double C = xc * xc + yc * yc + b * b - 2 * yc * b - r * r;
  double D = B * B - 4 * A * C;
  if (D < 0) return out;
  out.flag = -1;
  float x1 = single((std::sqrt(D) - B) / (2 * A));
  float x2 = single(-(B + std::sqrt(D)) / (2 * A));
  float y1 = F_LEVELY(l, x1), y2 = F_LEVELY(l, x2);
  // Keeps the root with the lower y; the range's right end is exclusive.
  if (y1 > y2) {
    out.x = x2;
    out.y = y2;
  } else {
    out.x = x1;
    out.y = y1;
  }
  if (range.xl <= out.x && out.x < range.xr) out.flag = 1;
  return out;
}

ThreePoints ENKO_3XY_CALC(Circle c) {
  ThreePoints t;
  // Takes points 0.5 inside each end plus the bottom. Circle (10, 20, 5) gives x = 5.5, 10 and
  // 14.5, with y ≈ 17.82, 15 and 17.82. A radius under 0.25 leaves status 0.
  t.p1.x = single(double(c.xc) - c.r + 0.5);
  t.p2.x = c.xc;
  t.p3.x = single(double(c.xc) + c.r - 0.5);
  double r2 = double(c.r) * c.r;
  double d1 = double(t.p1.x) - c.xc, d3 = double(t.p3.x) - c.xc;
  if (r2 - d1 * d1 < 0 || r2 - d3 * d3 < 0) return t;
  t.p1.y = single(c.yc - std::sqrt(r2 - d1 * d1));
  t.p2.y = single(double(c.yc) - c.r);
  t.p3.y = single(c.yc - std::sqrt(r2 - d3 * d3));
  t.status = 1;
  return t;
}

// Each axis scale is box size over data size, and the smaller is used. The other axis's max is
// widened to match the box shape. For a 200×100 box and data 0..100 by 0..100, kx = 2 and ky = 1,
// so xmax becomes 200 and 1 is returned.
float G_CHG(float& xmax, float& ymax, float xmin, float ymin, ScreenBox box) {
  double dx = double(xmax) - xmin, dy = double(ymax) - ymin;
  double w = double(box.sx2) - box.sx1, h = double(box.sy2) - box.sy1;
  // A degenerate window is widened rather than divided by.
  if (!(dx > 0)) dx = 1;
  if (!(dy > 0)) dy = 1;
  double kx = w / dx, ky = h / dy;
  if (kx <= ky) {
    ymax = single(dx * h / w + ymin);
    return single(kx);
  }
  xmax = single(dy * w / h + xmin);
  return single(ky);
}

bool section_segment(Pt p1, Pt p2, const SectionWindow& v, Pt& s1, Pt& s2) {
  if (p1.x < v.xmin && p2.x < v.xmin) return false;
  if (p1.x > GraphXMax && p2.x > GraphXMax) return false;
  // Only sloped segments are clipped, and at most one clip applies, checked in the order left,
  // right, bottom, top.
  if (p1.x != p2.x && p1.y != p2.y) {
    LineAB l;
    F_LINE_AB(p1, p2, l);
    if (p1.x < v.xmin) {
      p1.x = v.xmin;
      p1.y = F_LEVELY(l, p1.x);
    } else if (p2.x > GraphXMax) {
      p2.x = GraphXMax;
      p2.y = F_LEVELY(l, p2.x);
    } else if (p1.y < v.ymin) {
      p1.y = v.ymin;
      p1.x = F_LEVELX(l, p1.y);
    } else if (p2.y > GraphYMax) {
      p2.y = GraphYMax;
      p2.x = F_LEVELX(l, p2.y);
    }
  }
  auto map = [&](Pt p) {
    return Pt{single((double(p.x) - v.xmin) * v.scale + v.sx0), single((double(p.y) - v.ymin) * v.scale + v.sy0)};
  };
  s1 = map(p1);
  s2 = map(p2);
  return true;
}

void G_LINE(Pt p1, Pt p2, int line_type, int colour, const SectionWindow& v) {
  Pt s1, s2;
  if (section_segment(p1, p2, v, s1, s2)) P_LINE(s1.x, s1.y, s2.x, s2.y, line_type, colour);
}

// The caller's box is filled when its xmin equals its xmax and is reused afterwards. A point
// within 1e-7 of an edge returns 2. Otherwise, the y values where x = p.x meets the outline are
// sorted descending and paired; the point is inside when it lies strictly within a pair.
int INCA_NEW(Pt p, const std::vector<Pt>& polygon, Bounds& box) {
  const int n = static_cast<int>(polygon.size());
  if (n < 1) return 0;
  if (box.xmin == box.xmax) {
    box = {polygon[0].x, polygon[0].x, polygon[0].y, polygon[0].y};
    for (const Pt& v : polygon) {
      box.xmin = std::min(box.xmin, v.x), box.xmax = std::max(box.xmax, v.x);
      box.ymin = std::min(box.ymin, v.y), box.ymax = std::max(box.ymax, v.y);
    }
  }
  if (p.x < box.xmin || p.x > box.xmax || p.y < box.ymin || p.y > box.ymax) return 0;
  // Indices wrap modulo n, negatives included, because the runs look at i − 1 and j + 1.
  auto at = [&](int i) { return polygon[((i % n) + n) % n]; };
  constexpr double kOn = 0.0000001, kHit = 0.001;
  for (int i = 0; i < n; ++i) {
    Pt a = at(i), b = at(i + 1);
    double dx = double(b.x) - a.x, dy = double(b.y) - a.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    if (std::sqrt(ex * ex + ey * ey) < kOn) return 2;
  }
  auto hit = [&](int i) { return std::fabs(double(at(i).x) - p.x) < kHit; };
  std::vector<double> ys;
  // Edges crossed away from their ends.
  for (int i = 0; i < n; ++i) {
    Pt a = at(i), b = at(i + 1);
    double la = 0, lb = 0;
    int flag = 0;
    PP_LINE_AB(a.x, a.y, b.x, b.y, la, lb, flag);
    // Edges with flag 0 from PP_LINE_AB, or with an end within 0.001 of the line, are left to the
    // run handling below.
    if (flag == 0 || hit(i) || hit(i + 1)) continue;
    if (std::min(a.x, b.x) < p.x && p.x < std::max(a.x, b.x)) ys.push_back(la * p.x + lb);
  }
  // Runs of vertices on the vertical line: once where the outline passes through, twice
  // at a local x extreme.
  int start = -1;
  // Starts after the last vertex off the line, so no run is split across the wrap. If every vertex
  // is on the line, the result is 0.
  for (int i = 0; i < n; ++i)
    if (!hit(i)) start = i;
  if (start < 0) return 0;
  for (int i = start + 1; i <= start + n; ++i) {
    if (!hit(i)) continue;
    int j = i;
    while (j + 1 <= start + n && hit(j + 1)) ++j;
    double before = double(at(i - 1).x) - p.x, after = double(at(j + 1).x) - p.x;
    double lo = at(i).y, hi = at(i).y;
    for (int k = i; k <= j; ++k) lo = std::min(lo, double(at(k).y)), hi = std::max(hi, double(at(k).y));
    // Neighbours on the same side mean the outline touches and turns back, so both extremes are
    // added and form a pair. Otherwise the outline crosses, and one value is added.
    if (before * after > 0) {
      ys.push_back(hi);
      ys.push_back(lo);
    } else {
      ys.push_back(at(i).y);
    }
    i = j;
  }
  // Keeps at most 50 crossing values.
  if (ys.size() > 50) ys.resize(50);
  INCA_SORT(ys);
  for (std::size_t k = 0; k + 1 < ys.size(); k += 2)
    if (ys[k] > p.y && p.y > ys[k + 1]) return 1;
  return 0;
}

// Bubble sort in descending order, stopping after a pass with no swaps.
void INCA_SORT(std::vector<double>& values) {
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
      if (values[i] < values[i + 1]) {
        std::swap(values[i], values[i + 1]);
        swapped = true;
      }
    }
  }
}

}  // namespace kov
