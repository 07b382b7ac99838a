// The calculation work files: bytes written, reading back and bad files.
#include <gtest/gtest.h>

#include "engine/plane_geometry.h"
#include "engine/work_files.h"
#include "model_fixture.h"
#include "platform/cp932.h"
#include "platform/headless/headless.h"
#include "support/test_support.h"

using namespace kov;
using namespace kov::test;

namespace {

// Compares FSBAK.$$1, $$2 and $$3 in the current folder with the golden files
// engine/<prefix>.<ext>, reporting the first differing position for each mismatch.
class WorkFiles : public GoldenFileTest {
 protected:
  void expect_golden(const std::string& prefix) {
    for (const char* ext : {"$$1", "$$2", "$$3"}) {
      const std::string expected = golden("engine/" + prefix + "." + ext);
      const std::string actual = read_bytes(std::string("FSBAK.") + ext);
      EXPECT_EQ(actual, expected) << prefix << "." << ext << ": " << first_difference(expected, actual);
    }
  }
};

// Line `index` (0-based) of a file's bytes.
std::string line_at(const std::string& bytes, int index) {
  std::size_t start = 0;
  // Each find locates the next CRLF and +2 steps past it. For example, in "a\r\nb\r\n" with index
  // 1, start becomes 3 and the result is "b". A last line without CRLF is still returned whole,
  // because substr clamps an npos-based length to the end.
  for (int i = 0; i < index; ++i) start = bytes.find("\r\n", start) + 2;
  return bytes.substr(start, bytes.find("\r\n", start) - start);
}

}  // namespace

TEST_F(WorkFiles, WritesTheThreeFilesOfAModel) {
  // Besides writing the files, the writer sets GraphXMax and GraphYMax as a side effect, which is
  // checked here.
  WorkFilesResult r = write_calc_work_files("", test1_model());
  ASSERT_TRUE(r.ok) << r.error;
  expect_golden("TEST1");
  EXPECT_EQ(GraphXMax, 100);
  EXPECT_EQ(GraphYMax, 50);
}

TEST_F(WorkFiles, SplicesTheUpliftLineAndWritesFillDamWeights) {
  WorkFilesResult r = write_calc_work_files("", hane_model());
  ASSERT_TRUE(r.ok) << r.error;
  expect_golden("HANE");
}

TEST_F(WorkFiles, DerivedItems) {
  struct Case {
    const char* coefficient;
    const char* flag;
  };
  // Line index 6 of $$1 holds the quoted seismic flag and the coefficient exactly as typed,
  // followed by two empty texts. Only the positive coefficient .15 yields "Y"; zero, negative and
  // empty all yield "N".
  for (const Case& k : {Case{".15", "Y"}, Case{"0", "N"}, Case{"-1", "N"}, Case{"", "N"}}) {
    SlopeModel m = test1_model();
    m.seismic_coef = k.coefficient;
    ASSERT_TRUE(write_calc_work_files("", m).ok);
    EXPECT_EQ(line_at(read_bytes("FSBAK.$$1"), 6), std::string("\"") + k.flag + "\",\"" + k.coefficient + "\",\"\",\"\"");
  }
  // Formula "Y" writes (gamma t, gamma w, 0).
  SlopeModel m = hane_model();
  m.formula = "Y";
  ASSERT_TRUE(write_calc_work_files("", m).ok);
  EXPECT_EQ(line_at(read_bytes("FSBAK.$$2"), 0), "1.8,.8,0");
  // A model without a groundwater line after one with it: water flag 1.
  ASSERT_TRUE(write_calc_work_files("", test1_model()).ok);
  EXPECT_EQ(line_at(read_bytes("FSBAK.$$1"), 8), "2,1,1.5,-2,0");
  m = test1_model();
  m.water = line_of({{0, 2}});
  ASSERT_TRUE(write_calc_work_files("", m).ok);
  EXPECT_EQ(line_at(read_bytes("FSBAK.$$1"), 8), "1,1,1.5,-2,0");
  // Only the cut on: the top line is the surface while the model file keeps its own.
  m = test1_model();
  m.fill_switch = 2;
  m.cut_switch = 1;
  m.surface = line_of({{0, 9}, {100, 9}});
  ASSERT_TRUE(write_calc_work_files("", m).ok);
  const std::string two = read_bytes("FSBAK.$$2");
  EXPECT_EQ(line_at(two, 11), "0,9");
  EXPECT_EQ(line_at(two, 12), "100,9");
}

