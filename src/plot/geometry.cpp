// Line equations, outline crossings, point sorting, cubic spline and the integer code.
#include "plot/geometry.h"

#include <algorithm>
#include <cmath>

namespace kov {

namespace {

// Inclusive at both ends whichever end is larger, so a crossing exactly at an end point counts.
bool between(double v, double e1, double e2) {
  return e1 <= e2 ? (e1 <= v && v <= e2) : (e2 <= v && v <= e1);
}

// The outline 1..n closed by a copy of point 1 at index n + 1; returns the usable n.
int close_outline(std::vector<float>& xs, std::vector<float>& ys, int n) {
  // No edge is walked when n is below 1 or either array lacks index 1.
  if (n < 1) return 0;
  std::size_t have = std::min(xs.size(), ys.size());
  if (have < 2) return 0;
  // Arrays of size 5 with n = 6 give n = 4; the arrays grow to 6 and index 5 gets point 1.
  n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(n), have - 1));
  if (xs.size() < static_cast<std::size_t>(n) + 2) xs.resize(n + 2);
  if (ys.size() < static_cast<std::size_t>(n) + 2) ys.resize(n + 2);
  xs[n + 1] = xs[1];
  ys[n + 1] = ys[1];
  return n;
}

void make_room(std::vector<float>& cxs, std::vector<float>& cys, int n) {
  if (cxs.size() < static_cast<std::size_t>(n) + 1) cxs.resize(n + 1);
  if (cys.size() < static_cast<std::size_t>(n) + 1) cys.resize(n + 1);
}

}  // namespace

void PP_LINE_AB(float x1, float y1, float x2, float y2, double& a, double& b, int& flag) {
  flag = 1;
  // Tested first, so two equal points also give flag 0. Example: (1, 2) and (3, 6) give a = (2 -
  // 6) / (1 - 3) = 2 and b = 2 - 2 * 1 = 0.
  if (x1 == x2) {
    flag = 0;
  } else if (y1 == y2) {
    flag = -1;
    a = 0;
    b = y1;
  } else {
    a = (static_cast<double>(y1) - y2) / (static_cast<double>(x1) - x2);
    b = y1 - a * x1;
  }
}

void PP_LINE_XY(double a1, double b1, double a2, double b2, float& x, float& y, int& flag) {
  flag = 1;
  // Example: y = 2x and y = -x + 3 give x = 3 / 3 = 1 and y = 2; y is computed from the
  // float-rounded x.
  if (a1 == a2) {
    flag = 0;
  } else if (b1 == b2) {
    flag = -1;
    x = 0;
    y = static_cast<float>(b1);
  } else {
    x = static_cast<float>((b2 - b1) / (a1 - a2));
    y = static_cast<float>(a1 * x + b1);
  }
}

void PP_CLOSS(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
              int& flag) {
  flag = 0;
  double a1 = 0, b1 = 0, a2 = 0, b2 = 0;
  int f = 0;
  // A vertical segment or parallel lines leave flag 0; horizontal segments go on, their flag being
  // -1.
  PP_LINE_AB(x1, y1, x2, y2, a1, b1, f);
  if (f == 0) return;
  PP_LINE_AB(x3, y3, x4, y4, a2, b2, f);
  if (f == 0) return;
  float x = 0, y = 0;
  PP_LINE_XY(a1, b1, a2, b2, x, y, f);
  if (f == 0) return;
  if (between(x, x1, x2) && between(y, y1, y2) && between(x, x3, x4) && between(y, y3, y4)) flag = 1;
}

void PP_LINE_C(float x1, float y1, float x2, float y2, double& a, double& b, int& flag) {
  // b is fixed through the float-rounded midpoint: (0, 0) and (2, 2) give b = 1 - 1000 = -999.
  float mx = static_cast<float>((static_cast<double>(x1) + x2) / 2);
  float my = static_cast<float>((static_cast<double>(y1) + y2) / 2);
  a = 1000;
  b = my - 1000.0 * mx;
  flag = 1;
}

// Walks the edges i -> i + 1 of the outline, closed as above, with each edge's line.
template <class Edge>
void for_each_edge(std::vector<float>& xs, std::vector<float>& ys, int& n, Edge edge) {
  n = close_outline(xs, ys, n);
  for (int i = 1; i <= n; ++i) {
    float x1 = xs[i], y1 = ys[i], x2 = xs[i + 1], y2 = ys[i + 1];
    double ea = 0, eb = 0;
    int flag = 0;
    PP_LINE_AB(x1, y1, x2, y2, ea, eb, flag);
    edge(x1, y1, x2, y2, ea, eb, flag);
  }
}

