// The groundwater report: its layout against a golden file and the mean drawdown.
#include "groundwater/groundwater_report.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "section_fixtures.h"
#include "support/test_support.h"

namespace kov::test {
namespace {

// ST_PRN1 gets an empty folder, so GWA.PRN is written to the current folder, which the read below
// expects to be the TempDir. The bytes, CRLF endings included, must equal the golden file, and
// first_difference shows where they part.
TEST(GroundwaterReport, UnconfinedSectionReportMatchesTheLayout) {
  TempDir dir;
  SteadySolution s = solve_steady(unconfined_section());
  ASSERT_EQ(s.status, SolveStatus::Ok);
  ST_PRN1("", "GWA", s.n, s.m, s.R, s.v);
  const std::string want = golden("groundwater/GWA.PRN");
  const std::string got = read_bytes(dir.path() / "GWA.PRN");
  EXPECT_EQ(got, want) << first_difference(want, got);
}

// The mean is each section's drawdown, averaged over its two end points and weighted by its
// length. In the second case, sections 10 and 30 long average 0.5 and 2, giving 65 / 40 = 1.625. L
// and D are used from index 1.
TEST(GroundwaterReport, MeanDrawdownIsWeightedByTheSectionLengths) {
  struct Case {
    std::vector<float> L, D;
    float mean;
  } cases[] = {
      {{0, 7}, {0, 0, 1}, 0.5f},                    // one section of any length
      {{0, 10, 30}, {0, 0, 1, 3}, (10 * 0.5f + 30 * 2) / 40},
      {{0, 0, 0}, {0, 1, 2, 3}, 0},                 // no length: no mean
  };
  for (const auto& c : cases) {
    float mean = 0;
    // The first argument is the point count, which is D's size less the unused slot 0. Because
    // mean starts at 0, the zero-length case holds whether AVE_D writes 0 or leaves it alone.
    AVE_D(static_cast<int>(c.D.size()) - 1, mean, c.L, c.D);
    EXPECT_FLOAT_EQ(mean, c.mean);
  }
}

// D is H1 less H2, so point 2 gives 12 - 212.5 = -200.5, and the single 2000 m section averages (0
// - 200.5) / 2 = -100.25. Values too wide for their fields are printed in full after a % mark.
TEST(GroundwaterReport, WideValuesKeepTheirColumnsMarked) {
  TempDir dir;
  SteadyArrays v;
  v.resize(2);
  v.H1 = {0, 10, 12};
  v.H2 = {0, 10, 212.5f};
  v.x = {0, 0, 2000};
  v.L = {0, 2000, 0};
  v.Q = {0, 1, 1};
  v.Q2 = {0, 1, 1};
  ST_PRN1("", "W", 2, 1, 0, v);
  const std::string text = read_bytes(dir.path() / "W.PRN");
  // L 2000 does not fit "###.#"; D of -200.5 does not fit "##.##"; D = 0 shows 0.00.
  EXPECT_NE(text.find("    0.0 % 2000   0.0000"), std::string::npos) << text;
  EXPECT_NE(text.find(" 0.00 \r\n  2"), std::string::npos) << text;
  EXPECT_NE(text.find("  ------ %-200.5 \r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("ave.D =%-100.25m \r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" R = 0 mm\r\n"), std::string::npos) << text;
}

// The report write either succeeds or fails with DiskFull. The second callback checks that the
// older GWA.PRN is unchanged and that no temporary files are left.
TEST(GroundwaterReport, AFullDiskKeepsTheOlderReport) {
  TempDir dir;
  SteadySolution s = solve_steady(unconfined_section());
  ASSERT_EQ(s.status, SolveStatus::Ok);
  fill_disk_part_way(
      [&] {
        write_bytes("GWA.PRN", "older report\r\n");
        const int e = error_number([&] { ST_PRN1("", "GWA", s.n, s.m, s.R, s.v); });
        if (e != 0) {
          EXPECT_EQ(e, file_error::DiskFull);
        }
        return e == 0;
      },
      [] {
        EXPECT_EQ(read_bytes("GWA.PRN"), "older report\r\n");
        EXPECT_TRUE(temp_files().empty());
      });
}

}  // namespace
}  // namespace kov::test