TEST_F(WorkFiles, ASplicedCaseBeyondTheSegmentTableIsWrittenAsEntered) {
  SlopeModel m = hane_model();
  // A full table of kMaxSegments segments with an uplift x set would overflow once spliced, so
  // work_file_cases returns the segments unchanged. One segment fewer leaves room, and the spliced
  // case grows to 21.
  m.slip[1].uplift_x = 21;
  m.slip[1].segments.clear();
  for (int k = 0; k < kMaxSegments; ++k)
    m.slip[1].segments.push_back({shape::Straight, 2, {20.0f + 3 * k, 0}, {}, {23.0f + 3 * k, 0}});
  std::vector<SlipCase> cases = work_file_cases(m);
  ASSERT_EQ(cases.size(), 1u);
  EXPECT_EQ(cases[0].segments, m.slip[1].segments);
  // With one segment fewer the spliced case (2 + 19) fits.
  m.slip[1].segments.pop_back();
  cases = work_file_cases(m);
  EXPECT_EQ(cases[0].segments.size(), 21u);
}

TEST_F(WorkFiles, ReadsBackWhatWasWritten) {
  ASSERT_TRUE(write_calc_work_files("", test1_model()).ok);
  CalcWorkData d;
  WorkFilesResult r = read_calc_work_files("", d);
  ASSERT_TRUE(r.ok) << r.error;
  const SlopeModel m = test1_model();
  EXPECT_EQ(d.general.name, "TEST1");
  EXPECT_EQ(d.general.comment, m.comment);
  EXPECT_EQ(d.general.cases, 2);
  EXPECT_EQ(d.general.slice_interval, 2);
  EXPECT_EQ(d.general.strata, 3);
  EXPECT_EQ(d.general.water_flag, 2);
  EXPECT_EQ(d.general.calc_range, 1);
  EXPECT_EQ(d.general.carried2, -2);
  EXPECT_EQ(d.general.fill, m.fill);
  EXPECT_EQ(d.strata[1].w2, 8);
  EXPECT_EQ(d.strata[2].c[1], 20);
  EXPECT_EQ(d.strata[3].line, m.surface);
  EXPECT_EQ(d.water.count(), 3);
  EXPECT_EQ(d.water.y[4], 7);
  ASSERT_EQ(d.cases.size(), 2u);
  // slip is indexed from 1, so the first read case matches slip[1] and the second matches slip[2].
  EXPECT_EQ(d.cases[0].segments, m.slip[1].segments);
  EXPECT_EQ(d.cases[1].restraint_p, 150.5f);
  EXPECT_EQ(d.cases[1].segments, m.slip[2].segments);

  // No groundwater line: the flat line at -9 across the top stratum.
  ASSERT_TRUE(write_calc_work_files("", hane_model()).ok);
  ASSERT_TRUE(read_calc_work_files("", d).ok);
  // hane_model's first case comes back spliced to 3 segments. apply_water_substitute then fills
  // the absent water line with a flat line at -9 spanning x 0 to 100.
  EXPECT_EQ(d.cases[0].segments.size(), 3u);
  apply_water_substitute(d);
  EXPECT_EQ(d.water, line_of({{0, -9}, {100, -9}}));
}