void PP_ALL_C(std::vector<float>& xs, std::vector<float>& ys, int n, double a, double b,
              std::vector<float>& cxs, std::vector<float>& cys, int& count) {
  count = 0;
  make_room(cxs, cys, std::max(n, 0));
  for_each_edge(xs, ys, n, [&](float x1, float y1, float x2, float y2, double ea, double eb, int f) {
    float x = 0, y = 0;
    bool hit = false;
    // A vertical edge has no a and b, so the line is evaluated at the edge's x and the hit kept
    // when y lies in the edge's y range.
    if (f == 0) {
      x = x1;
      y = static_cast<float>(a * x1 + b);
      hit = between(y, y1, y2);
    } else {
      int g = 0;
      // Parallel lines give no hit; equal intercepts give the point (0, b), which must still lie
      // on the edge.
      PP_LINE_XY(ea, eb, a, b, x, y, g);
      hit = g != 0 && between(x, x1, x2) && between(y, y1, y2);
    }
    if (hit) {
      ++count;
      cxs[count] = x;
      cys[count] = y;
    }
  });
  // A line through a vertex is found by both edges meeting there; the sort drops the repeated
  // point, lowering count. Exactly two crossings stay in edge order.
  if (count > 2) PP_SORT(cxs, cys, count, 0);
}

void PP_ALL_C2(std::vector<float>& xs, std::vector<float>& ys, int n, float x0,
               std::vector<float>& cxs, std::vector<float>& cys, int& count) {
  count = 0;
  make_room(cxs, cys, std::max(n, 0));
  for_each_edge(xs, ys, n, [&](float x1, float y1, float x2, float y2, double ea, double eb, int f) {
    if (f == 0) return;  // a vertical edge yields no crossing
    // A horizontal edge has a = 0 and b = y1, so y is y1 and the x test alone decides.
    float y = static_cast<float>(ea * x0 + eb);
    if (between(y, y1, y2) && between(x0, x1, x2)) {
      ++count;
      cxs[count] = x0;
      cys[count] = y;
    }
  });
  if (count > 2) PP_SORT(cys, cxs, count, 0);
}

void PP_INTER(std::span<const float> xs, std::span<const float> ys, int n, float x, float& x1,
              float& y1, float& x2, float& y2) {
  int have = static_cast<int>(std::min(xs.size(), ys.size())) - 1;
  n = std::min(n, have);
  if (n < 2) return;
  int i = 0;
  // An x beyond either end takes the end piece. Example: xs 0, 2, 5 with x = 3 give points 2 and
  // 3; x = 2 gives points 1 and 2, since the first fit wins.
  if (x <= xs[1]) {
    i = 1;
  } else if (x >= xs[n]) {
    i = n - 1;
  } else {
    for (int k = 1; k <= n - 1; ++k) {
      if (xs[k] <= x && x <= xs[k + 1]) {
        i = k;
        break;
      }
    }
  }
  // i stays 0 when no interval holds x, as for a NaN x or unordered xs.
  if (i == 0) return;
  x1 = xs[i], y1 = ys[i], x2 = xs[i + 1], y2 = ys[i + 1];
}

void PP_SORT(std::span<float> X, std::span<float> Y, int& n, int order) {
  int have = static_cast<int>(std::min(X.size(), Y.size())) - 1;
  if (n < 1 || have < 1) return;
  n = std::min(n, have);
  bool descending = order == 1;
  bool swapped = true;
  // Swaps only strictly misordered neighbours, so points of equal x keep their input order.
  while (swapped) {
    swapped = false;
    for (int i = 1; i <= n - 1; ++i) {
      bool out = descending ? X[i] < X[i + 1] : X[i] > X[i + 1];
      if (out) {
        std::swap(X[i], X[i + 1]);
        std::swap(Y[i], Y[i + 1]);
        swapped = true;
      }
    }
  }
  // Equal points are dropped only when adjacent after the sort: (3, 5), (1, 2), (3, 5) sort to (1,
  // 2), (3, 5), (3, 5) and n becomes 2.
  std::vector<bool> drop(n + 2, false);
  for (int i = 1; i <= n - 1; ++i)
    if (X[i] == X[i + 1] && Y[i] == Y[i + 1]) drop[i + 1] = true;
  int k = 0;
  for (int i = 1; i <= n; ++i) {
    if (drop[i]) continue;
    ++k;
    X[k] = X[i];
    Y[k] = Y[i];
  }
  n = k;
}

