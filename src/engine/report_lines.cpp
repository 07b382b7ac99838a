// Report lines of the plain calculation.
#include "engine/report_lines.h"

#include <algorithm>
#include <cmath>

#include "engine/rounding.h"
#include "engine/slice_kit.h"
#include "platform/program_state.h"
#include "screen/number_text.h"

namespace kov {

namespace {

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The overloads keep int and float arguments apart, so counts are formatted as integers.
std::string pic(std::string_view picture, float v) { return format_picture(picture, v); }
std::string pic(std::string_view picture, int v) { return format_picture(picture, v); }

// Strips spaces from both ends; an all-blank or empty string gives an empty string.
std::string trimmed(std::string s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  std::size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// Used in the formula lines, where values are joined by single spaces rather than padded into
// columns.
std::string tpic(std::string_view picture, float v) { return trimmed(pic(picture, v)); }

// A negative width gives an empty string instead of reaching the size_t constructor as a huge
// count.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), ' '); }

float degrees(float radians) { return static_cast<float>(double(radians) * 180 / kPi); }

// Force fields that switch to one decimal when the value grows.
std::string force4(float v) { return pic(v < 9999 ? " ####.##" : " #####.#", v); }
// As force4 with 9-character pictures, switching at 999999.
std::string force6(float v) { return pic(v < 999999 ? "######.##" : "#######.#", v); }

}  // namespace

float CaseResult::value(int k) const {
  switch (k) {
    case 1: return fs;
    case 2: return pr;
    case 3: return pfs;
    case 4: return alpha;
    default: return 0;
  }
}

// Assigning a default-built report resets every array, count and message in one step.
void CalcReport::clear() { *this = CalcReport{}; }

std::string method_label(const std::string& method) {
  if (method == "M") return "Ｍ＆Ｐ法";
  if (method == "Y") return "修正ヤンブー法";
  if (method == "D") return "簡便スライス フィルダム法";
  // Any method other than M, Y or D, including "F", gets the reference-water-surface label.
  return "簡便スライス 基準水面法";
}

void add_fill_cut(ReportLines& out, const char* title, const FillCutShape& s) {
  out.push_back(title);
  out.push_back(pic("   法尻座標   X =####.#m", s.toe_x));
  out.push_back(pic("              Y =####.#m", s.toe_y));
  out.push_back(pic("   法 勾 配   1： ##.##", s.gradient));
  out.push_back(pic("   １段の法高 h = ##.##m", s.step_height));
  out.push_back(pic("   小 段 幅   W = ##.##m", s.berm_width));
  out.push_back(pic("   法面段数   n = ####段", s.steps));
  out.push_back("");
}

std::string pore_model_text(int pore_model) {
  static const char* pore[] = {"  u × d  ( d ：スライス幅)", "  u × L  ( L ：スライスすべり面長)",
                               "  u・ d・COSθ  ( d ：スライス幅　θ：すべり面勾配)"};
  // Clamping sends negative models to the first text and anything above 2 to the last, so indexing
  // cannot leave the array.
  return pore[std::clamp(pore_model, 0, 2)];
}

ReportLines header_report_lines(const CalcWorkData& d, const std::string& method) {
  const WorkGeneral& g = d.general;
  // The strata count is clamped to the table size before it drives every loop below.
  const int n = std::clamp(g.strata, 0, kMaxStrata);
  ReportLines out;
  out.push_back("       ***  ＫＯＶ－Ｐ１（多層地盤安定解析） Ver.2.1 （β）***");
  out.push_back("");
  out.push_back("【入力データ】");
  out.push_back(" ファイル名 ：" + g.name);
  out.push_back(" コ メ ン ト：" + g.comment);
  out.push_back(pic(" 計算ケース ：ｹｰｽ ##", g.cases));
  out.push_back(pic(" コラム間隔 ：###.#m  ", g.slice_interval));
  // HWL, LWL and the residual ratio are held as typed texts; text_value turns them into numbers
  // here.
  const float hwl = static_cast<float>(text_value(g.hwl)), lwl = static_cast<float>(text_value(g.lwl));
  const float mu = static_cast<float>(text_value(g.residual_ratio));
  // HWL above LWL prints the drawdown from HWL to LWL with μ as a percentage (0.5 prints as 50%);
  // otherwise only LWL is printed, as the reference surface.
  if (hwl > lwl) {
    out.push_back(pic(" 湛 水 条 件：####.##m →", hwl) + pic("####.##m ", lwl) +
                  pic("(μ=###%)", static_cast<float>(double(mu) * 100)));
  } else {
    out.push_back(pic(" 湛 水 条 件：####.##m （基準水面）", lwl));
  }
  if (g.seismic_flag == "Y" || g.seismic_flag == "y") {
    out.push_back(format_picture_text(" 地  震  時 ：& & ", "有") + format_picture_text("(K= &  &)", g.seismic_coef));
  } else {
    out.push_back(format_picture_text(" 地  震  時 ：& & ", "無"));
  }
  out.push_back(" 計　算　式 ：" + method_label(method));
  out.push_back(pic(" 地　層  数 ：### 層  ", n));
  if (method == "F") {
    out.push_back(" 間 隙 水 圧：" + pore_model_text(g.pore_model));
  }
  out.push_back(" 土 質 定 数：");
  out.push_back(method == "D" ? "  地層     γt   γsat   Ｃ1    φ1     Ｃ2    φ2     Ｃ3    φ3"
                              : "  地層     γt    γw    Ｃ1    φ1     Ｃ2    φ2     Ｃ3    φ3");
  // Strata are listed from the top (n) down to 1.
  for (int s = n; s >= 1; --s) {
    const WorkStratum& st = d.strata[s];
    // Method D prints w3 under the γsat heading; the other methods print w2 under γw.
    std::string line = pic("   ###層", s) + pic(" ###.## ", st.w1) + pic("###.##", method == "D" ? st.w3 : st.w2);
    for (int k = 1; k <= kMaxStrengthSets; ++k) {
      // A strength set with both C and φ zero is left blank; 15 blanks equal the widths of "
      // ###.###" (8) and " ##.###" (7), keeping later sets in their columns.
      if (st.c[k] == 0 && st.phi[k] == 0)
        line += blanks(15);
      else
        line += pic(" ###.###", st.c[k]) + pic(" ##.###", st.phi[k]);
    }
    // The fill mark goes on the topmost stratum only.
    if (s == n && g.fill_switch == 1) line += "（盛土）";
    out.push_back(line);
  }
  out.push_back("");
  if (g.fill_switch == 1) add_fill_cut(out, " 盛土デ－タ ：", g.fill);
  if (g.cut_switch == 1) add_fill_cut(out, " 切土デ－タ ：", g.cut);
  out.push_back("座標デ－タ ：");
  std::string heading = " NO．";
  for (int s = 1; s <= n; ++s) heading += pic(" (##) X ─── Y   ", s);
  out.push_back(heading + "      Xw─── Yw ");
  const std::string rule = "────────────" + repeat("──────────", n);
  out.push_back(rule);
  // The table has as many rows as the longest of the water line and the stratum lines.
  int rows = d.water.count();
  for (int s = 1; s <= n; ++s) rows = std::max(rows, d.strata[s].line.count());
  // A list without point p, or a zero point after the first, leaves its columns blank.
  auto point = [](const Polyline& l, int p, const char* ypic, int width) {
    // The blank widths equal the printed pair: 9 + 10 = 19 for a stratum and 9 + 9 = 18 for the
    // water line.
    if (p > l.count() || (p > 1 && l.x[p] == 0 && l.y[p] == 0)) return blanks(width);
    return pic("#####.###", l.x[p]) + pic(ypic, l.y[p]);
  };
  for (int p = 1; p <= rows; ++p) {
    std::string line = pic("#### ", p);
    for (int s = 1; s <= n; ++s) line += point(d.strata[s].line, p, "#####.### ", 19);
    out.push_back(line + point(d.water, p, "#####.###", 18));
  }
  out.push_back(rule);
  out.push_back("");
  return out;
}

std::string shape_name(int shape) {
  switch (shape) {
    case shape::Straight: return "直線";
    case shape::FrontArc: return "前円弧";
    case shape::RearArc: return "後円弧";
    case shape::ThreePoint: return "３円弧";
    default: return "";
  }
}

void add_case_head(ReportLines& out, int k, const SlipCase& c) {
  out.push_back("【出力データ】");
  out.push_back("");
  out.push_back(pic(" ケ　ー　ス ：ｹｰｽ ##             ", k));
  // The uplift line appears only for switch 2; uplift_start 1 measures from the slip surface, any
  // other value from the ground surface.
  if (c.uplift_switch == 2) {
    out.push_back(std::string(c.uplift_start == 1 ? " 跳ね上がり有（ すべり面基準" : " 跳ね上がり有（ 地表面基準") +
                  pic("  X =#####.##m ）", c.uplift_x));
  }
  out.push_back(pic(" 形  状  数 ：#### 個  ", static_cast<int>(c.segments.size())));
  out.push_back("");
  out.push_back("       形状        X1       Y1       X2       Y2       X3       Y3    強度番号");
  int j = 0;
  for (const SlipSegment& s : c.segments) {
    std::string line = pic("  (##) ", ++j) + format_picture_text("&     &", shape_name(s.shape)) +
                       pic("#####.###", s.p1.x) + pic("#####.###", s.p1.y);
    // A straight segment has no middle point, so p3 follows p1 directly and 18 blanks (two 9-wide
    // fields) keep the strength number in its column.
    if (s.shape != shape::Straight) line += pic("#####.###", s.p2.x) + pic("#####.###", s.p2.y);
    line += pic("#####.###", s.p3.x) + pic("#####.###", s.p3.y);
    if (s.shape == shape::Straight) line += blanks(18);
    out.push_back(line + pic("     (##)", s.strength_set));
  }
  out.push_back("");
}

// Each "─" is two bytes in cp932; the rule grows by four per stratum to match the added Y columns.
std::string geometry_rule(int strata) { return repeat("─", 32 + 4 * strata); }

std::string geometry_heading(int strata) {
  std::string line = " NO.    X　    Dd      YB      YW";
  for (int s = 1; s <= strata; ++s) line += "      Y" + std::to_string(s);
  return line + "       W     θ     C     φ";
}

std::string geometry_left_row(float x, float slip_y, float water_y, std::span<const float> tops) {
  // Row 0 prints slice number 0, and the six spaces after x take the place of the 6-wide width
  // column of the full rows.
  std::string line = pic("###", 0) + pic("#####.###      ", x) + pic("####.###", slip_y) + pic("####.###", water_y);
  for (float y : tops) line += pic("####.###", y);
  return line;
}

std::string geometry_row(const GeometryRow& r) {
  std::string line = pic("###", r.i) + pic("#####.###", r.xr) + pic("###.##", r.b) + pic("####.###", r.slip_y) +
                     pic("####.###", r.water_y);
  for (float y : r.tops) line += pic("####.###", y);
  // θ is held in radians and printed in degrees.
  return line + pic(" #####.##", r.W) + pic("####.#", degrees(r.theta)) + pic("###.###", r.C) +
         pic(" ##.###", r.phi);
}

std::string force_rule(const std::string& method) {
  // Each rule length matches its method's heading below.
  int n = method == "D" ? 64 : method == "Y" ? 45 : method == "M" ? 46 : 60;
  return repeat("─", n);
}

std::string force_heading(const std::string& method) {
  std::string line = " NO.    X        L       T       N       U ";
  if (method == "D")
    return line + "      Te      Ne       En       R       Pi       Dt        Rt       Rt/Dt      Ru";
  if (method == "Y" || method == "M") return line + "      Te      Ne       R       Pi       Ru";
  return line + "      Te      Ne       R       Pi        Dt        Rt       Rt/Dt      Ru";
}

std::string force_left_row(const std::string& method, float x, float side_force) {
  std::string line = pic("###", 0) + pic("#####.###      ", x);
  // For method D, 40 blanks pass over five 8-wide force columns before the side water force is
  // printed.
  if (method == "D") line += blanks(40) + pic("######.###", side_force);
  return line;
}

std::string force_row(const std::string& method, const ForceRow& r) {
  std::string line = pic("###", r.i) + pic("#####.###", r.xr) + pic(" ####.##", r.L) + force4(r.T) + force4(r.N) +
                     force4(r.U) + force4(r.Te) + force4(r.Ne);
  if (method == "D") line += pic("#####.###", r.En);
  line += force6(r.R) + force6(r.net);
  // Methods Y and M end each row with the running net sum; the remaining columns belong to F and D
  // only.
  if (method == "Y" || method == "M") return line + pic("######.##", r.net_sum);
  // An α of 0 counts as 1, so a case without α prints Rt as the plain running resistance.
  const float a = r.alpha == 0 ? 1.0f : r.alpha;
  const float rt = static_cast<float>(double(a) * r.resist_sum);
  // A zero drive sum gives 1000, which prints as "over 10"; otherwise, e.g., Rt 150 over Dt 100
  // prints 1.500.
  const float ratio = r.drive_sum == 0 ? 1000.0f : static_cast<float>(double(rt) / r.drive_sum);
  line += pic("########.##", D_CH2(r.drive_sum)) + pic("########.##", D_CH2(rt));
  if (ratio > 10)
    line += "  over 10";
  else if (ratio < 0)
    line += "  under 0";
  else
    line += pic("#####.###", ratio);
  // The last column is the running margin Rt − Dt.
  return line + pic("######.##", static_cast<float>(double(rt) - r.drive_sum));
}

void add_simple_summary(ReportLines& out, const std::string& method, const SimpleSummary& s) {
  const std::string& u = ForceUnit;
  out.push_back(force_rule(method));
  out.push_back(pic(" L=#####.##m", s.L) + pic("  T=######.##", s.T) + u + " " + pic("  N=######.##", s.N) + u +
                " " + pic("  U=######.##", s.U) + u + " " + pic("  R=######.##", s.R) + u + " " +
                pic("  W=######.##", s.W) + u + " ");
  out.push_back(pic("              Te=#####.##", s.Te) + u + " " + pic("  Ne=#####.##", s.Ne) + u +
                pic("       <  A=######.##m2 >", s.area));
  out.push_back("");
  // With a back-calculation target, the Fs and Pr formula lines are left out; only the empty line
  // between them remains.
  if (!s.target) {
    // A nonzero α adds the α factor to the printed formula; the value fields are trimmed so the
    // terms are separated by single spaces.
    if (s.alpha != 0) {
      out.push_back(" Fs(R/D) = α × ( R + P - Q ) / ( T + Te )");
      out.push_back(pic("         =##.### ×(", s.alpha) + " " + tpic("#########.## +", s.R) + " " +
                    tpic("#########.## -", s.P) + " " + tpic("#########.## )/(", s.Q) + " " +
                    tpic("#########.## +", s.T) + " " + tpic("#########.## ) =", s.Te) + " " +
                    tpic("#####.####", s.Fs));
    } else {
      out.push_back(" Fs(R/D) = ( R + P - Q ) / ( T + Te )");
      out.push_back("         = (" + std::string(" ") + tpic("#########.## +", s.R) + " " + tpic("########.## -", s.P) +
                    " " + tpic("########.## )/(", s.Q) + " " + tpic("#########.## +", s.T) + " " +
                    tpic("########.## ) =", s.Te) + " " + tpic("######.####", s.Fs));
    }
  }
  out.push_back("");
  if (!s.target) {
    out.push_back(" Pr = ( PFs - Fs ) × ( T + Te ) ");
    out.push_back("    = (" + std::string(" ") + tpic("########.#### -", s.PFs) + " " + tpic("########.#### )×(", s.Fs) +
                  " " + tpic("########.## +", s.T) + " " + tpic("########.## ) =", s.Te) + " " +
                  trimmed(pic("########.##", s.Pr) + u));
  }
}

void add_janbu_summary(ReportLines& out, const JanbuSummary& s) {
  const std::string& u = ForceUnit;
  out.push_back(force_rule("Y"));
  out.push_back(pic(" f0=##.##### (", s.f0) + pic("L=#####m ", s.Lc) + pic("d=###m)      ", s.d) +
                pic("Q=#####.##", s.Q) + u + "/m  " + pic("P=#####.##", s.P) + u + "/m  ");
  out.push_back(pic(" Total.T=#######.## ", s.sumD) + u + "/m " + pic(" Total.R=#######.## ", s.sumR) + u + "/m " +
                pic(" Total.A=#######.## m2", s.area));
  out.push_back("");
  out.push_back(fellenius_line(s.fs_simple));
  out.push_back("");
  out.push_back(pic(" Fs(Janbu)    =###.#####", s.fs));
}

std::string fellenius_line(float fs_simple) { return pic(" Fs(Fellenius)=###.#####", fs_simple); }

void add_mp_failure(ReportLines& out, float fs_simple) {
  out.push_back(fellenius_line(fs_simple));
  out.push_back("");
  out.push_back(" モルゲンシュテルン法では収束しない。");
}

void add_janbu_failure(ReportLines& out, float fs_simple) {
  out.push_back(force_rule("Y"));
  out.push_back(fellenius_line(fs_simple));
  out.push_back("");
  out.push_back(" 修正ヤンブー法では計算できない。");
}

ReportLines mp_lines(const ReportLines& force_table, const std::vector<std::string>& mp_table, const MPSummary& s) {
  ReportLines out;
  for (std::size_t i = 0; i < force_table.size(); ++i)
    out.push_back(force_table[i] + (i < mp_table.size() ? mp_table[i] : std::string()));
  // The first joined line is repeated to close the table; an empty table gets no copy.
  if (!out.empty()) out.push_back(out.front());
  out.push_back(fellenius_line(s.fs_simple));
  out.push_back("");
  out.push_back(pic(" Fs(M and P)  =###.#####    ", s.fs) + pic(" ( λ = ##.####  ", s.lambda) +
                pic("  EPS = #.#### ) ", s.eps));
  out.push_back("");
  return out;
}

void add_back_calc_lines(ReportLines& out, const BackCalcLine& b) {
  const std::string& u = ForceUnit;
  out.push_back("");
  out.push_back("");
  if (b.basis == "C") {
    // φ is rounded to three decimals before its tangent is taken, so the printed tanφ matches the
    // printed φ (30.0004 becomes 30.000).
    const double rounded = std::floor(double(b.found) * 1000 + 0.5) / 1000;
    const float tan_phi = static_cast<float>(std::tan(rounded * kPi / 180));
    out.push_back(pic(" 逆算（Fs= ##.### 、", b.target) + pic("C = ###.### ", b.given) + u + "/m2 " +
                  pic("のとき逆算値 φ=###.###゜,", b.found) + pic(" Tanφ=##.##### ) ", tan_phi));
  } else {
    out.push_back(pic(" 逆算（Fs= ##.### 、", b.target) + pic("φ=##.###゜のとき逆算値 ", b.given) +
                  pic("C = ###.### ", b.found) + u + "/m2 ）");
  }
}

std::string result_line(const ResultLine& r) {
  if (r.failed) return " < NG >";
  if (r.target) {
    // Basis "C" gives the fixed C and then the back-calculated φ; any other basis gives the fixed
    // φ and then the found C.
    if (r.back.basis == "C")
      return format_using("##.### C=##.### φ=##.###", {r.back.target, r.back.given, r.back.found});
    return format_using("##.###φ=##.###  C=##.###", {r.back.target, r.back.given, r.back.found});
  }
  // Methods F and D add Pr after Fs; Y and M show Fs alone.
  if (r.method == "F" || r.method == "D") return format_using("##.##### (Pr=######.#)", {r.fs, r.pr});
  return pic("##.##### ", r.fs);
}

}  // namespace kov