TEST_F(WorkFiles, BadFilesGiveAnError) {
  ASSERT_TRUE(write_calc_work_files("", test1_model()).ok);
  const std::string one = read_bytes("FSBAK.$$1"), two = read_bytes("FSBAK.$$2"), three = read_bytes("FSBAK.$$3");
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;
    const char* reason;
  };
  // Each entry corrupts exactly one file. The reader must fail and name that file after 計算用ファイル
  // along with the reason text.
  const Case cases[] = {
      {"truncated general data", "FSBAK.$$1", one.substr(0, one.size() / 2), "途中で終わっています"},
      {"seven strata", "FSBAK.$$1", [&] { std::string s = one; s.replace(s.find("0,1,3,0"), 7, "0,1,7,0"); return s; }(),
       "地層数が範囲外です"},
      {"residual stratum beyond N", "FSBAK.$$1",
       [&] { std::string s = one; s.replace(s.find("0,1,3,0"), 7, "4,1,3,0"); return s; }(), "残留条件が範囲外です"},
      {"a line of letters", "FSBAK.$$2", "18,8,0\r\nabc\r\n", "数値が正しくありません"},
      {"a line without terminator", "FSBAK.$$2", two.substr(0, two.find("-9999")), "途中で終わっています"},
      {"22 segments", "FSBAK.$$3", "22,0,1,0\r\n" + three.substr(three.find("\r\n") + 2), "すべり面の区間数が範囲外です"},
      {"missing", "FSBAK.$$3", "", "ファイルがありません"},
      {"a weight beyond a single", "FSBAK.$$2", "1e39,8,0\r\n", "数値が正しくありません"},
      {"an HWL text beyond a single", "FSBAK.$$1",
       [&] { std::string s = one; s.replace(s.find("\"12.5\""), 6, "\"3E+39\""); return s; }(), "数値が正しくありません"},
      {"a legacy number", "FSBAK.$$2", "18,1.#INF,0\r\n", "数値が正しくありません"},
      {"a quote in the name", "FSBAK.$$1", "\"TEST1\"x\"" + one.substr(one.find("\r\n")), "文字列に \" は使えません"},
  };
  for (const Case& k : cases) {
    // All three good files are restored before every case, so each failure comes from this case's
    // single fault and not from an earlier one.
    write_bytes("FSBAK.$$1", one);
    write_bytes("FSBAK.$$2", two);
    write_bytes("FSBAK.$$3", three);
    // The missing-file case is recognised by its reason text and deletes the file rather than
    // writing empty bytes.
    if (std::string(k.reason) == "ファイルがありません")
      std::filesystem::remove(k.file);
    else
      write_bytes(k.file, k.bytes);
    CalcWorkData d;
    d.general.name = "kept";
    WorkFilesResult r = read_calc_work_files("", d);
    EXPECT_FALSE(r.ok) << k.what;
    EXPECT_NE(r.error.find(std::string("計算用ファイル ") + k.file), std::string::npos) << k.what;
    EXPECT_NE(r.error.find(k.reason), std::string::npos) << k.what << ": " << cp932_to_utf8_lossy(r.error);
    // The preset name must survive every failure, so a failed read leaves the caller's
    // CalcWorkData untouched.
    EXPECT_EQ(d.general.name, "kept") << k.what;
  }
}

// Hand-edited general data: a number item takes the number its text starts with, unless a
// "#" follows the number directly (the "1.#INF" older programs wrote for a value without a
// number, which read up to the "#" would be 1).
TEST_F(WorkFiles, NumberItemsTakeTheNumberTheirTextStartsWith) {
  ASSERT_TRUE(write_calc_work_files("", test1_model()).ok);
  const std::string one = read_bytes("FSBAK.$$1");
  // "100m" and "50abc" are read as 100 and 50, because only the leading number of each item
  // counts.
  write_bytes("FSBAK.$$1", std::string(one).replace(one.find("100,50,0,-10"), 12, "100m,50abc,0,-10"));
  CalcWorkData d;
  WorkFilesResult r = read_calc_work_files("", d);
  ASSERT_TRUE(r.ok) << cp932_to_utf8_lossy(r.error);
  EXPECT_EQ(d.general.xmax, 100);
  EXPECT_EQ(d.general.ymax, 50);
  EXPECT_EQ(d.general.ymin, -10);

  // A "#" right after the digits is refused instead of being read as 1.
  write_bytes("FSBAK.$$1", std::string(one).replace(one.find("100,50,0,-10"), 12, "100,1.#INF,0,-10"));
  r = read_calc_work_files("", d);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("数値が正しくありません"), std::string::npos) << cp932_to_utf8_lossy(r.error);
}

// HWL, LWL, the residual ratio and K are texts kept as typed, their values the numbers they
// start with; only a value beyond a single refuses them (BadFilesGiveAnError).
TEST_F(WorkFiles, NumberTextsAreKeptAsTyped) {
  ASSERT_TRUE(write_calc_work_files("", test1_model()).ok);
  std::string one = read_bytes("FSBAK.$$1");
  const std::string texts = "\"F\",\"12.5\",\"\",\".5\"\r\n\"Y\",\".15\"";
  write_bytes("FSBAK.$$1", one.replace(one.find(texts), texts.size(), "\"F\",\"10m\",\"3 m\",\".5x\"\r\n\"Y\",\"1.#IND\""));
  CalcWorkData d;
  const WorkFilesResult r = read_calc_work_files("", d);
  ASSERT_TRUE(r.ok) << cp932_to_utf8_lossy(r.error);
  EXPECT_EQ(d.general.hwl, "10m");
  EXPECT_EQ(d.general.lwl, "3 m");
  EXPECT_EQ(d.general.residual_ratio, ".5x");
  EXPECT_EQ(d.general.seismic_coef, "1.#IND");
}
