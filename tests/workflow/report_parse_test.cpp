// The graph readers: work-file items, fixed columns of the slice tables, summary and
// header lines picked by their marker texts.
#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "workflow/report_parse.h"
#include "batch_fixture.h"

namespace kov {
namespace {

using test::golden_report;

TEST(ReportParse, GeometryRowsEndAtTheFirstRuleForEveryMethod) {
  // Case 1 has 13 slices; methods Y and M hold a second rule after the table.
  for (const char* method : {"F", "D", "Y", "M"}) {
    SCOPED_TRACE(method);
    const CalcReport r = golden_report(method);
    const CaseProfile p = GR_DATA2(2, r.CaseReportLines[1]);
    ASSERT_EQ(p.rows, 14);
    // "  0    6.286        10.000   8.786   5.300  10.000": x to two decimals.
    EXPECT_FLOAT_EQ(p.x[1], 6.28f);
    EXPECT_FLOAT_EQ(p.yb[1], 10);
    EXPECT_FLOAT_EQ(p.yw[1], 8.786f);
    EXPECT_FLOAT_EQ(p.y[1][1], 5.3f);
    EXPECT_FLOAT_EQ(p.y[1][2], 10);
    EXPECT_FLOAT_EQ(p.x[14], 30.61f);
    EXPECT_FLOAT_EQ(p.yb[14], 16);
    EXPECT_FLOAT_EQ(p.yw[14], 11.827f);
    EXPECT_FLOAT_EQ(p.y[14][1], 6.6f);
  }
  EXPECT_EQ(GR_DATA2(2, {"no table", ""}).rows, 0);
}

TEST(ReportParse, RuRowsTakeTheColumnsBeforeTheHeadingsRu) {
  struct Expect {
    const char* method;
    float second, sixth, last;
  };
  // F and Y: the last eight of nine characters; D: the first eight (one decimal kept).
  for (const Expect& e : {Expect{"F", 40.53f, 364.42f, 1.79f}, Expect{"D", 40.5f, 379.2f, 122.3f},
                          Expect{"Y", 35.72f, 316.9f, -129.11f}}) {
    SCOPED_TRACE(e.method);
    const CalcReport r = golden_report(e.method);
    const CaseRuProfile ru = GR_DATA3(r.CaseResistanceLines[1]);
    ASSERT_GE(ru.rows, 12);
    EXPECT_FLOAT_EQ(ru.ru[1], 0);  // the left end carries no Ru
    EXPECT_FLOAT_EQ(ru.x[1], 6.28f);
    EXPECT_FLOAT_EQ(ru.ru[2], e.second);
    EXPECT_FLOAT_EQ(ru.ru[6], e.sixth);
    EXPECT_FLOAT_EQ(ru.ru[ru.rows], e.last);
  }
}

TEST(ReportParse, SummariesStartAtTheSumsLineWithTheirReplacements) {
  const CalcReport f = golden_report("F");
  const GraphLines one = GR_DATA_FY(f.CaseResistanceLines[1]);
  ASSERT_EQ(one.count, 6);
  EXPECT_EQ(one.at(1), f.CaseResistanceLines[1][18]);  // the sums line
  EXPECT_EQ(one.at(3), " Fs(R/D) = α * ( R + P - Q ) / ( T + Te )");
  EXPECT_EQ(one.at(4), "         = 1.200 *( 654.47 + 50.00 - 10.00 )/( 614.26 + 169.31 ) = 1.0635");
  EXPECT_EQ(one.at(6), "    = ( 1.2000 - 1.0635 )*( 614.26 + 169.31 ) = 106.96kN");
  const GraphLines two = GR_DATA_FY(f.CaseResistanceLines[2]);
  ASSERT_EQ(two.count, 3);
  // "（" and "）" open up, "、" becomes ",", the handakuten its single-byte form.
  EXPECT_EQ(two.at(3), " 逆算 ( Fs=  1.200 ,C =   8.000 kN/m2 のとき逆算値 φ= 25.844\xDF, Tanφ= 0.48437 ) ");

  const CalcReport m = golden_report("M");
  const GraphLines mp = GR_DATA_M(m.CaseMPLines[1]);
  ASSERT_EQ(mp.count, 2);
  EXPECT_EQ(mp.at(1), " Fs(Fellenius)=  0.88628");
  EXPECT_EQ(mp.at(2), " Fs(M and P)  =  3.06855     ( Ramda = -0.2734    EPS = 0.0001 ) ");
  // Collecting stops at the legend mark; a rule after the sums is collected.
  const GraphLines cut = GR_DATA_FY({"x", " L= 1", "", "───", "凡例", "after"});
  ASSERT_EQ(cut.count, 2);
  EXPECT_EQ(cut.at(2), "───");
  EXPECT_EQ(GR_DATA_M({" Fs(F", "a*b×c"}).at(2), "axbxc");
}

TEST(ReportParse, HeaderLinesTakeTheMarkedLinesAndTheStrataBlock) {
  const CalcReport f = golden_report("F");
  const GraphLines h = GR_DATA_IN(f.ReportHeaderLines);
  ASSERT_EQ(h.count, 9);
  EXPECT_EQ(h.at(1), " 湛 水 条 件：   0.00m （基準水面）");
  EXPECT_EQ(h.at(2), " 地  震  時 ：有  (K= .1  )");
  EXPECT_EQ(h.at(3), " 地　層  数 ：  2 層  ");
  EXPECT_EQ(h.at(4).substr(0, 14), " 間 隙 水 圧：");
  EXPECT_EQ(h.at(7).substr(0, 8), "     2層");
  EXPECT_EQ(h.at(9), "");  // the empty line ends the block and belongs to it
  const GraphLines no_strata = GR_DATA_IN({" 湛 水 条 件：x", " 地  震  時 ：無", "other"});
  EXPECT_EQ(no_strata.count, 2);
}

TEST(ReportParse, AllOfACaseAndTheWorkFiles) {
  test::TempDir dir;
  test::write_bytes("FSBAK.$$1", test::golden("engine/run/FSBAK.$$1"));
  test::write_bytes("FSBAK.$$2", test::golden("engine/run/FSBAK.$$2"));
  const GraphHeader h = GR_DATA1("");
  EXPECT_EQ(h.name, "RUN2");
  EXPECT_EQ(h.comment, "二ケース試算");
  EXPECT_FLOAT_EQ(h.xmax, 40);
  EXPECT_FLOAT_EQ(h.ymax, 25);
  EXPECT_EQ(h.cases, 2);
  EXPECT_EQ(h.pore_model, 1);
  EXPECT_FLOAT_EQ(h.slice_interval, 2);
  EXPECT_EQ(h.formula, "F");
  EXPECT_EQ(h.seismic, "Y");
  EXPECT_EQ(h.k, ".1");
  EXPECT_EQ(h.strata, 2);
  const GraphSection g = GR_DATA_XY("", 1, 2);
  EXPECT_EQ(g.count[1], 2);
  EXPECT_EQ(g.count[2], 4);
  EXPECT_FLOAT_EQ(g.x[2][3], 22);
  EXPECT_FLOAT_EQ(g.y[2][3], 16);
  EXPECT_FLOAT_EQ(g.x[2][5], -9999);  // the end point after the count
  EXPECT_EQ(g.wcount, 2);
  EXPECT_FLOAT_EQ(g.wy[2], 13);

  const CalcReport f = golden_report("F");
  const GraphCaseData d = GR_DATA_ALL(2, 2, "F", f);
  EXPECT_EQ(d.rows, 15);
  EXPECT_EQ(d.summary.count, 3);
  EXPECT_EQ(d.header.count, 9);
  // M and YM: no Ru values, the rows of the geometry table.
  const CalcReport m = golden_report("M");
  const GraphCaseData dm = GR_DATA_ALL(1, 2, "YM", m);
  EXPECT_EQ(dm.rows, 14);
  EXPECT_EQ(dm.summary.count, 2);
  EXPECT_FLOAT_EQ(dm.ru.ru[5], 0);

  std::remove("FSBAK.$$2");
  EXPECT_NE(test::error_number([] { GR_DATA_XY("", 1, 2); }), 0);
}

TEST(ReportParse, ColumnsOfShortLinesAndCapacities) {
  EXPECT_EQ(columns_of("abc", 2, 5), "bc");
  EXPECT_EQ(columns_of("abc", 5, 9), "");
  EXPECT_FLOAT_EQ(column_value("   12.5xy", 1, 9), 12.5f);
  ReportLines many = {" L= 1"};
  for (int i = 0; i < 40; ++i) many.push_back("line");
  EXPECT_EQ(GR_DATA_FY(many).count, kGraphMaxLines);
}

}  // namespace
}  // namespace kov
