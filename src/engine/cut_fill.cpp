// Cut and fill surfaces.
#include "engine/cut_fill.h"

#include <algorithm>
#include <cmath>

namespace kov {

namespace {

// Narrows a double result to a single; the arithmetic in this file runs in double and only the
// stored values are singles.
float single(double v) { return static_cast<float>(v); }

// Elevation of the first segment of the list that holds x; `none` when no segment does.
float first_holding(const std::vector<Pt>& pts, float x, float none) {
  // Segments are tried in list order and the first one holding x wins, so at a shared vertex the
  // earlier segment gives the value; a list of fewer than two points, or a segment running right
  // to left (F_HANTEI5 needs p1.x <= x <= p2.x), yields `none`.
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    SegmentValue v = F_HANTEI5(pts[i], pts[i + 1], x);
    if (v.flag == 1) return v.y;
  }
  return none;
}

}  // namespace

// Example: toe (10, 0), gradient 1.5, step height 2, berm 1, two steps gives (xl,0), (10,0),
// (13,2), (14,2), (17,4), (18,4); step k's riser ends at toe_x + k·gradient·height + (k-1)·berm.
std::vector<Pt> fill_cut_profile(XRange window, const FillCutShape& s) {
  std::vector<Pt> p;
  p.push_back({window.xl, s.toe_y});
  p.push_back({s.toe_x, s.toe_y});
  // The step count is bounded by the profile table; the caller refuses a larger count.
  for (int k = 1; k <= s.steps && static_cast<int>(p.size()) + 2 <= kMaxProfilePoints; ++k) {
    double rise = double(k) * s.gradient * s.step_height;
    float y = single(s.toe_y + double(k) * s.step_height);
    p.push_back({single(s.toe_x + rise + double(k - 1) * s.berm_width), y});
    p.push_back({single(s.toe_x + rise + double(k) * s.berm_width), y});
  }
  // The last point is moved to the window's right edge, so the top berm runs level to xr; with
  // zero steps this moves the toe point itself and the profile is the flat line y = toe_y.
  p.back().x = window.xr;
  return p;
}

SurfaceStatus F_CB_IN(XRange window, const FillCutShape& shape, const Polyline& ground, Polyline& surface,
                      int kind) {
  surface.clear();
  // Two base points plus two per step must fit the 1000-point table: (1000 - 2) / 2 = 499 steps at
  // most; the surface was cleared first, so a refusal leaves it empty.
  if (!(shape.steps <= (kMaxProfilePoints - 2) / 2)) return SurfaceStatus::TooManyPoints;
  std::vector<Pt> profile = fill_cut_profile(window, shape);
  std::vector<Pt> g = ground.points();
  std::vector<Pt> result = F_CB(g, profile, kind);
  if (result.size() > static_cast<std::size_t>(kMaxPoints)) return SurfaceStatus::TooManyPoints;
  // The right end of the merged surface is set to the highest ground elevation, whichever of
  // ground or profile produced that point.
  if (!g.empty() && !result.empty()) {
    float highest = g[0].y;
    for (const Pt& p : g) highest = std::max(highest, p.y);
    result.back().y = highest;
  }
  surface.assign(result);
  return SurfaceStatus::Built;
}

// At an x outside one line, first_holding gives -100000 for a fill (it loses to max) or +100000
// for a cut (it loses to min), so the other line decides; an x outside both keeps that sentinel.
std::vector<Pt> F_CB(const std::vector<Pt>& ground, const std::vector<Pt>& profile, int kind) {
  std::vector<Pt> crossings = F_CLOSS(ground, profile);
  std::vector<float> gx, px, cx;
  for (const Pt& p : ground) gx.push_back(p.x);
  for (const Pt& p : profile) px.push_back(p.x);
  for (const Pt& p : crossings) cx.push_back(p.x);
  std::vector<float> xs = F_XSORT(gx, px, cx);
  const float none = kind == kFill ? -100000.0f : 100000.0f;
  std::vector<Pt> out;
  out.reserve(xs.size());
  for (float x : xs) {
    float yg = first_holding(ground, x, none);
    float yp = first_holding(profile, x, none);
    out.push_back({x, kind == kFill ? std::max(yg, yp) : std::min(yg, yp)});
  }
  return out;
}

