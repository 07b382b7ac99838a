// The judgement of one boundary and the result list.
#include "pile/pile_judgement.h"

#include "pile_fixture.h"

namespace kov::test {
namespace {

// n must not be less than s.size(); otherwise the unsigned difference wraps around and the string
// constructor fails.
std::string pad(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

class PileJudgementTest : public PileTest {};

// Ru is GOOD from Pr up, SEMIGOOD from 0.7 Pr up, and NG below; with a negative Pr only GOOD or NG
// occur. Fs1 alone under PFs gives SEMIGOOD, Fs2 under PFs gives NG, and Fs equal to PFs passes.
TEST_F(PileJudgementTest, RuAndFsWordsFollowTheTables) {
  struct Case {
    float fs1, fs2, ru, pr, pfs;
    const char *ru_word, *fs_word;
  };
  const Case cases[] = {
      {1.5f, 1.5f, 100, 100, 1.2f, "GOOD", "GOOD"},           // Ru exactly Pr
      {1.5f, 1.5f, 70, 100, 1.2f, "SEMIGOOD", "GOOD"},        // Ru exactly 0.7 Pr
      {1.5f, 1.5f, 69.99f, 100, 1.2f, "NG", "GOOD"},
      {1.1f, 1.5f, 0, 0, 1.2f, "GOOD", "SEMIGOOD"},           // Pr 0: Ru >= 0 is good
      {1.1f, 1.1f, -0.01f, 0, 1.2f, "NG", "NG"},
      {1.5f, 1.1f, -80, -100, 1.2f, "GOOD", "NG"},            // negative Pr: never semi-good
      {1.5f, 1.5f, -120, -100, 1.2f, "NG", "GOOD"},
      {-0.5f, 1.2f, 10, 5, 1.2f, "GOOD", "GOOD"},             // negative Fs counts as safe
      {1.2f, -3, 10, 5, 1.2f, "GOOD", "GOOD"},
  };
  for (const Case& c : cases) {
    // These are copies because the call takes both safety factors by reference and may rewrite
    // them, as the under-zero case below shows.
    float fs1 = c.fs1, fs2 = c.fs2;
    BoundaryJudgement j = PCALC_HAN0(fs1, 0, fs2, c.ru, c.pr, c.pfs);
    EXPECT_EQ(j.ru_word, c.ru_word) << c.fs1 << " " << c.fs2 << " " << c.ru << " " << c.pr;
    EXPECT_EQ(j.fs_word, c.fs_word) << c.fs1 << " " << c.fs2 << " " << c.ru << " " << c.pr;
    // Whatever the words, the text line and the value line are each padded to 69 characters.
    EXPECT_EQ(j.text.size(), 69u);
    EXPECT_EQ(j.values.size(), 69u);
  }
}

// The pile text follows the Fs words: Fs2 NG means uplift on the mountain side, and Fs1 NG means
// the valley side is unstable. After the slash comes the Ru band: 180 lies between 0.7 × 226.214 =
// 158.35 and Pr, negative Ru falls in its own band, and 300 is above Pr. The fourth argument,
// 12.345, is printed as 12.35.
TEST_F(PileJudgementTest, TextsAndValueLineOfOneBoundary) {
  float fs1 = 1.5f, fs2 = 1.1f;
  BoundaryJudgement j = PCALC_HAN0(fs1, 12.345f, fs2, 250.5f, 226.214f, 1.2f);
  EXPECT_EQ(j.text, pad("杭不可能(杭山側で跳ね上げ)", 69));
  EXPECT_EQ(j.values, pad("       250.50 OK     1.500 OK     1.100 NG        12.35", 69));

  fs1 = 1.1f, fs2 = 1.3f;
  j = PCALC_HAN0(fs1, -5, fs2, 180, 226.214f, 1.2f);
  EXPECT_EQ(j.text, pad("杭可能(杭の谷側不安定)  ／クサビ杭領域（変形係数の低減必要）", 69));
  EXPECT_EQ(j.values, pad("       180.00 OK     1.100 NG     1.300 OK        -5.00", 69));

  fs1 = 2, fs2 = 2;
  j = PCALC_HAN0(fs1, 0, fs2, -12.5f, 226.214f, 1.2f);
  EXPECT_EQ(j.text, pad("杭推奨領域              ／抑え杭領域", 69));
  EXPECT_EQ(j.values.substr(0, 16), "       -12.50 NG");

  fs1 = 2, fs2 = 2;
  j = PCALC_HAN0(fs1, 0, fs2, 300, 226.214f, 1.2f);
  EXPECT_EQ(j.text, pad("杭推奨領域              ／クサビ杭 & せん断杭領域", 69));
}

// An Fs1 below zero is printed as "under 0" and set to 1000000. An Fs2 above 10 is printed as
// "over 10" but keeps its value. Both count as OK.
TEST_F(PileJudgementTest, UnderZeroAndOverTen) {
  float fs1 = -0.5f, fs2 = 12.3f;
  BoundaryJudgement j = PCALC_HAN0(fs1, 0, fs2, 1, 1, 1.2f);
  EXPECT_EQ(j.values.substr(17, 25), " under 0  OK  over 10  OK");
  EXPECT_FLOAT_EQ(fs1, 1000000);
  EXPECT_FLOAT_EQ(fs2, 12.3f);
  EXPECT_EQ(j.fs_word, "GOOD");
}

// Only boundaries 1 to n - 1 are judged, so n = 3 gives two rows. Each judged boundary gets its
// words stored back into b, while boundary n keeps empty words. An X too wide for its field is
// printed after "%". The heading shows 0.7 × 226.214 = 158.35, blank lines are 73 spaces, and all
// other lines are 71 wide.
TEST_F(PileJudgementTest, ResultListOfTwoBoundaries) {
  ForceUnit = "kN";
  PileBoundaries b;
  b.n = 3;
  b.x[1] = 18, b.x[2] = 12345.5f, b.x[3] = 22;
  b.fs1[1] = -2.87206f, b.fs1[2] = 1.5f;
  b.fs2[1] = 1.0888f, b.fs2[2] = 1.3f;
  b.ru[1] = 31.16949f, b.ru[2] = 300;
  b.pr_mountain[1] = 258.85922f, b.pr_mountain[2] = 10;
  const std::vector<std::string> lines = pile_result_lines(b, 226.214f, 1.2f);
  std::string rule;
  for (int i = 0; i < 33; ++i) rule += "─";
  const std::string blank(73, ' ');
  const std::vector<std::string> expected = {
      pad(rule, 71),
      pad("計画安全率 PFs = 1.20", 71),
      pad("必要抑止力 Pr  = 226.21kN", 71),
      pad("      0.7×Pr  = 158.35kN", 71),
      pad(rule, 71),
      blank,
      "X=  18.00  " + pad("杭不可能(杭山側で跳ね上げ)", 69),
      "X=% 12345.5  " + pad("杭推奨領域              ／クサビ杭 & せん断杭領域", 69),
      blank,
      blank,
      pad("   X            Ru        Fs1(谷側)    Fs2(跳上)      Pr(山側)    ", 71),
      pad(rule, 71),
      "  18.00 " + pad("        31.17 NG  under 0  OK     1.089 NG       258.86", 69),
      "% 12345.5 " + pad("       300.00 OK     1.500 OK     1.300 OK        10.00", 69),
      pad(rule, 71),
  };
  EXPECT_EQ(lines, expected);
  EXPECT_FLOAT_EQ(b.fs1[1], 1000000);
  EXPECT_EQ(b.ru_word[1], "NG");
  EXPECT_EQ(b.fs_word[1], "NG");
  EXPECT_EQ(b.ru_word[2], "GOOD");
  EXPECT_EQ(b.fs_word[2], "GOOD");
  EXPECT_EQ(b.fs_word[3], "");
}

// Each judged boundary adds two lines to the list. Two boundaries give 15 lines, so n = 1 with no
// boundary gives 11.
TEST_F(PileJudgementTest, OneSliceGivesElevenLines) {
  PileBoundaries b;
  b.n = 1;
  EXPECT_EQ(pile_result_lines(b, 0, 1.2f).size(), 11u);
}

// With n = 2 there is one judged boundary, so the list holds 13 lines. The list is filled and then
// shown until ESC is pressed.
TEST_F(PileJudgementTest, ViewerShowsTheListUntilEscape) {
  HeadlessWindow keys({"ESC"});
  PileBoundaries b;
  b.n = 2;
  b.x[1] = 18;
  std::vector<std::string> lines;
  PCALC_HANTEI(b, 10, 1.2f, lines);
  EXPECT_EQ(lines.size(), 13u);
}

}  // namespace
}  // namespace kov::test
