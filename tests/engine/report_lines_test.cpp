// The report-line builders against the line templates: headings and rules, the column
// fields of the slice tables and their wider pictures, the summaries the golden run does
// not reach, the input report's optional blocks and the result lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/report_lines.h"
#include "platform/program_state.h"

namespace kov {
namespace {

// Builds a rule of n "─" characters, so a rule's length is counted in characters, not bytes;
// rule(52) holds 52 of them.
std::string rule(int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += "─";
  return r;
}

// Every summary line prints ForceUnit after a force ("614.26kN"), so SetUp fixes it to "kN";
// TearDown resets the program state so the unit does not carry into later tests.
class ReportLinesTest : public ::testing::Test {
 protected:
  void SetUp() override { ForceUnit = "kN"; }
  void TearDown() override { reset_program_state(); }
};

// Each method code has its own rule width: F 60, D 64, Y 45 and M 46 characters, while M reuses
// Y's heading.
TEST_F(ReportLinesTest, HeadingsAndRules) {
  EXPECT_EQ(geometry_heading(5),
            " NO.    X　    Dd      YB      YW      Y1      Y2      Y3      Y4      Y5       W     θ     C     φ");
  EXPECT_EQ(geometry_rule(5), rule(52));
  EXPECT_EQ(force_rule("F"), rule(60));
  EXPECT_EQ(force_rule("D"), rule(64));
  EXPECT_EQ(force_rule("Y"), rule(45));
  EXPECT_EQ(force_rule("M"), rule(46));
  // "Ru" stands inside its field, in columns 115-116, 123-124 and 84-85.
  EXPECT_EQ(force_heading("F").find("Ru") + 1, 115u);
  EXPECT_EQ(force_heading("D").find("Ru") + 1, 123u);
  EXPECT_EQ(force_heading("Y").find("Ru") + 1, 84u);
  EXPECT_EQ(force_heading("M"), force_heading("Y"));
  // From offset 43 on, the D heading holds the Te, Ne and En columns followed by the ratio
  // columns.
  EXPECT_EQ(force_heading("D").substr(43), "      Te      Ne       En       R       Pi       Dt        Rt       Rt/Dt      Ru");
}

TEST_F(ReportLinesTest, GeometryRowsKeepTheirColumns) {
  const std::vector<float> tops = {5.3f, 10};
  EXPECT_EQ(geometry_left_row(6.4f, 10, 8.8f, tops), "  0    6.400        10.000   8.800   5.300  10.000");
  GeometryRow r{.i = 7, .xr = 20, .b = 2, .slip_y = 4.81f, .water_y = 10.5f, .tops = tops, .W = 371.53f,
                .theta = 0.15358897f, .C = 10, .phi = 25};
  // theta is in radians and prints in degrees: 0.15358897 · 180/π = 8.8000, shown as 8.8.
  EXPECT_EQ(geometry_row(r), "  7   20.000  2.00   4.810  10.500   5.300  10.000   371.53   8.8 10.000 25.000");
  // An x of six integer digits overflows its field, and every later column moves.
  r.xr = 123456.5f;
  // 123456.5 rounds to 123457, and a "%" ahead of it marks the overflow.
  EXPECT_EQ(geometry_row(r), "  7% 123457  2.00   4.810  10.500   5.300  10.000   371.53   8.8 10.000 25.000");
}

TEST_F(ReportLinesTest, ForceRowsSwitchPicturesAndShowTheRatio) {
  // R = 1234567 fills its whole field, so "-0.25" and "1234567.0" print with no space between
  // them.
  ForceRow r{.i = 3, .xr = 12.5f, .L = 2.5f, .T = 9998.99f, .N = 12345.6f, .U = 0, .Te = 1.5f, .Ne = -0.25f,
             .R = 1234567, .net = -20.5f, .drive_sum = 10, .resist_sum = 20};
  const std::string f = force_row("F", r);
  // The tail shows Rt/Dt = 20/10 = 2.000 and then Ru = Rt − Dt = 20 − 10 = 10.00.
  EXPECT_EQ(f, "  3   12.500    2.50 9998.99 12345.6    0.00    1.50   -0.251234567.0   -20.50      10.00      20.00"
               "    2.000    10.00");
  // The D row inserts the 9-character En field, which makes it 127 characters long, 9 more than
  // F's 118.
  EXPECT_EQ(f.size(), 118u);
  // Fill dam: En after Ne, R from column 70; Janbu and M-P: the running net sum as Ru.
  r.En = 1.25f;
  const std::string d = force_row("D", r);
  EXPECT_EQ(d.substr(60, 9), "    1.250");
  EXPECT_EQ(d.substr(69, 9), "1234567.0");
  EXPECT_EQ(d.size(), 127u);
  r.net_sum = -3.456f;
  // The Y row ends with net and then net_sum, which rounds from -3.456 to -3.46.
  EXPECT_EQ(force_row("Y", r).substr(69), "   -20.50    -3.46");

  struct Ratio {
    float drive, resist, alpha;
    std::string text;
  };
  // A drive of 0 (including 0 over 0) and any ratio above 10 print "over 10", and a negative
  // resist prints "under 0". An α of 0 leaves resist unscaled, while α 1.5 gives 2·1.5/4 = 0.750.
  const Ratio ratios[] = {{0, 5, 0, "  over 10"},  {10, -5, 0, "  under 0"}, {1, 10, 0, "   10.000"},
                          {1, 10.01f, 0, "  over 10"}, {4, 2, 1.5f, "    0.750"}, {0, 0, 0, "  over 10"}};
  for (const Ratio& q : ratios) {
    ForceRow x{.i = 1, .drive_sum = q.drive, .resist_sum = q.resist, .alpha = q.alpha};
    EXPECT_EQ(force_row("F", x).substr(100, 9), q.text) << q.drive << " " << q.resist;
  }
  // Rt and Ru take α; Dt and Rt are truncated to two decimals.
  ForceRow a{.i = 1, .drive_sum = 1.239f, .resist_sum = 2, .alpha = 1.2f};
  // Dt 1.239 truncates to 1.23, Rt = 2·1.2 = 2.40, Rt/Dt = 2.4/1.239 = 1.937, and Ru = 2.4 − 1.239
  // = 1.161, shown as 1.16.
  EXPECT_EQ(force_row("F", a).substr(78), "       1.23       2.40    1.937     1.16");
  EXPECT_EQ(force_left_row("F", 6.4f, 0), "  0    6.400      ");
  // In the D layout, 40 blank characters stand in for the middle columns before the 1.500 field.
  EXPECT_EQ(force_left_row("D", 6.4f, 1.5f), "  0    6.400      " + std::string(40, ' ') + "     1.500");
}

TEST_F(ReportLinesTest, SimpleSummaryWithoutSeismicCorrection) {
  ReportLines lines;
  // Fs and Pr print as given: recomputing (1.2 − 0.8862)·783.57 would give 245.88, yet the line
  // shows 245.90 from .Pr. With α 0 the formula carries no seismic factor.
  add_simple_summary(lines, "F",
                     {.L = 30.26f, .T = 614.26f, .N = 1693.14f, .U = 560.69f, .R = 654.47f, .W = 2102.06f,
                      .Te = 169.31f, .Ne = 61.42f, .area = 110.84f, .alpha = 0, .P = 50, .Q = 10, .Fs = 0.8862f,
                      .PFs = 1.2f, .Pr = 245.9f});
  const ReportLines expected = {
      rule(60),
      " L=   30.26m  T=   614.26kN   N=  1693.14kN   U=   560.69kN   R=   654.47kN   W=  2102.06kN ",
      "              Te=  169.31kN   Ne=   61.42kN       <  A=   110.84m2 >",
      "",
      " Fs(R/D) = ( R + P - Q ) / ( T + Te )",
      "         = ( 654.47 + 50.00 - 10.00 )/( 614.26 + 169.31 ) = 0.8862",
      "",
      " Pr = ( PFs - Fs ) × ( T + Te ) ",
      "    = ( 1.2000 - 0.8862 )×( 614.26 + 169.31 ) = 245.90kN",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(ReportLinesTest, BackCalculationFailureAndMPLines) {
  ReportLines lines;
  // Basis "F" keeps φ fixed and reports the C it found; basis "C" keeps C fixed and reports φ.
  add_back_calc_lines(lines, {.target = 1.2f, .basis = "F", .given = 25, .found = 12.345f});
  EXPECT_EQ(lines, (ReportLines{"", "", " 逆算（Fs=  1.200 、φ=25.000゜のとき逆算値 C =  12.345 kN/m2 ）"}));
  lines.clear();
  add_back_calc_lines(lines, {.target = 1.2f, .basis = "C", .given = 8, .found = 30.0004f});
  // tan of the angle rounded to 0.001 degree.
  EXPECT_EQ(lines.back(), " 逆算（Fs=  1.200 、C =   8.000 kN/m2 のとき逆算値 φ= 30.000゜, Tanφ= 0.57735 ) ");

  lines.clear();
  add_mp_failure(lines, 0.8862846f);
  EXPECT_EQ(lines, (ReportLines{" Fs(Fellenius)=  0.88628", "", " モルゲンシュテルン法では収束しない。"}));
  lines.clear();
  // The Janbu failure starts with the 45-character rule that force_rule("Y") also gives.
  add_janbu_failure(lines, -1);
  EXPECT_EQ(lines, (ReportLines{rule(45), " Fs(Fellenius)= -1.00000", "", " 修正ヤンブー法では計算できない。"}));

  const ReportLines force = {"R1", "HD", "R1", "  0", "  1 row"};
  const std::vector<std::string> table = {"r", "h", "r", "", " |  1.00", "r"};
  // Table lines are appended to the force lines index by index. An empty table line leaves its
  // force line as it is, and the sixth table line, which has no force line of its own, is joined
  // to the first force line.
  const ReportLines mp = mp_lines(force, table, {.fs_simple = 1.1078f, .fs = 2.289541f, .lambda = -0.18893f, .eps = 0.0005f});
  EXPECT_EQ(mp, (ReportLines{"R1r", "HDh", "R1r", "  0", "  1 row |  1.00", "R1r", " Fs(Fellenius)=  1.10780", "",
                             " Fs(M and P)  =  2.28954     ( λ = -0.1889    EPS = 0.0005 ) ", ""}));
}

TEST_F(ReportLinesTest, ResultLines) {
  struct Case {
    ResultLine line;
    std::string text;
  };
  // F and D add Pr rounded to one decimal. Y and M show Fs only, and a failed run shows "< NG >".
  // For a back calculation, basis C puts the given C before the found φ, and basis F puts φ first.
  const Case cases[] = {
      {{.method = "F", .fs = 1.0635f, .pr = 106.958f, .back = {}}, " 1.06350 (Pr=   107.0)"},
      {{.method = "D", .fs = 1.2159f, .pr = -12.538f, .back = {}}, " 1.21590 (Pr=   -12.5)"},
      {{.method = "Y", .fs = 1.869843f, .back = {}}, " 1.86984 "},
      {{.method = "M", .fs = 3.06855f, .back = {}}, " 3.06855 "},
      {{.method = "M", .failed = true, .back = {}}, " < NG >"},
      {{.method = "F", .target = true, .back = {1.2f, "C", 8, 25.8436f}}, " 1.200 C= 8.000 φ=25.844"},
      {{.method = "Y", .target = true, .back = {1.2f, "F", 25, 12.5f}}, " 1.200φ=25.000  C=12.500"},
  };
  for (const Case& c : cases) EXPECT_EQ(result_line(c.line), c.text);
}

TEST_F(ReportLinesTest, CaseHeadWithUpliftAndArcs) {
  SlipCase c;
  c.uplift_switch = 2;
  c.uplift_start = 1;
  c.uplift_x = 40;
  // A front arc prints all three points. A straight segment prints only its first and third
  // points, so X2/Y2 stay blank, and the strength number goes in the last column.
  c.segments = {{shape::FrontArc, 1, {10, 8}, {20, 2}, {30, 2}}, {shape::Straight, 3, {30, 2}, {0, 0}, {45.5f, 12}}};
  ReportLines lines;
  add_case_head(lines, 10, c);
  const ReportLines expected = {
      "【出力データ】",
      "",
      " ケ　ー　ス ：ｹｰｽ 10             ",
      " 跳ね上がり有（ すべり面基準  X =   40.00m ）",
      " 形  状  数 ：   2 個  ",
      "",
      "       形状        X1       Y1       X2       Y2       X3       Y3    強度番号",
      "  ( 1) 前円弧    10.000    8.000   20.000    2.000   30.000    2.000     ( 1)",
      "  ( 2) 直線      30.000    2.000   45.500   12.000                       ( 3)",
      "",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(ReportLinesTest, InputReportBlocks) {
  // A fill-dam model with drawdown, no earthquake, one natural stratum and the fill, a
  // cut, a fill line with a zero point after the first and a flagged water line.
  CalcWorkData d;
  WorkGeneral& g = d.general;
  g.name = "DAM";
  g.comment = "ドローダウン";
  g.cases = 1;
  g.slice_interval = 1.5f;
  g.hwl = "20";
  g.lwl = "10";
  g.residual_ratio = ".5";
  g.seismic_flag = "N";
  g.strata = 2;
  g.fill_switch = 1;
  g.cut_switch = 1;
  g.fill = {.toe_x = 20, .toe_y = 10, .gradient = 1.5f, .berm_width = 1, .steps = 2, .step_height = 5};
  g.cut = {.toe_x = 60, .toe_y = 12.25f, .gradient = 0.8f, .berm_width = 1.5f, .steps = 1, .step_height = 7};
  // The strata are numbered from 1, and the report lists them top down. The upper stratum is
  // tagged as the fill, and stratum 1's unset second pair prints as 15 blanks before its third
  // pair.
  d.strata[1].w1 = 18, d.strata[1].w3 = 19;
  d.strata[1].c[1] = 10, d.strata[1].phi[1] = 30, d.strata[1].c[3] = 1.5f;
  d.strata[1].line.assign({{0, 5}, {100, 5}});
  d.strata[2].w1 = 19, d.strata[2].w3 = 20;
  d.strata[2].c[1] = 5, d.strata[2].phi[1] = 35;
  d.strata[2].line.assign({{0, 10}, {0, 0}, {100, 15}});
  d.water.assign({{0, -9}, {100, -9}});
  // Method "D" names the fill-dam formula. The residual ratio ".5" prints as μ= 50%, and the
  // coordinate table takes one row per point index, leaving blanks where a line has no point.
  const ReportLines lines = header_report_lines(d, "D");
  const ReportLines expected = {
      "       ***  ＫＯＶ－Ｐ１（多層地盤安定解析） Ver.2.1 （β）***",
      "",
      "【入力データ】",
      " ファイル名 ：DAM",
      " コ メ ン ト：ドローダウン",
      " 計算ケース ：ｹｰｽ  1",
      " コラム間隔 ：  1.5m  ",
      " 湛 水 条 件：  20.00m →  10.00m (μ= 50%)",
      " 地  震  時 ：無  ",
      " 計　算　式 ：簡便スライス フィルダム法",
      " 地　層  数 ：  2 層  ",
      " 土 質 定 数：",
      "  地層     γt   γsat   Ｃ1    φ1     Ｃ2    φ2     Ｃ3    φ3",
      "     2層  19.00  20.00   5.000 35.000" + std::string(30, ' ') + "（盛土）",
      "     1層  18.00  19.00  10.000 30.000" + std::string(15, ' ') + "   1.500  0.000",
      "",
      " 盛土デ－タ ：",
      "   法尻座標   X =  20.0m",
      "              Y =  10.0m",
      "   法 勾 配   1：  1.50",
      "   １段の法高 h =  5.00m",
      "   小 段 幅   W =  1.00m",
      "   法面段数   n =    2段",
      "",
      " 切土デ－タ ：",
      "   法尻座標   X =  60.0m",
      "              Y =  12.3m",
      "   法 勾 配   1：  0.80",
      "   １段の法高 h =  7.00m",
      "   小 段 幅   W =  1.50m",
      "   法面段数   n =    1段",
      "",
      "座標デ－タ ：",
      " NO． ( 1) X ─── Y    ( 2) X ─── Y         Xw─── Yw ",
      rule(12 + 20),
      "   1     0.000    5.000     0.000   10.000     0.000   -9.000",
      "   2   100.000    5.000" + std::string(19, ' ') + "   100.000   -9.000",
      "   3" + std::string(19, ' ') + "   100.000   15.000 " + std::string(18, ' '),
      rule(12 + 20),
      "",
  };
  EXPECT_EQ(lines, expected);

  // Method F shows the pore-pressure model; with an earthquake the K text as typed.
  g.seismic_flag = "Y";
  g.seismic_coef = ".15";
  g.pore_model = 2;
  g.hwl = "";
  // An empty HWL reduces the water line to the LWL as the reference level. Method F adds the
  // pore-pressure line, and its strength table uses γw in place of γsat.
  const ReportLines f = header_report_lines(d, "F");
  EXPECT_EQ(f.at(7), " 湛 水 条 件：  10.00m （基準水面）");
  EXPECT_EQ(f.at(8), " 地  震  時 ：有  (K= .15 )");
  EXPECT_EQ(f.at(11), " 間 隙 水 圧：  u・ d・COSθ  ( d ：スライス幅　θ：すべり面勾配)");
  EXPECT_EQ(f.at(13), "  地層     γt    γw    Ｃ1    φ1     Ｃ2    φ2     Ｃ3    φ3");
  g.pore_model = 0;
  EXPECT_EQ(header_report_lines(d, "F").at(11), " 間 隙 水 圧：  u × d  ( d ：スライス幅)");
}

TEST_F(ReportLinesTest, CaseResultValues) {
  // value(k) returns the k-th of the four stored values for k from 1 to 4, and 0 for any other k.
  CaseResult r{1.5f, -2, 1.2f, 1.1f};
  EXPECT_EQ(r.value(1), 1.5f);
  EXPECT_EQ(r.value(2), -2);
  EXPECT_EQ(r.value(3), 1.2f);
  EXPECT_EQ(r.value(4), 1.1f);
  EXPECT_EQ(r.value(5), 0);
}

}  // namespace
}  // namespace kov
