// The groundwater report.
#include "groundwater/groundwater_report.h"

#include "platform/files.h"
#include "screen/number_text.h"

namespace kov {

// Writes the report of a steady solution. ST_PRN1 forms D = H1 - H2 at each point, gets its mean
// weighted by section length from AVE_D, and prints a header of conditions, one row per section
// 1..n-1, a last row for point n whose per-section columns are dashes, the mean and a legend. The
// file is opened to replace the old one by rename; any exception while printing abandons the file
// and goes on to the caller.
void AVE_D(int n, float& mean, const std::vector<float>& L, const std::vector<float>& D) {
  float weighted = 0, length = 0;
  for (int i = 1; i < n; ++i) {
    // Each section takes the mean of its two end values: L = (2, 3), D = (1, 3, 5) give 2·2 + 3·4
    // = 16 over length 5, a mean of 3.2.
    weighted += L[i] * (D[i] + D[i + 1]) / 2;
    length += L[i];
  }
  // The caller's value is left as it was when the lengths add up to 0.
  if (length != 0) mean = weighted / length;
}

void ST_PRN1(const std::string& folder, const std::string& name, int n, float /*m*/, float R, const SteadyArrays& v) {
  std::vector<float> d(static_cast<std::size_t>(n) + 1, 0.0f);
  for (int i = 1; i <= n; ++i) d[i] = v.H1[i] - v.H2[i];
  float mean = 0;
  AVE_D(n, mean, v.L, d);

  const std::string rule(93, '-');
  const std::vector<std::string> head = {
      " FILE MAME = (" + name + ")",
      "",
      " ＜＜条件設定＞＞",
      " (1) 設定水位から逆算で透水係数を求め、" "次に揚水量分を加え水位低下量を導く。",
      " (2) 末端（谷側）水位一定",
      " (3) 表面浸透量（かん養量）  R =" + printed_number_text(R) + "mm",
      " (4) 頭部からの浸透流量一定  Q =" + printed_number_text(v.Q[n]) + "t/day",
      "",
      " NO.   H1     H2     EL     X     L      K    " "   R       P       Q        Q2     i       D   ",
      "      (m)    (m)    (m)    (m)   (m)   (m/day)" " (t/day) (t/day) (t/day)  (t/day)         (m)  ",
      rule,
  };
  int f = free_file_number();
  open_file(folder + name + ".PRN", f, FileMode::Output, WriteSafety::ReplaceByRename);
  try {
    for (const auto& line : head) print_line(f, line);
    // Rows for sections 1..n-1; point n has no section of its own.
    for (int i = 1; i < n; ++i)
      print_line(f, format_using("### ####.# ####.# ####.# ####.# ###.# ###.####"
                                 "  #.#### ##.### ####.##  ####.##  #.#### ##.## ",
                                 {i, v.H1[i], v.H2[i], v.b[i], v.x[i], v.L[i], v.k[i], v.r[i], v.q[i], v.Q[i],
                                  v.Q2[i], v.G[i], d[i]}));
    // Point n prints only its levels, position, Q, Q2 and D; its L, K, R, P and i columns are
    // dashes.
    print_line(f, format_using("### ####.# ####.# ####.# ####.# -----  -------"
                               "  ------ ------ ####.##  ####.##  ------ ##.## ",
                               {n, v.H1[n], v.H2[n], v.b[n], v.x[n], v.Q[n], v.Q2[n], d[n]}));
    print_line(f, rule);
    print_line(f, format_using("  平均水位低下量 ave.D =##.###m ", {mean}));
    print_line(f, "");
    print_line(f, "  H1：設定水位　H2：解析水位　EL：基盤標高　X：距離  " "K：透水係数（逆算）");
    print_line(f, "　 R：表面浸透量  P：揚水量  Q：浸透流量  Q2：浸透流量（揚水時）" "　i：動水勾配");
    print_line(f, "   D：H1とH2の水位差");
    print_line(f, "  （但し、表面浸透量（R）は降水量から蒸発散量、" "表面流出量等を引いたもの）");
    print_line(f, "");
  } catch (...) {
    abandon_file(f);
    throw;
  }
  close_file(f);
}

}  // namespace kov
