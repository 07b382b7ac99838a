// The steady groundwater solver and its section routines.
#include "groundwater/steady_solver.h"

#include <cmath>

#include "groundwater/groundwater_report.h"
#include "platform/files.h"
#include "platform/window.h"
#include "screen/key_names.h"
#include "screen/number_text.h"

namespace kov {

namespace {

// Solves steady one-dimensional groundwater flow over n points and n-1 sections, point 1 at the
// valley end and point n at the mountain end. solve_steady reads the cells into SteadyArrays,
// forms section lengths and rain inflow, accumulates the flow Q from the mountain end, optionally
// back-calculates k per section, then iterates the levels H2 from the valley: an inner loop
// re-forms collection amounts when collection is free, and an outer loop scales the mountain-end
// inflow when the head is fixed. FUATU1 serves an unconfined and HIATU1 a confined section, each
// giving a level, permeability or flow with its gradient and setting flag -1 on a zero divisor.
// STED_ANL runs it with progress on screen and writes the report.
constexpr int kMaxPasses = 100;  // a loop ends once its counter exceeds this (101 passes)
constexpr float kSumTolerance = 0.001f;    // collection sum between inner passes (m3/day)
constexpr float kLevelTolerance = 0.001f;  // mountain-end level against its set level (m)

float confined_thickness(const Reach& r) { return ((r.t1 - r.b1) + (r.t2 - r.b2)) / 2; }
float mean_thickness(const Reach& r, float h1, float h2) { return ((h1 - r.b1) + (h2 - r.b2)) / 2; }

// The section's dx into out; a section of no length raises the flag and gives false.
bool has_length(const Reach& r, ReachResult& out, int& flag) {
  out.dx = r.x2 - r.x1;
  if (out.dx != 0) return true;
  flag = -1;
  return false;
}

float cell_value(const SeepageSection& s, int row, int col) {
  return static_cast<float>(text_value(s.points(row, col)));
}

bool all_finite(const std::vector<float>& a, int from, int to) {
  for (int i = from; i <= to; ++i)
    if (!std::isfinite(a[i])) return false;
  return true;
}

}  // namespace

// Solves Q = k · mean saturated thickness · (h2 - H) / dx for h2, a quadratic taking its larger
// root: bases 0, H = 2, Q = 1, k = 1, dx = 10 give c = -24 and h2 ≈ 4.899.
ReachResult FUATU1_H(float Q, float k, const Reach& r, float H, int& flag) {
  ReachResult out;
  out.dx = r.x2 - r.x1;
  out.value = H;
  if (k == 0 || out.dx == 0) {
    flag = -1;
    return out;
  }
  const float s = r.b1 + r.b2;
  const float c = -H * H + s * H - 2 * Q * out.dx / k;
  const float disc = s * s - 4 * c;
  // No real root means no level carries the flow; the value stays H.
  if (disc < 0) {
    flag = -1;
    return out;
  }
  out.value = (s + std::sqrt(disc)) / 2;
  out.gradient = (out.value - H) / out.dx;
  return out;
}

ReachResult FUATU1_K(float Q, const Reach& r, float h1, float h2, int& flag) {
  ReachResult out;
  if (!has_length(r, out, flag)) return out;
  const float dm = mean_thickness(r, h1, h2);
  out.gradient = (h2 - h1) / out.dx;
  if (dm == 0 || out.gradient == 0) {
    flag = -1;
    return out;
  }
  // k = Q / (thickness · gradient); a zero result from Q = 0 is also flagged.
  out.value = Q / dm / out.gradient;
  if (out.value == 0) flag = -1;
  return out;
}

// No flag for a zero thickness or k; the flow is simply 0.
ReachResult FUATU1_Q(float k, const Reach& r, float h1, float h2, int& flag) {
  ReachResult out;
  if (!has_length(r, out, flag)) return out;
  out.gradient = (h2 - h1) / out.dx;
  out.value = mean_thickness(r, h1, h2) * k * out.gradient;
  return out;
}

// Confined thickness is fixed, so the level rises linearly: thickness 5, Q = 1, k = 2, dx = 10
// give H + 1.
ReachResult HIATU1_H(float Q, float k, const Reach& r, float H, int& flag) {
  ReachResult out;
  out.dx = r.x2 - r.x1;
  out.value = H;
  const float d = confined_thickness(r);
  if (out.dx == 0 || k == 0 || d == 0) {
    flag = -1;
    return out;
  }
  out.value = H + Q * out.dx / (k * d);
  out.gradient = (out.value - H) / out.dx;
  return out;
}

ReachResult HIATU1_K(float Q, const Reach& r, float h1, float h2, int& flag) {
  ReachResult out;
  if (!has_length(r, out, flag)) return out;
  const float d = confined_thickness(r);
  out.gradient = (h2 - h1) / out.dx;
  if (d == 0 || out.gradient == 0) {  // equal levels: no permeability carries the flow
    flag = -1;
    return out;
  }
  out.value = Q / d / out.gradient;
  return out;
}

ReachResult HIATU1_Q(float k, const Reach& r, float h1, float h2, int& flag) {
  ReachResult out;
  if (!has_length(r, out, flag)) return out;
  out.gradient = (h2 - h1) / out.dx;
  out.value = confined_thickness(r) * k * out.gradient;
  return out;
}

void SteadyArrays::resize(int n) {
  for (auto* array : {&x, &b, &H1, &H2, &k, &q, &z, &a, &t, &L, &r, &Q, &Q2, &G, &Gset})
    array->assign(static_cast<std::size_t>(n) + 1, 0.0f);
}

SteadySolution solve_steady(const SeepageSection& s, const SolverProgress& progress) {
  auto show = [&](int row, const std::string& text) {
    if (progress) progress(row, text);
  };
  SteadySolution sol;
  const int n = s.point_count();
  sol.n = n;
  // Refused before any array is sized.
  if (!point_count_refusal(n).empty()) {
    sol.status = SolveStatus::PointCount;
    return sol;
  }
  sol.Q0 = static_cast<float>(text_value(s.header[3]));
  sol.R = static_cast<float>(text_value(s.header[4]));
  sol.m = static_cast<float>(text_value(s.header[5]));
  const bool confined = s.aquifer == kConfined;
  const bool free_collection = s.collection == kFreeCollection;
  SteadyArrays& v = sol.v;
  v.resize(n);
  auto fail = [&](SolveStatus status, int section) {
    sol.status = status;
    sol.section = section;
    return sol;
  };

  show(0, "STEP-1");
  for (int i = 1; i <= n; ++i) {
    show(1, format_picture("   (###)", i));
    v.x[i] = cell_value(s, i, seepage_col::Distance);
    v.b[i] = cell_value(s, i, seepage_col::Base);
    v.H1[i] = cell_value(s, i, seepage_col::WaterLevel);
    v.H2[i] = v.H1[i];
    // 0.001 cm/s gives 0.864 m/day.
    v.k[i] = cell_value(s, i, seepage_col::Permeability) * 60 * 60 * 24 / 100;  // cm/s to m/day
    // With free collection the amounts are formed in the inner loop instead.
    if (!free_collection) v.q[i] = cell_value(s, i, seepage_col::CollectionAmount) * 60 * 24 / 1000;  // l/min to m3/day
    v.z[i] = cell_value(s, i, seepage_col::CollectionLevel);
    v.a[i] = cell_value(s, i, seepage_col::CollectionSection) / 10000;  // cm2 to m2
    v.t[i] = cell_value(s, i, seepage_col::ConfinedTop);
  }
  const float h1n = v.H1[n];
  auto reach = [&](int i) { return Reach{v.x[i], v.x[i + 1], v.b[i], v.b[i + 1], v.t[i], v.t[i + 1]}; };

  show(0, "STEP-2");
  for (int i = 1; i < n; ++i) {
    v.L[i] = v.x[i + 1] - v.x[i];
    // The failure names the first section of zero length.
    if (v.L[i] == 0) return fail(SolveStatus::ZeroLength, i);
    // Rain in mm/day over L metres: L = 20, R = 5 give 0.1 m3/day.
    v.r[i] = v.L[i] * sol.R / 1000;
  }

  show(0, "STEP-3");
  v.Q[n] = v.Q2[n] = sol.Q0;
  for (int i = n - 1; i >= 1; --i) {
    // Q0 = 1 and r = 0.1 on each section of three points give Q = 1.2, 1.1, 1.
    v.Q[i] = v.Q[i + 1] + v.r[i];
    show(1, format_using("QJ=##.## QJ1=##.## R=##.###", {v.Q[i], v.Q[i + 1], v.r[i]}));
  }

  if (s.permeability == kBackCalculatedK) {
    show(0, "STEP-3-1");
    int failed = 0;
    // Every section is computed and shown before failing; the failure names the first flagged one.
    for (int i = 1; i < n; ++i) {
      int flag = 0;
      ReachResult k = confined ? HIATU1_K(v.Q[i], reach(i), v.H1[i], v.H1[i + 1], flag)
                               : FUATU1_K(v.Q[i], reach(i), v.H1[i], v.H1[i + 1], flag);
      v.k[i] = k.value;
      v.Gset[i] = k.gradient;
      show(1, format_using("   (###) F = ### K=###.###", {i, flag, v.k[i]}));
      if (flag == -1 && failed == 0) failed = i;
    }
    if (failed) return fail(SolveStatus::BackCalculation, failed);
  }
  // A level cannot be formed without permeability or (confined) thickness.
  for (int i = 1; i < n; ++i) {
    // Also catches a given permeability left empty.
    if (v.k[i] == 0) return fail(SolveStatus::ZeroPermeability, i);
    if (confined && confined_thickness(reach(i)) == 0) return fail(SolveStatus::ZeroThickness, i);
  }

  bool inner_converged = true, outer_converged = true;
  for (int o = 1;; ++o) {
    sol.outer_passes = o;
    // Starting far from any real sum keeps the first pass from being taken as converged.
    float s0 = 100000;
    inner_converged = true;
    for (int pass = 1;; ++pass) {
      float sum = 0;
      if (free_collection) {
        show(0, format_using("STEP-5 (###)-(###) >> ######.#### ", {o, pass, s0}));
        for (int i = 1; i < n; ++i) {
          // Mean height of the level above the collection level times k, multiplier and area:
          // levels 5 and 6 over z = 4 give 3 · k · m · a / 2.
          v.q[i] = ((v.H2[i] - v.z[i]) + (v.H2[i + 1] - v.z[i + 1])) * v.k[i] * sol.m * v.a[i] / 2;
          sum += v.q[i];
        }
      } else {
        show(0, format_picture("STEP-5 (###)", o));
      }
      // Q2 at n keeps its value between passes, so the outer loop's scaling carries through.
      for (int i = n - 1; i >= 1; --i) v.Q2[i] = v.Q2[i + 1] + v.r[i] - v.q[i];
      // The valley-end level stays at its set level; the others follow section by section.
      v.H2[1] = v.H1[1];
      for (int i = 1; i < n; ++i) {
        int flag = 0;
        ReachResult h = confined ? HIATU1_H(v.Q2[i], v.k[i], reach(i), v.H2[i], flag)
                                 : FUATU1_H(v.Q2[i], v.k[i], reach(i), v.H2[i], flag);
        v.H2[i + 1] = h.value;
        v.G[i] = h.gradient;
      }
      // Fixed collection needs a single pass.
      if (!free_collection || std::fabs(s0 - sum) < kSumTolerance) break;
      if (pass > kMaxPasses) {
        inner_converged = false;
        break;
      }
      s0 = sum;
    }
    // A free head needs no outer iteration.
    if (s.head != kHeadFixed) break;
    const float h2n = v.H2[n];
    if (std::fabs(h1n - h2n) < kLevelTolerance) break;
    if (o > kMaxPasses) {
      outer_converged = false;
      break;
    }
    // A zero or non-finite mountain level cannot scale the inflow.
    if (h2n == 0 || !std::isfinite(h2n)) return fail(SolveStatus::Diverged, n - 1);
    // Set level 10 against computed 8 raises the inflow by 1.25.
    v.Q2[n] = v.Q2[n] * h1n / h2n;
  }
  // Non-convergence is reported but does not fail the solution.
  sol.converged = inner_converged && outer_converged;

  // Point arrays are checked over 1..n, section arrays over 1..n-1.
  for (const auto* a : {&v.x, &v.b, &v.H1, &v.H2, &v.Q, &v.Q2})
    if (!all_finite(*a, 1, n)) return fail(SolveStatus::Diverged, 0);
  for (const auto* a : {&v.k, &v.q, &v.L, &v.r, &v.G})
    if (!all_finite(*a, 1, n - 1)) return fail(SolveStatus::Diverged, 0);
  return sol;
}

std::string solve_failure_message(const SteadySolution& sol) {
  // Only the statuses that name a section use this prefix.
  const std::string section = "区間" + number_text(sol.section) + " ";
  switch (sol.status) {
    case SolveStatus::Ok:
      return {};
    case SolveStatus::PointCount:
      return point_count_refusal(sol.n);
    case SolveStatus::ZeroLength:
      return section + "の長さが０になります";
    case SolveStatus::ZeroPermeability:
      return "透水係数が０になります";
    case SolveStatus::ZeroThickness:
      return section + "の被圧層の厚さが０になります";
    case SolveStatus::BackCalculation:
      return section + "の透水係数が逆算できません";
    case SolveStatus::Diverged:
      return "計算が発散しました";
  }
  return {};
}

namespace {

void stop_with(const std::string& message) {
  Window& w = win();
  w.cls();
  w.color(7);
  w.print(message + "(hit anykey!!)");
  STOPKEY();
}

}  // namespace

bool STED_ANL(const std::string& folder, const SeepageSection& s) {
  Window& w = win();
  w.cls();
  w.color(7);
  auto progress = [&w](int row, const std::string& text) {
    // Padding to 40 characters overwrites a longer earlier text in the same row.
    w.print_at(0, row, text + std::string(text.size() < 40 ? 40 - text.size() : 0, ' '));
    w.pump();
  };
  SteadySolution sol = solve_steady(s, progress);
  if (sol.status != SolveStatus::Ok) {
    stop_with(solve_failure_message(sol));
    return false;
  }
  // The warning is shown, and the report is still written from the last pass.
  if (!sol.converged) stop_with("計算が収束しませんでした（" + trimmed_number_text(kMaxPasses + 1) + "回で打ち切り）");
  try {
    // m goes along but ST_PRN1 does not print it.
    ST_PRN1(folder, s.header[1], sol.n, sol.m, sol.R, sol.v);
  } catch (const KovError& e) {
    stop_with("報告ファイルを書き込めません（エラー " + std::to_string(e.number) + "）");
    return false;
  }
  return true;
}

}  // namespace kov
