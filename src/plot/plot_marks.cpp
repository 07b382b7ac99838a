// Plot marks: small symbols of strokes and circles centred on a point.
#include <cmath>
#include <initializer_list>
#include <utility>

#include "plot/plot.h"

namespace kov {

namespace {

// Offsets are single-precision multiples of the size, computed once per mark; every end
// point is the centre plus or minus such an offset, so strokes that meet share exact ends.
struct Mark {
  float x, y, s;
  int colour;

  // Rounds the product to float once, so an offset used at several ends of a mark has the same
  // value each time; for example, size 2 and factor 0.7 give 1.4f.
  float off(double factor) const { return static_cast<float>(factor * s); }
  // (x + dx, y + dy) with dx, dy stored offsets (negative ones as given).
  std::pair<float, float> at(float dx, float dy) const {
    // Adds in double and rounds once to float, so one stored offset added to one centre gives the
    // same end point in every stroke that uses it, and strokes that meet join exactly.
    return {static_cast<float>(static_cast<double>(x) + dx),
            static_cast<float>(static_cast<double>(y) + dy)};
  }
  // A path through points given as stored offsets.
  void path(std::initializer_list<std::pair<float, float>> offsets) const {
    // Each consecutive pair of points becomes one solid P_LINE. A single point draws nothing, and
    // a list that repeats its first point closes the figure.
    const std::pair<float, float>* prev = nullptr;
    for (const auto& o : offsets) {
      if (prev) {
        auto a = at(prev->first, prev->second), b = at(o.first, o.second);
        P_LINE(a.first, a.second, b.first, b.second, 0, colour);
      }
      prev = &o;
    }
  }
  // A full solid circle on the centre. The colour is a parameter because marks 0 and 18 draw in
  // colour 1 whatever the mark's colour.
  void circle(float radius, int c) const { P_CIRCLE(x, y, radius, 0, 360, 0, c); }
};

// A five-pointed star of ten strokes. Each pass draws from an outer point to the inner point 36
// degrees further on, then to the next outer point.
void star(const Mark& m) {
  const double pi = 3.1415927;
  float R = m.off(0.8);
  // The inner radius is R·sin 18°/sin 54°, about 0.382·R; for size 1, R is 0.8 and r is about
  // 0.306.
  float r = static_cast<float>(R * std::sin(pi * 18 / 180) / std::sin(pi * 54 / 180));
  // The start angles are -54 and -18 degrees and are stepped before first use, so the outer points
  // fall at 18, 90, 162, 234 and 306 degrees, one of them straight up.
  float alpha = static_cast<float>(-pi * 54 / 180);
  float beta = static_cast<float>(-pi * 18 / 180);
  // End points here come straight from cos and sin in double, not through Mark::at.
  auto point = [&m](float radius, float angle) {
    return std::pair<float, float>{
        static_cast<float>(m.x + radius * std::cos(static_cast<double>(angle))),
        static_cast<float>(m.y + radius * std::sin(static_cast<double>(angle)))};
  };
  // Each step of 1.256637 radians is a fifth of a turn, so five passes go once round.
  for (int pass = 0; pass < 5; ++pass) {
    alpha = static_cast<float>(alpha + 1.256637);
    beta = static_cast<float>(beta + 1.256637);
    float gamma = static_cast<float>(alpha + 1.256637);
    auto A = point(R, alpha), B = point(r, beta), C = point(R, gamma);
    P_LINE(A.first, A.second, B.first, B.second, 0, m.colour);
    P_LINE(B.first, B.second, C.first, C.second, 0, m.colour);
  }
}

void compound_sign(const Mark& m) {
  float o5 = m.off(0.5), o25 = m.off(2.5);
  float o8 = m.off(0.8), o4 = m.off(0.4);
  // Two sides of a small square on its corner about a point placed at +/- 2.5 from the centre.
  auto side = [&m](float cx, float cy, float dx1, float dy1, float dx2, float dy2) {
    float x1 = static_cast<float>(static_cast<double>(cx) + dx1);
    float y1 = static_cast<float>(static_cast<double>(cy) + dy1);
    float x2 = static_cast<float>(static_cast<double>(cx) + dx2);
    float y2 = static_cast<float>(static_cast<double>(cy) + dy2);
    P_LINE(x1, y1, x2, y2, 0, m.colour);
  };
  // These are the centres of the four small pieces, 2.5·size from the mark; for size 1 at (10, 10)
  // they are (10, 12.5), (10, 7.5), (7.5, 10) and (12.5, 10).
  float up = static_cast<float>(static_cast<double>(m.y) + o25);
  float down = static_cast<float>(static_cast<double>(m.y) - o25);
  float left = static_cast<float>(static_cast<double>(m.x) - o25);
  float right = static_cast<float>(static_cast<double>(m.x) + o25);
  // Above and below, each piece is the upper-left and lower-right sides of a diamond with
  // half-diagonal 0.5·size.
  side(m.x, up, 0, o5, -o5, 0);
  side(m.x, up, o5, 0, 0, -o5);
  side(m.x, down, 0, o5, -o5, 0);
  side(m.x, down, o5, 0, 0, -o5);
  // Left and right, each piece is the upper-right and lower-left sides instead.
  side(left, m.y, 0, o5, o5, 0);
  side(left, m.y, -o5, 0, 0, -o5);
  side(right, m.y, 0, o5, o5, 0);
  side(right, m.y, -o5, 0, 0, -o5);
  // Two triangles share an apex 0.5·size above the centre; their bases lie 2.5·size below it and
  // are 1.6·size and 0.8·size wide.
  m.path({{0, o5}, {-o8, -o25}, {o8, -o25}, {0, o5}});
  m.path({{0, o5}, {-o4, -o25}, {o4, -o25}, {0, o5}});
}

}  // namespace

// Every offset scales with size. Type 0 and any unknown type draw a circle of radius 0.1; type 0
// uses colour 1, the default the given colour.
void P_MARK(float x, float y, float size, int markType, int colour) {
  Mark m{x, y, size, colour};
  float o7 = m.off(0.7), o8 = m.off(0.8);
  switch (markType) {
    case 0:
      m.circle(0.1f, 1);
      break;
    case 1:
      m.path({{-o7, o7}, {-o7, -o7}, {o7, -o7}, {o7, o7}, {-o7, o7}});
      break;
    case 2: {
      // For size 1 the apex is 0.8 above the centre and the base 0.64 below it, 1.6 wide.
      float b = static_cast<float>(0.8 * o8);
      m.path({{0, o8}, {-o8, -b}, {o8, -b}, {0, o8}});
      break;
    }
    case 22:
      m.path({{0, 0}, {-o8, o8}, {o8, o8}, {0, 0}});
      break;
    case 3:
      m.path({{-o7, o7}, {o7, -o7}});
      m.path({{-o7, -o7}, {o7, o7}});
      break;
    case 33: {
      float o4 = m.off(0.4);
      m.path({{-o7, o4}, {o7, -o4}});
      m.path({{-o7, -o4}, {o7, o4}});
      break;
    }
    case 4:
      star(m);
      break;
    case 5:
      m.path({{0, o7}, {0, -o7}});
      m.path({{-o7, 0}, {o7, 0}});
      break;
    case 6:
      // Two diagonals joined by the bottom and top edges form an hourglass.
      m.path({{-o7, o7}, {o7, -o7}, {-o7, -o7}, {o7, o7}, {-o7, o7}});
      break;
    case 7: {
      float o85 = m.off(0.85);
      // For size 1 the two slanted strokes rise 0.567 over a half-width of 0.85.
      float h = static_cast<float>(2.0 * o85 / 3.0);
      m.path({{0, o85}, {0, -o85}});
      m.path({{-o85, -h}, {o85, h}});
      m.path({{-o85, h}, {o85, -h}});
      break;
    }
    case 8: {
      float r6 = m.off(0.6);
      m.circle(r6, colour);
      m.circle(static_cast<float>(r6 * 0.5), colour);
      break;
    }
    case 9:
      m.path({{0, o8}, {-o8, 0}, {0, -o8}, {o8, 0}, {0, o8}});
      break;
    case 10:
      m.circle(m.off(1.0), colour);
      break;
    case 11: {
      float o13 = m.off(1.3);
      float q = static_cast<float>(o13 / 3.0);
      // Each stroke runs from a corner at 1.3·size towards the centre and stops a third of the way
      // in, leaving the middle empty.
      m.path({{-o13, o13}, {-q, q}});
      m.path({{-o13, -o13}, {-q, -q}});
      m.path({{o13, o13}, {q, q}});
      m.path({{o13, -o13}, {q, -q}});
      break;
    }
    case 12:
      compound_sign(m);
      break;
    case 13:
      m.path({{-o7, o7}, {-o7, -o7}, {o7, -o7}});
      break;
    case 14:
      m.path({{-o7, o7}, {0, -o7}, {o7, o7}});
      break;
    case 15: {
      float o14 = static_cast<float>(2.0 * o7);
      m.path({{-o7, o7}, {0, -o7}, {o7, o7}});
      // The second V is raised by 0.7·size so that its tip sits on the centre.
      m.path({{-o7, o14}, {0, 0}, {o7, o14}});
      break;
    }
    case 16: {
      float o5 = m.off(0.5);
      // The upper half of a left circle and the lower half of a right circle meet at the mark's
      // centre to form an S.
      P_CIRCLE(static_cast<float>(static_cast<double>(x) - o5), y, o5, 0, 180, 0, colour);
      P_CIRCLE(static_cast<float>(static_cast<double>(x) + o5), y, o5, 180, 360, 0, colour);
      break;
    }
    case 17: {
      float o4 = m.off(0.4), o3 = m.off(0.3), o2 = m.off(0.2), o1 = m.off(0.1);
      // The three bars are 0.8, 0.6 and 0.2·size long at depths 0, 0.2 and 0.4·size; the triangle
      // above has its apex on the centre.
      m.path({{-o4, 0}, {o4, 0}});
      m.path({{-o3, -o2}, {o3, -o2}});
      m.path({{-o1, -o4}, {o1, -o4}});
      m.path({{0, 0}, {-o3, o7}, {o3, o7}, {0, 0}});
      break;
    }
    case 18:
      m.circle(m.off(0.2), 1);
      break;
    default:
      m.circle(0.1f, colour);
      break;
  }
}

}  // namespace kov
