// The trial arc search: radius limits, centre grid, the search itself and its report lines.
#include <gtest/gtest.h>

#include "arc_fixture.h"

namespace kov::test {
namespace {

TEST_F(ArcTest, Smoke) {
  write_inputs(homogeneous_slope(), homogeneous_settings());
  ReportLines header, result;
  CandidateCircles c;
  TrialArcOutcome o = search(header, result, c);
  ASSERT_TRUE(o.ok) << o.error;
  for (auto& l : header) std::cout << l << "\n";
  for (auto& l : result) std::cout << l << "\n";
  std::cout << o.arcs << " " << o.slices << " " << c.count << "\n";
}

}  // namespace
}  // namespace kov::test
