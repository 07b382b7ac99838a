// Slip shape lists.
#include "engine/slip_shapes.h"

#include "platform/window.h"

namespace kov {

namespace {

// The chain vertices of segment k's P1, P2, P3 (P2 = -1 for a straight segment).
struct Roles {
  int p1 = 0, p2 = -1, p3 = 0;
  bool known = true;
};

// Vertex indexes from a segment's chain index i: straight uses i and i + 1, front arc i, i + 1, i
// + 2, rear arc and three-point i - 1, i, i + 1; unknown shapes are marked and skipped by the
// callers.
Roles roles(int shape_code, int i) {
  switch (shape_code) {
    case shape::Straight: return {i, -1, i + 1};
    case shape::FrontArc: return {i, i + 1, i + 2};
    case shape::RearArc:
    case shape::ThreePoint: return {i - 1, i, i + 1};
    default: return {0, -1, 0, false};
  }
}

}  // namespace

// index[k + 1] is a running count where a three-point segment takes two steps and others one; e.g.
// straight, three-point, straight gives 1, 3, 4 and total 5.
VertexIndex KEIJO_COUNT(const std::vector<SlipSegment>& segments) {
  VertexIndex vi;
  vi.index.assign(segments.size() + 1, 0);
  int sum = 0;
  for (std::size_t k = 0; k < segments.size(); ++k) {
    sum += segments[k].shape == shape::ThreePoint ? 2 : 1;
    vi.index[k + 1] = sum;
  }
  vi.total = sum + 1;
  return vi;
}

// The chain holds total + 2 entries, so every index roles can return for a known shape fits.
int chain_size(const VertexIndex& vi) { return vi.total + 2; }

void KEIJO_VERT(const VertexIndex& vi, const VertexChain& chain, std::vector<SlipSegment>& segments) {
  // An index outside the chain reads as a default point.
  auto v = [&](int i) { return i >= 0 && i < static_cast<int>(chain.size()) ? chain[i] : Pt{}; };
  for (std::size_t k = 0; k < segments.size() && k + 1 < vi.index.size(); ++k) {
    Roles r = roles(segments[k].shape, vi.index[k + 1]);
    if (!r.known) continue;
    segments[k].p1 = v(r.p1);
    // A straight segment gets a default P2.
    segments[k].p2 = r.p2 < 0 ? Pt{} : v(r.p2);
    segments[k].p3 = v(r.p3);
  }
}

VertexChain KEIJO_VERT2(const VertexIndex& vi, const std::vector<SlipSegment>& segments) {
  VertexChain chain(chain_size(vi));
  auto put = [&](int i, Pt p) {
    if (i >= 0 && i < static_cast<int>(chain.size())) chain[i] = p;
  };
  // Where neighbouring segments share a vertex, the later segment's value is the one left in the
  // chain.
  for (std::size_t k = 0; k < segments.size() && k + 1 < vi.index.size(); ++k) {
    Roles r = roles(segments[k].shape, vi.index[k + 1]);
    if (!r.known) continue;
    put(r.p1, segments[k].p1);
    if (r.p2 >= 0) put(r.p2, segments[k].p2);
    put(r.p3, segments[k].p3);
  }
  return chain;
}

std::vector<Pt> KEIJO_G(const std::vector<SlipSegment>& segments) {
  std::vector<Pt> out;
  for (const SlipSegment& s : segments) {
    Pt a, b;  // start and end of the drawn piece
    CircleFit f;
    switch (s.shape) {
      case shape::Straight: a = s.p1, b = s.p3; break;
      case shape::FrontArc: a = s.p1, b = s.p2, f = F_CIRCLE2_XYR(s.p1, s.p2, s.p3); break;
      // The rear arc is fitted with its points reversed and drawn from P2 to P3.
      case shape::RearArc: a = s.p2, b = s.p3, f = F_CIRCLE2_XYR(s.p3, s.p2, s.p1); break;
      case shape::ThreePoint: a = s.p1, b = s.p3, f = F_CIRCLE3_XYR(s.p1, s.p2, s.p3); break;
      default: continue;
    }
    // If the circle fit does not give status 1, the arc is drawn as the straight line from a to b.
    bool arc = s.shape != shape::Straight && f.status == 1;
    LineAB line;
    // For a vertical piece the line is taken as flat at the end point's y.
    if (F_LINE_AB(a, b, line) == 0) line = {0, b.y};  // vertical: its end point
    auto value = [&](float x) { return arc ? F_LEVELY2(f.circle, x) : F_LEVELY(line, x); };
    // Samples at a.x, a.x + 1, … strictly below b.x, then b.x itself, all capped at
    // kMaxSlipSamples; e.g. a.x = 0.5, b.x = 3 gives 0.5, 1.5, 2.5, 3.
    for (int i = 0; float(double(a.x) + i) < b.x && out.size() < kMaxSlipSamples; ++i) {
      float x = float(double(a.x) + i);
      out.push_back({x, value(x)});
    }
    if (out.size() < kMaxSlipSamples) out.push_back({b.x, value(b.x)});
  }
  // Clears the window and sets color 7 as a side effect of building the samples.
  win().cls();
  win().color(7);
  return out;
}

}  // namespace kov