void PP_SUBSPL(std::span<const float> X, std::span<const float> Y, int n, int n1,
               std::span<float> h, std::span<float> M) {
  // h and M must hold index n, with n1 = n - 1 and n >= 3; PP_SPLINT passes 501 entries for up to
  // 500 points.
  std::vector<float> diag(n + 2, 0.0f), upper(n + 2, 0.0f);
  for (int i = 2; i <= n1; ++i) {
    h[i] = static_cast<float>(static_cast<double>(X[i]) - X[i - 1]);
    // M first holds 6 / h[i] times the change of slope at point i; each row is divided by h[i], so
    // its lower coefficient is 1.
    double right = (static_cast<double>(Y[i + 1]) - Y[i]) /
                   (static_cast<double>(h[i]) * (static_cast<double>(X[i + 1]) - X[i]));
    double left = (static_cast<double>(Y[i]) - Y[i - 1]) / (static_cast<double>(h[i]) * h[i]);
    M[i] = static_cast<float>(6.0 * (right - left));
  }
  // Set before the next loop, which reads h[n] as h[n1 + 1].
  h[n] = static_cast<float>(static_cast<double>(X[n]) - X[n - 1]);
  for (int i = 2; i <= n1; ++i) {
    upper[i] = static_cast<float>(static_cast<double>(h[i + 1]) / h[i]);
    diag[i] = static_cast<float>(2.0 * (1.0 + upper[i]));
  }
  // The end conditions M[1] = M[2] and M[n] = M[n1], set at the end, fold the outer unknowns into
  // the first and last diagonal terms.
  diag[2] = static_cast<float>(diag[2] + 1.0);
  diag[n1] = static_cast<float>(diag[n1] + static_cast<double>(h[n]) / h[n1]);
  upper[2] = static_cast<float>(static_cast<double>(upper[2]) / diag[2]);
  M[2] = static_cast<float>(static_cast<double>(M[2]) / diag[2]);
  for (int i = 3; i <= n1; ++i) {
    float p = static_cast<float>(static_cast<double>(diag[i]) - upper[i - 1]);
    upper[i] = static_cast<float>(static_cast<double>(upper[i]) / p);
    M[i] = static_cast<float>((static_cast<double>(M[i]) - M[i - 1]) / p);
  }
  for (int i = n1 - 1; i >= 2; --i)
    M[i] = static_cast<float>(M[i] - static_cast<double>(upper[i]) * M[i + 1]);
  M[1] = M[2];
  M[n] = M[n1];
}

void PP_SPLINT(std::span<const float> X, std::span<const float> Y, int n, float x, float& y,
               float& status) {
  int have = static_cast<int>(std::min(X.size(), Y.size())) - 1;
  if (n < 3 || n > 500 || n > have) {
    status = 999;
    return;
  }
  for (int i = 1; i <= n - 1; ++i) {
    if (!(static_cast<double>(X[i + 1]) - X[i] > 0)) {
      status = 999;
      return;
    }
  }
  std::vector<float> h(501, 0.0f), M(501, 0.0f);
  PP_SUBSPL(X, Y, n, n - 1, h, M);
  for (int i = 2; i <= n; ++i) {
    // The first interval holding x wins, so an x at an inner knot uses the interval to its left.
    if (!(X[i - 1] <= x && x <= X[i])) continue;
    status = 0;
    float hi = h[i];
    float a = static_cast<float>(static_cast<double>(X[i]) - x);
    float b = static_cast<float>(static_cast<double>(x) - X[i - 1]);
    float h2 = static_cast<float>(static_cast<double>(hi) * hi);
    double a3 = static_cast<double>(a) * a * a, b3 = static_cast<double>(b) * b * b;
    // Divided by 6 h below. At x = X[i-1], b = 0 and a = h, leaving 6 Y[i-1] h / (6 h) = Y[i-1].
    double sum = M[i - 1] * a3 + M[i] * b3 + (6.0 * Y[i - 1] - static_cast<double>(h2) * M[i - 1]) * a +
                 (6.0 * Y[i] - static_cast<double>(h2) * M[i]) * b;
    y = static_cast<float>(sum / hi * 0.16666667);
    return;
  }
}

std::string P_INTC(float value) {
  // The last byte carries the sign, counted from 48 for zero and above and from 32 below zero, so
  // it lies in 32..63 while leading bytes lie in 64..127.
  int s = value < 0 ? 32 : 48;
  double m = std::fabs(std::floor(static_cast<double>(value)));
  std::string out;
  if (m <= 15) {
    out += static_cast<char>(static_cast<int>(m) + s);
  } else if (m <= 1023) {
    // Example: 100 gives bytes 64 + 6 and 48 + 4, "F4"; -100 gives "F$".
    int v = static_cast<int>(m);
    out += static_cast<char>(v / 16 + 64);
    out += static_cast<char>(v % 16 + s);
  } else if (m <= 65535) {
    int v = static_cast<int>(m);
    out += static_cast<char>(v / 1024 + 64);
    out += static_cast<char>((v / 16) % 64 + 64);
    out += static_cast<char>(v % 16 + s);
  } else {
    out += static_cast<char>(s);
  }
  return out;
}

}  // namespace kov