std::vector<Pt> F_CLOSS(const std::vector<Pt>& ground, const std::vector<Pt>& profile) {
  std::vector<Pt> out;
  for (std::size_t i = 0; i + 1 < ground.size(); ++i) {
    for (std::size_t j = 0; j + 1 < profile.size(); ++j) {
      SegmentCrossing k = F_HANTEI9({ground[i], ground[i + 1]}, {profile[j], profile[j + 1]});
      // The break keeps only the first profile segment found, so a ground segment that crosses the
      // profile twice contributes a single crossing.
      if (k.flag == 1) {
        out.push_back({k.x, k.y});
        break;
      }
    }
  }
  return out;
}

std::vector<float> F_XSORT(const std::vector<float>& a, const std::vector<float>& b, const std::vector<float>& c) {
  std::vector<float> all;
  all.reserve(a.size() + b.size() + c.size());
  all.insert(all.end(), a.begin(), a.end());
  all.insert(all.end(), b.begin(), b.end());
  all.insert(all.end(), c.begin(), c.end());
  Q_INSSORT4(all);
  return all;
}

void Q_INSSORT4(std::vector<float>& list) {
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
      if (list[i] > list[i + 1]) {
        std::swap(list[i], list[i + 1]);
        swapped = true;
      }
    }
  }
  // std::unique drops only exactly equal neighbours, so two x values differing in their last bit
  // both stay.
  list.erase(std::unique(list.begin(), list.end()), list.end());
}

SegmentCrossing F_HANTEI9(Segment s1, Segment s2) {
  SegmentCrossing k;
  LineAB l1, l2;
  int f1 = F_LINE_AB(s1.p1, s1.p2, l1);
  int f2 = F_LINE_AB(s2.p1, s2.p2, l2);
  // When F_LINE_AB returns 0 for both segments no crossing is reported; a 0 for one of them takes
  // the crossing at that segment's first x on the other segment's line.
  if (f1 == 0 && f2 == 0) return k;
  if (f1 == 0) {
    k.x = s1.p1.x;
    k.y = F_LEVELY(l2, k.x);
  } else if (f2 == 0) {
    k.x = s2.p1.x;
    k.y = F_LEVELY(l1, k.x);
  } else if (l1.a == l2.a) {
    return k;
  } else {
    F_LINE_XY(l1, l2, k.x, k.y);
  }
  // Only x is tested, so a crossing with a segment whose x range is a single value is accepted at
  // any height.
  auto within = [&](Segment s) {
    return std::min(s.p1.x, s.p2.x) <= k.x && k.x <= std::max(s.p1.x, s.p2.x);
  };
  k.flag = within(s1) && within(s2) ? 1 : 0;
  return k;
}

SegmentValue F_HANTEI5(Pt p1, Pt p2, float x) {
  SegmentValue v;
  // Example: p1 (5, 2), p2 (5, 8), x = 5 widens p2.x to 5.001 and gives y = 2 + 6·0/0.001 = 2.
  if (p1.x == p2.x) p2.x = single(double(p1.x) + 0.001);
  if (p1.x <= x && x <= p2.x) {
    v.flag = 1;
    v.y = single(p1.y + (double(p2.y) - p1.y) * (double(x) - p1.x) / (double(p2.x) - p1.x));
  }
  return v;
}

SurfaceStatus build_ground_surface(SlopeModel& m) {
  // The top natural line is the stratum numbered by `layers`, clamped into 1..kMaxLayers; point 0
  // of the copy is zeroed.
  const Polyline& top = m.stratum[std::clamp(m.layers, 1, kMaxLayers)].top;
  m.surface = top;
  m.surface.x[0] = m.surface.y[0] = 0;
  // The fill first, then the cut on the fill surface. A fill is built like a cut, also
  // with a berm width of 0.
  const struct {
    bool on;
    const FillCutShape& shape;
    int kind;
  } steps[] = {{m.fill_on(), m.fill, kFill}, {m.cut_on(), m.cut, kCut}};
  for (const auto& s : steps) {
    // A shape that is switched off, or has gradient 0 or step height 0, is skipped; otherwise each
    // built surface feeds the next step, so the cut is cut into the fill.
    if (!s.on || s.shape.gradient == 0 || s.shape.step_height == 0) continue;
    Polyline built;
    if (F_CB_IN({m.xmin, m.xmax}, s.shape, m.surface, built, s.kind) != SurfaceStatus::Built) {
      // Any failure discards an already built fill too and restores the plain top line.
      m.surface = top;
      return SurfaceStatus::TooManyPoints;
    }
    m.surface = built;
  }
  return SurfaceStatus::Built;
}

}  // namespace kov
