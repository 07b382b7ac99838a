// Slip-surface and uplift-line geometry.
#include "engine/uplift.h"

#include <cmath>

#include "engine/cut_fill.h"
#include "platform/window.h"
#include "plot/geometry.h"
#include "screen/number_text.h"
#include "screen/string_helpers.h"

namespace kov {

namespace {

constexpr double kPi = 3.141592654;
// Used as an unbounded x: in mode 1 a straight first segment reaches left, and a straight last
// segment right, to this distance.
constexpr float kFar = 10000000.0f;

// How a slip segment is evaluated: on its circle, or on a straight line between two
// points (a straight segment, or the chord of an arc whose points lie on the upper half).
struct Curve {
  // None marks a shape code outside the four, or an arc whose circle fit returned a status other
  // than 1 or -4; callers skip such segments.
  enum Kind { None, Arc, Line } kind = None;
  Circle circle;
  Pt a, b;  // the straight piece
};

Curve curve_of(const SlipSegment& s) {
  Curve c;
  CircleFit f;
  switch (s.shape) {
    case shape::Straight:
      c.kind = Curve::Line, c.a = s.p1, c.b = s.p3;
      return c;
    case shape::FrontArc: f = F_CIRCLE2_XYR(s.p1, s.p2, s.p3), c.a = s.p1, c.b = s.p2; break;
    // The rear arc is the front arc mirrored: its points go to the same fit in reverse, P3, P2,
    // P1, while its piece runs from P2 to P3.
    case shape::RearArc: f = F_CIRCLE2_XYR(s.p3, s.p2, s.p1), c.a = s.p2, c.b = s.p3; break;
    case shape::ThreePoint: f = F_CIRCLE3_XYR(s.p1, s.p2, s.p3), c.a = s.p1, c.b = s.p3; break;
    default: return c;
  }
  // Status 1 gives the circle, -4 keeps the chord a..b as a straight piece, and any other status
  // leaves the segment as None.
  if (f.status == 1) {
    c.kind = Curve::Arc;
    c.circle = f.circle;
  } else if (f.status == -4) {
    c.kind = Curve::Line;  // the arc's own chord
  }
  return c;
}

// The x range of segment k of n as the mode extends it; `from` is the ray's start (mode 2).
XRange range_of(const SlipSegment& s, const Curve& c, bool first, bool last, int mode, float from) {
  // Mode 1 stretches the first and last segments to the ends of their circle (xc ± r), or to ±kFar
  // when straight, so a probe beyond the entered surface still finds it; for example, a first
  // three-point arc with xc 20 and r 15 starts at x 5. Mode 2 moves the first segment's left end
  // to `from`.
  XRange r;
  bool arc = c.kind == Curve::Arc;
  switch (s.shape) {
    case shape::FrontArc:
      r = {s.p1.x, s.p2.x};
      if (first && mode == 1 && arc) r.xl = c.circle.xc - c.circle.r;
      // Unlike the three-point and straight cases, the front arc takes `from` only when it lies
      // left of P1, so its range is never narrowed.
      if (first && mode == 2 && from < s.p1.x) r.xl = from;
      break;
    case shape::RearArc:
      r = {s.p2.x, s.p3.x};
      // A rear arc is stretched only to the right, and only as the last segment.
      if (last && mode == 1 && arc) r.xr = c.circle.xc + c.circle.r;
      break;
    case shape::ThreePoint:
      r = {s.p1.x, s.p3.x};
      if (first && mode == 1 && arc) r.xl = c.circle.xc - c.circle.r;
      if (last && mode == 1 && arc) r.xr = c.circle.xc + c.circle.r;
      if (first && mode == 2) r.xl = from;
      break;
    default:
      r = {s.p1.x, s.p3.x};
      if (first && mode == 1) r.xl = -kFar;
      if (last && mode == 1) r.xr = kFar;
      if (first && mode == 2) r.xl = from;
      break;
  }
  return r;
}

float phi_of(const PhiTable& phi, int set, int stratum) {
  // A set outside 0..3 becomes 1, so set 7 reads set 1; set 0, or a stratum outside 1..kMaxStrata,
  // gives phi 0.
  if (set < 0 || set > kMaxStrengthSets) set = 1;  // as the slice kit corrects a set
  if (set == 0 || stratum < 1 || stratum > kMaxStrata) return 0;
  return phi[set][stratum];
}

// Both ends of the range count as inside.
bool holds(XRange r, float x) { return r.xl <= x && x <= r.xr; }

}  // namespace

PhiTable phi_table(const SlopeModel& m) {
  PhiTable t{};
  for (int set = 1; set <= kMaxStrengthSets; ++set)
    for (int s = 1; s <= kMaxStrata; ++s) t[set][s] = m.stratum[s].sets[set].phi;
  return t;
}

Pt HANE_AGE(float phi, Pt from, float d) {
  // The point moves d to the left and rises by d·tan(45 − φ/2) degrees: φ 30 gives tan 30° ≈
  // 0.577, so from (10, 0) with d 1 the result is (9, 0.577); a negative d moves right and down.
  double slope = std::tan(kPi * (45 - double(phi) / 2) / 180);
  return {float(double(from.x) - d), float(double(from.y) + double(d) * slope)};
}

Elevation CHIHYOU_XY(const StrataView& v, int s, float x) {
  const Polyline& l = v.line(s);
  // Adjacent point pairs are tried in order until the terminator; the first pair whose F_HANTEI5
  // flag is 1 gives the elevation, and no such pair gives flag -1.
  for (int j = 1; j + 1 < Polyline::kEntries && l.x[j] != NoValue && l.x[j + 1] != NoValue; ++j) {
    SegmentValue sv = F_HANTEI5(l.at(j), l.at(j + 1), x);
    if (sv.flag == 1) return {sv.y, 1};
  }
  return {0, -1};
}

Location LOCATION_XY(const StrataView& v, Pt p) {
  float x0 = 100000000.0f;
  // Entry 0 of each line is set to the leftmost first x among all lines, at that line's own first
  // elevation, so each line reaches flat to the common left end. This writes into the lines the
  // view points at.
  for (int s = 1; s <= v.n; ++s) x0 = std::min(x0, v.line(s).x[1]);
  for (int s = 1; s <= v.n; ++s) {
    Polyline& l = (*v.lines)[s];
    l.x[0] = x0;
    l.y[0] = l.y[1];
  }
  std::array<float, kMaxStrata + 1> e{};
  e[0] = -100000;
  for (int s = 1; s <= v.n; ++s) {
    const Polyline& l = v.line(s);
    bool found = false;
    for (int j = 0; j + 1 < Polyline::kEntries; ++j) {
      if (l.x[j + 1] == NoValue) break;
      SegmentValue sv = F_HANTEI5(l.at(j), l.at(j + 1), p.x);
      if (sv.flag == 1) {
        e[s] = sv.y;
        found = true;
        break;
      }
    }
    // A line with no elevation at p.x makes the whole lookup fail with flag -1.
    if (!found) return {0, -1};
  }
  // Stratum s runs from line s − 1 (included) up to line s (excluded): with lines at elevations 2
  // and 5, p.y 3 gives stratum 2, while p.y 5 or higher gives {0, 0}, above every line.
  for (int s = 1; s <= v.n; ++s)
    if (e[s - 1] <= p.y && p.y < e[s]) return {s, 1};
  return {0, 0};
}

RayCrossing KOUTEN_XY(const StrataView& v, int s, Pt a, Pt b) {
  const Polyline& l = v.line(s);
  for (int j = 1; j + 1 < Polyline::kEntries && l.x[j] != NoValue && l.x[j + 1] != NoValue; ++j) {
    // The first crossing in the line's point order is returned, not the one nearest to a.
    SegmentCrossing k = F_HANTEI9({l.at(j), l.at(j + 1)}, {a, b});
    if (k.flag == 1) return {k.x, k.y, j, 1};
  }
  return {};
}

RayCrossing SLIP_XY(const std::vector<SlipSegment>& segments, int mode, float x) {
  const int n = static_cast<int>(segments.size());
  for (int k = 0; k < n; ++k) {
    const SlipSegment& s = segments[k];
    if (s.shape != shape::Straight && s.shape != shape::FrontArc && s.shape != shape::RearArc &&
        s.shape != shape::ThreePoint)
      continue;
    // The segment's own points first.
    const Pt* ends[3] = {nullptr, nullptr, nullptr};
    if (s.shape == shape::Straight) ends[0] = &s.p1, ends[1] = &s.p3;
    if (s.shape == shape::FrontArc) ends[0] = &s.p1, ends[1] = &s.p2;
    if (s.shape == shape::RearArc) ends[0] = &s.p2, ends[1] = &s.p3;
    if (s.shape == shape::ThreePoint) ends[0] = &s.p1, ends[1] = &s.p2, ends[2] = &s.p3;
    for (const Pt* e : ends)
      if (e && e->x == x) return {x, e->y, k + 1, 1};
    Curve c = curve_of(s);
    if (c.kind == Curve::None) continue;
    // Only mode 1 stretches ranges here; any other mode is passed as 0, so mode 2's `from` never
    // applies to a vertical probe.
    XRange r = range_of(s, c, k == 0, k == n - 1, mode == 1 ? 1 : 0, x);
    if (!holds(r, x)) continue;
    float y = NoValue;
    if (c.kind == Curve::Arc) {
      y = F_LEVELY2(c.circle, x);
    } else if (c.a.x != c.b.x) {
      y = F_LINE_KOTENY(c.a, c.b, x).y;
    }
    if (y != NoValue) return {x, y, k + 1, 1};
  }
  // Nothing found: flag 0 and segment number n + 1.
  return {x, 0, n + 1, 0};
}

RayCrossing SLIP_KOTEN(const std::vector<SlipSegment>& segments, int mode, Pt a, Pt b) {
  const int n = static_cast<int>(segments.size());
  const bool vertical_ray = a.x == b.x;
  // A vertical ray is answered by SLIP_XY first, because further down arcs are skipped for it and
  // a vertical straight value needs the segment's own line.
  if (vertical_ray) {
    RayCrossing r = SLIP_XY(segments, mode, a.x);
    if (r.flag == 1) return r;
  }
  double ra = 0, rb = 0;
  int ray_flag = 0;
  // As the vertical case uses sa and sb, the lines come back as y = a·x + b, and flag 0 marks a
  // vertical line.
  PP_LINE_AB(a.x, a.y, b.x, b.y, ra, rb, ray_flag);
  for (int k = 0; k < n; ++k) {
    const SlipSegment& s = segments[k];
    Curve c = curve_of(s);
    if (c.kind == Curve::None) continue;
    XRange r = range_of(s, c, k == 0, k == n - 1, mode, a.x);
    if (c.kind == Curve::Arc) {
      if (vertical_ray) continue;
      Crossing x = F_CIR_LINE2(r, a, b, c.circle);
      if (x.flag == 1) return {x.x, x.y, k + 1, 1};
      continue;
    }
    double sa = 0, sb = 0;
    int seg_flag = 0;
    PP_LINE_AB(c.a.x, c.a.y, c.b.x, c.b.y, sa, sb, seg_flag);
    if (seg_flag == 0) continue;  // a vertical piece: no value on it
    float X = 0, Y = 0;
    if (vertical_ray) {
      X = a.x;
      Y = float(sa * X + sb);
    } else {
      int f = 0;
      PP_LINE_XY(sa, sb, ra, rb, X, Y, f);
      if (f == 0) continue;
    }
    // The crossing must lie in the segment's x range; the first segment in order that holds it
    // wins.
    if (holds(r, X)) return {X, Y, k + 1, 1};
  }
  return {0, 0, n + 1, 0};
}

UpliftLine HANE_SO(float x, const StrataView& v, int strength_set, const PhiTable& phi,
                   const std::vector<SlipSegment>& segments) {
  UpliftLine line;
  RayCrossing start = SLIP_XY(segments, 1, x);
  if (start.flag != 1) return line;
  line.segment = start.segment;
  Pt cur{x, start.y};
  line.points.push_back(cur);
  const int top = v.n;
  while (true) {
    // Bounded: a probe that returns to a stratum already passed could repeat the steps.
    if (line.count() >= kMaxUpliftPoints) return {};
    // The stratum is probed 0.1 to the left and slightly up (the 30° rise of φ 30), so a point
    // lying on a boundary is placed in the stratum the line is about to enter.
    Location loc = LOCATION_XY(v, HANE_AGE(30, cur, 0.1f));
    if (loc.flag == -1) return {};
    Pt far = HANE_AGE(phi_of(phi, strength_set, loc.stratum), cur, 500);
    RayCrossing g = KOUTEN_XY(v, top, cur, far);
    if (g.flag != 1) return {};
    if (loc.stratum > 0 && loc.stratum < top) {
      RayCrossing k = KOUTEN_XY(v, loc.stratum, cur, far);
      // The ray runs leftward, so the crossing with the larger x is met first: when the stratum's
      // top comes before the ground, the line bends there and a new angle is taken.
      if (k.flag == 1 && g.x < k.x) {
        cur = {k.x, k.y};
        line.points.push_back(cur);
        continue;
      }
    }
    line.points.push_back({g.x, g.y});
    break;
  }
  int n = line.count();
  std::vector<float> xs(n + 1), ys(n + 1);
  for (int i = 0; i < n; ++i) xs[i + 1] = line.points[i].x, ys[i + 1] = line.points[i].y;
  // The points go into arrays indexed from 1, as PP_SORT takes them, and are sorted by x before
  // being copied back.
  PP_SORT(xs, ys, n, 0);
  line.points.resize(n);
  for (int i = 0; i < n; ++i) line.points[i] = {xs[i + 1], ys[i + 1]};
  return line;
}

UpliftLine HANE_CO(float x, int& mode, const StrataView& v, int strength_set, const PhiTable& phi,
                   const std::vector<SlipSegment>& segments) {
  UpliftLine line;
  // Mode 2 lets SLIP_KOTEN stretch the first slip segment left to the ray's start.
  mode = 2;
  Elevation g = CHIHYOU_XY(v, v.n, x);
  if (g.flag != 1) return line;
  Pt cur{x, g.y};
  line.points.push_back(cur);
  // The probe goes right and down at 45° (φ 0), 0.2 at a time: d −0.2 from (10, 5) probes (10.2,
  // 4.8).
  float d = -0.2f;
  int previous = -1;
  while (true) {
    if (line.count() >= kMaxUpliftPoints) return {};
    Location loc = LOCATION_XY(v, HANE_AGE(0, cur, d));
    // The probe goes deeper until it lands in a stratum that is neither above all lines nor the
    // previous one, giving up past 10; d keeps its depth for later steps.
    while (loc.stratum == 0 || (previous >= 0 && loc.stratum == previous)) {
      d = float(double(d) - 0.2);
      if (d < -10) return {};
      loc = LOCATION_XY(v, HANE_AGE(0, cur, d));
    }
    previous = loc.stratum;
    // The ray runs 1000 to the right and down at the angle of the probed stratum's phi.
    Pt far = HANE_AGE(phi_of(phi, strength_set, loc.stratum), cur, -1000);
    RayCrossing s = SLIP_KOTEN(segments, mode, cur, far);
    // A slip-surface crossing left of the current point would turn the line back, so the whole
    // line is dropped.
    if (s.flag != 1 || s.x < cur.x) return {};
    line.segment = s.segment;
    // The boundary below the probed stratum is line loc.stratum − 1; going right, a crossing with
    // smaller x than the slip surface is met first, and the line bends there.
    if (loc.stratum - 1 > 0) {
      RayCrossing k = KOUTEN_XY(v, loc.stratum - 1, cur, far);
      if (k.flag == 1 && k.x < s.x) {
        cur = {k.x, k.y};
        line.points.push_back(cur);
        // More points than strata plus one only prints ERROR(10) and waits for a key; the loop
        // goes on.
        if (line.count() > v.n + 1) {
          Window& w = win();
          w.print("");
          w.print("");
          w.print("");
          w.print("ERROR(10)");
          w.wait_key();
        }
        continue;
      }
    }
    line.points.push_back({s.x, s.y});
    break;
  }
  return line;
}

std::vector<SlipSegment> CORD_CO(const std::vector<SlipSegment>& segments, int strength_set, const UpliftLine& line) {
  std::vector<SlipSegment> out;
  const int n = line.count();
  // Each pair of uplift points becomes a straight segment in the given set; for example, 3 points
  // meeting segment 2 of 4 give 2 straight segments followed by segments 2, 3 and 4.
  for (int k = 0; k + 1 < n; ++k) {
    SlipSegment s;
    s.shape = shape::Straight;
    s.strength_set = strength_set;
    s.p1 = line.points[k];
    s.p3 = line.points[k + 1];
    out.push_back(s);
  }
  if (n < 1) return out;
  const Pt end = line.points[n - 1];
  // A segment number of 0, or one beyond the list, appends no slip segments.
  for (int j = line.segment; j >= 1 && j <= static_cast<int>(segments.size()); ++j) {
    SlipSegment s = segments[j - 1];
    if (j == line.segment) {
      if (s.shape == shape::RearArc) {
        CircleFit f = F_CIRCLE2_XYR(s.p3, s.p2, s.p1);
        if (f.status == 1) {
          // The cut rear arc becomes a three-point arc on the same circle: the line's end, the
          // circle's point at the middle x, and P3.
          s.shape = shape::ThreePoint;
          s.p1 = end;
          s.p2.x = float((double(s.p1.x) + s.p3.x) / 2);
          s.p2.y = F_LEVELY2(f.circle, s.p2.x);
        } else if (f.status == -4) {
          s.shape = shape::Straight;  // the arc's own chord, from the line's end
          s.p1 = end;
          s.p2 = {};
        }
        // status -1: kept as entered, so the engine reports the arc.
      } else {
        // Other shapes keep their code and only move P1 to the line's end.
        s.p1 = end;
      }
    }
    out.push_back(s);
  }
  return out;
}

void AUTOCHANGE_CXY(const SlopeModel& m, StrataLines& out) {
  const int n = m.strata_count();
  for (int s = 1; s <= n && s <= kMaxStrata; ++s) out[s] = m.stratum[s].top;
  if ((m.fill_on() || m.cut_on()) && n >= 1 && n <= kMaxStrata) out[n] = m.surface;
}

std::string HANI_XX(const SlopeModel& m) {
  // The clamp keeps the index in 1..6 even with no strata.
  const int n = std::clamp(m.strata_count(), 1, kMaxStrata);
  const Polyline& ground = (m.fill_on() || m.cut_on()) ? m.surface : m.stratum[n].top;
  // A line with no points leaves these limits, and they are printed as they are.
  float lo = 1000000, hi = -1000000;
  for (int i = 1; i <= kMaxPoints && ground.x[i] != NoValue; ++i) {
    lo = std::min(lo, ground.x[i]);
    hi = std::max(hi, ground.x[i]);
  }
  return "Ｘは( " + trim_blanks(format_picture("#####.## ～", lo)) + " " +
         trim_blanks(format_picture("#####.## )の範囲です", hi));
}

UpliftLine case_uplift_line(const SlopeModel& m, const SlipCase& c) {
  StrataLines lines;
  AUTOCHANGE_CXY(m, lines);
  StrataView v{std::clamp(m.strata_count(), 0, kMaxStrata), &lines};
  if (v.n < 1 || !std::isfinite(c.uplift_strength)) return {};
  PhiTable phi = phi_table(m);
  // The set is the nearest whole number after clamping to ±100, so 2.6 gives set 3; phi_of then
  // maps a set outside 0..3 to 1.
  int set = static_cast<int>(std::lround(std::clamp(c.uplift_strength, -100.0f, 100.0f)));
  // Any start other than 2 begins on the slip surface.
  if (c.uplift_start != 2) return HANE_SO(c.uplift_x, v, set, phi, c.segments);
  int mode = 0;
  return HANE_CO(c.uplift_x, mode, v, set, phi, c.segments);
}

std::array<float, kMaxStrata + 1> FS_VOLUME_CALC(const StrataView& v) {
  std::array<float, kMaxStrata + 1> area{};
  if (v.n < 2) return area;
  const Polyline& first = v.line(1);
  int count = first.count();
  if (count < 1) return area;
  float lo = first.x[1], hi = first.x[1];
  for (int i = 1; i <= count; ++i) lo = std::min(lo, first.x[i]), hi = std::max(hi, first.x[i]);
  // One sample a metre; the coordinate range of the model bounds the count.
  for (long i = 0; lo + double(i) <= hi && i < 1000000; ++i) {
    float x = float(lo + double(i));
    for (int s = 1; s < v.n; ++s) {
      Elevation below = CHIHYOU_XY(v, s, x), above = CHIHYOU_XY(v, s + 1, x);
      if (below.flag != 1 || above.flag != 1) continue;
      double d = double(above.y) - below.y;
      if (d > 0) area[s + 1] = float(area[s + 1] + d);
    }
  }
  return area;
}

}  // namespace kov
