// The settings file and the paging of the dam water level's data sheet: page breaks with
// the remembered headings, a rule at a break, the force table moved to a new page, the
// page numbers; the legend in tf units.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/files.h"
#include "platform/program_state.h"
#include "support/test_support.h"
#include "trial/dam_outputs.h"

namespace kov {
namespace {

using test::error_number;

// The lines that follow the first line equal to `anchor`.
std::vector<std::string> after(const std::vector<std::string>& lines, const std::string& anchor, std::size_t n) {
  auto it = std::find(lines.begin(), lines.end(), anchor);
  if (it == lines.end()) return {"<" + anchor + " missing>"};
  ++it;
  return {it, it + std::min<std::ptrdiff_t>(n, lines.end() - it)};
}

TEST(DamSheet, HeaderPagesRepeatTheCoordinateHeadings) {
  DamRun r;
  r.header = {"TITLE", "H1", "座標デ－タ ：", "HEAD-A", "HEAD-B"};
  for (int i = 5; i < 300; ++i) r.header.push_back("H" + std::to_string(i));
  r.header[176] = "───";  // a rule at the second break goes with the two lines after it
  r.header.back() = "LAST";
  r.report[1] = {"G"};
  r.resistance[1] = {"F"};
  const std::vector<std::string> s = dam_sheet_lines(r, 1);
  EXPECT_EQ(std::vector<std::string>(s.begin(), s.begin() + 4),
            (std::vector<std::string>{"PGS   ", "LIN   ", "DAT   ", "DAT   H1"}));
  // 89 rows after the blank one fill the page.
  EXPECT_EQ(after(s, "DAT   H89", 9),
            (std::vector<std::string>{"PGE  1", "PGS   ", "LIN   ", "DAT   ", "DAT   座標デ－タ ：", "DAT   HEAD-A",
                                      "DAT   HEAD-B", "DAT   H90", "DAT   H91"}));
  // The rule and the two lines after it are dropped; the page so started holds no row,
  // so the next line starts yet another page.
  EXPECT_EQ(after(s, "DAT   H175", 9),
            (std::vector<std::string>{"PGE  2", "PGS   ", "LIN   ", "PGE  3", "PGS   ", "LIN   ", "DAT   ",
                                      "DAT   座標デ－タ ：", "DAT   HEAD-A"}));
  // 120 lines from H179 fill page 4; the last line and its two empty rows end page 5.
  EXPECT_EQ(after(s, "DAT   H264", 2), (std::vector<std::string>{"PGE  4", "PGS   "}));
  EXPECT_EQ(after(s, "DAT   LAST", 4), (std::vector<std::string>{"DAT   ", "DAT   ", "PGE  5", "PGS   "}));
  EXPECT_EQ(s.back(), "DTE  6");
}

TEST(DamSheet, LongConditionTableMovesTheForceTableToANewPage) {
  DamRun r;
  r.header = {"TITLE", "LAST"};
  r.report[1] = {"", "─rule", "heading", "─rule"};
  for (int i = 0; i < 75; ++i) r.report[1].push_back("G" + std::to_string(i));
  r.report[1].push_back("");
  r.resistance[1] = {"RULE-B", "HEAD-B", "RULE-B2"};
  for (int i = 0; i < 100; ++i) r.resistance[1].push_back("F" + std::to_string(i));
  r.resistance[1].push_back(" L=   1.00m  T=   2.00kN");
  r.report[2] = {"G-two"};
  r.resistance[2] = {"F-two"};
  const std::vector<std::string> s = dam_sheet_lines(r, 2);
  // 79 rows: the force table starts on page 3 without the two empty rows.
  EXPECT_EQ(after(s, "DAT   G74", 4), (std::vector<std::string>{"PGE  2", "PGS   ", "LIN   ", "DAT   RULE-B"}));
  // Row 90 of that page: a new page with the table's three heading lines, then the line
  // (not counted), and the count goes on from 4.
  EXPECT_EQ(after(s, "DAT   F85", 9),
            (std::vector<std::string>{"PGE  3", "PGS   ", "LIN   ", "DAT   ", "DAT   RULE-B", "DAT   HEAD-B",
                                      "DAT   RULE-B2", "DAT   F86", "DAT   F87"}));
  EXPECT_EQ(after(s, "DAT    L=   1.00m  T=   2.00kN", 4),
            (std::vector<std::string>{"PGE  4", "PGS   ", "LIN   ", "DAT   "}));
  // A short condition: two empty rows between its tables; the last ends the document.
  EXPECT_EQ(after(s, "DAT   G-two", 4), (std::vector<std::string>{"DAT  ", "DAT  ", "DAT   F-two", "DTE  5"}));
  EXPECT_EQ(s.back(), "DTE  5");
}

TEST(DamLegend, TonneForceVariant) {
  SiFlag = "N";
  const std::vector<std::string> tf = dam_legend_lines();
  SiFlag = "Y";
  const std::vector<std::string> si = dam_legend_lines();
  SiFlag.clear();
  ASSERT_EQ(tf.size(), 9u);
  EXPECT_EQ(tf[2], "YW：地下水標高(m)  　Y(n)：各層上面標高(m)   　W：ｽﾗｲｽ重量(t)");
  EXPECT_EQ(tf[3], "θ：すべり面勾配(゜) 　Ｃ：粘着力(tf/m2)　    φ：内部摩擦角(゜)");
  EXPECT_EQ(tf[4], " L：すべり面長(m)    　 T：W・SINθ(tf)　      N：W・COSθ(tf)     U：間隙水圧(tf)");
  EXPECT_EQ(tf[8], "P：地すべり内にある抵抗力(tf)                  Q：地すべりを水平に押す力(tf)");
  EXPECT_EQ(tf[0], si[0]);
  EXPECT_EQ(tf[1], si[1]);
  EXPECT_EQ(si[3], "θ：すべり面勾配(゜) 　Ｃ：粘着力(kN/m2)　    φ：内部摩擦角(゜)");
}

TEST(DamSettingsFile, SixteenConditionsReadBackAndBadFilesRaise) {
  test::TempDir dir;
  DamSettings s;
  s.slip_case = 2, s.count = 16, s.method = "D", s.residual_ref = 1, s.layer = 3;
  for (int c = 1; c <= 16; ++c) s.conditions[c] = {"c" + std::to_string(c), 100.5f + c, -0.25f * c, static_cast<float>(c) / 20};
  write_dam_settings("A.DAM", s, true);
  const DamSettings t = read_dam_settings("A.DAM");
  EXPECT_EQ(t.slip_case, 2);
  EXPECT_EQ(t.method, "D");
  EXPECT_EQ(t.layer, 3);
  for (int c = 1; c <= 16; ++c) {
    EXPECT_EQ(t.conditions[c].comment, s.conditions[c].comment);
    EXPECT_EQ(t.conditions[c].hwl, s.conditions[c].hwl);
    EXPECT_EQ(t.conditions[c].lwl, s.conditions[c].lwl);
    EXPECT_EQ(t.conditions[c].mu, s.conditions[c].mu);
  }
  EXPECT_EQ(dam_settings_text(s).substr(0, 18), "2\r\n16\r\n\"D\"\r\n1\r\n3\r\n");
  test::write_bytes("B.DAM", "1\r\n17\r\n\"F\"\r\n0\r\n0\r\n");
  EXPECT_EQ(error_number([] { read_dam_settings("B.DAM"); }), file_error::NotANumber);
  test::write_bytes("C.DAM", "1\r\n2\r\n\"F\"\r\n0\r\n0\r\n\"x\"\r\n1\r\n");
  EXPECT_EQ(error_number([] { read_dam_settings("C.DAM"); }), file_error::PastEnd);
  EXPECT_EQ(error_number([] { read_dam_settings("D.DAM"); }), file_error::Missing);
}

TEST(DamSettingsFile, TextsHoldingADoubleQuoteAreRefusedAndTheRestRoundTrip) {
  test::TempDir dir;
  // Hand-edited: a quote inside a comment or after the closing quote of the method would
  // not survive a save, so the file is refused rather than read with its texts cut.
  for (const char* bytes : {"1\r\n1\r\n\"F\"\r\n0\r\n0\r\nhigh \"A\" level\r\n10\r\n5\r\n.5\r\n",
                            "1\r\n1\r\n\"F\"\r\n0\r\n0\r\n\"high \"A\" level\"\r\n10\r\n5\r\n.5\r\n",
                            "1\r\n1\r\n\"F\"x\r\n0\r\n0\r\n\"c\"\r\n10\r\n5\r\n.5\r\n"}) {
    test::write_bytes("Q.DAM", bytes);
    EXPECT_NE(error_number([] { read_dam_settings("Q.DAM"); }), 0) << bytes;
  }
  DamSettings s;
  s.slip_case = 1, s.count = 2, s.method = "F";
  s.conditions[1] = {"表, 10:30 ソ\x81", 10, 5, 0.5f};
  s.conditions[2] = {"", 9, 4, 0};
  write_dam_settings("R.DAM", s, true);
  const DamSettings t = read_dam_settings("R.DAM");
  EXPECT_EQ(t.conditions[1].comment, s.conditions[1].comment);
  EXPECT_EQ(t.conditions[2].comment, "");
  EXPECT_EQ(t.conditions[2].hwl, 9);
}

}  // namespace
}  // namespace kov
