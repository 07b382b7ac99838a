// Whole cases against answers worked out apart from the engine: a purely cohesive soil on
// a circle (closed forms) and a homogeneous c-φ slope under every method and input.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/case_calc.h"
#include "engine/rounding.h"
#include "platform/program_state.h"
#include "slip_segment_fixture.h"

namespace kov {
namespace {

// Ground 10 m up to x = 20, a 1:1.5 slope to 20 m at x = 35, then flat. One circle, centre
// (30, 35), radius √850, enters the ground at x = 15 (y 10) and leaves it at x = 55 (y 20).
const double kRadius = std::sqrt(850.0);

struct Section {
  std::string method = "F";
  bool wet = false;
  float c = 10, phi = 30;
  int pore = 0;
  std::string seismic = "N", k = "";
  float reservoir = 0;  // HWL = LWL
};

CalcModel model(const Section& s) {
  CalcModel m;
  m.method = s.method;
  m.pore_model = s.pore;
  m.slice_interval = 2;
  m.calc_range = 1;
  m.seismic_flag = s.seismic;
  m.seismic_coefficient = s.k;
  m.hwl = m.lwl = s.reservoir;
  m.set_strata(1);
  m.lines[1] = LineTable({{0, 10}, {20, 10}, {35, 20}, {70, 20}});
  m.gamma_t[1] = 18;
  m.gamma_below[1] = s.method == "D" ? 19 : 8;
  m.c[1][1] = s.c;
  m.phi[1][1] = s.phi;
  m.water = s.wet ? LineTable({{0, 9}, {24, 9}, {46, 15}, {70, 15}}) : LineTable();
  substitute_water_line(m.water, m.lines[1]);
  return m;
}

CalcCase circle_case(float P = 0, float Q = 0, float pfs = 0, float alpha = 0) {
  CalcCase c;
  SlipSegment seg;
  seg.shape = shape::ThreePoint;
  seg.strength_set = 1;
  seg.p1 = {15, 10};
  seg.p2 = {30, static_cast<float>(35 - kRadius)};
  seg.p3 = {55, 20};
  c.segments = {seg};
  c.loads = {P, Q, pfs, alpha};
  return c;
}

class CaseReference : public ::testing::Test {
 protected:
  void SetUp() override { GravityFactor = 9.8f; }
  void TearDown() override { reset_program_state(); }
};

TEST_F(CaseReference, SlicesTheCircleBetweenItsGroundCrossings) {
  CalcModel m = model({});
  CaseOutcome o = calc_case(m, circle_case());
  ASSERT_EQ(o.status, CaseStatus::Ok);
  // 15, 16, 18, 20, ..., 30, ..., 35, 36, ..., 54, 55: 22 slices.
  ASSERT_EQ(o.slices.n, 22);
  EXPECT_FLOAT_EQ(o.slices.xl[1], 15);
  EXPECT_FLOAT_EQ(o.slices.xr[1], 16);
  EXPECT_FLOAT_EQ(o.slices.xr[22], 55);
  EXPECT_NEAR(o.slices.ysr[22], 20, 1e-3);
  // Slice 2 (16..18): trapezoid of ground 10 over the circle.
  double s16 = 35 - std::sqrt(850 - 14.0 * 14), s18 = 35 - std::sqrt(850 - 12.0 * 12);
  EXPECT_NEAR(o.slices.W[2], 2 * (10 - (s16 + s18) / 2) * 18, 1e-3);
  EXPECT_NEAR(o.slices.theta[2], std::atan((s18 - s16) / 2), 1e-6);
  EXPECT_NEAR(o.slices.L[2], std::hypot(2.0, s18 - s16), 1e-5);
}

// φ = 0: the moment methods give Σ c·l·R / Σ W·x (x = R sinθ, the lever arm of the chord's
// slice on the circle); modified Janbu f0·Σ(c·b / cos²θ) / Σ W·tanθ.
TEST_F(CaseReference, PurelyCohesiveSoilMatchesTheClosedForms) {
  const double closed = 0.7135199194869689;        // Σ c l R / Σ W x
  const double janbu = 0.759990835006981;          // f0 = 1.10366 (no friction)
  Section s;
  s.c = 20, s.phi = 0;
  for (const char* method : {"F", "D"}) {
    s.method = method;
    CalcModel m = model(s);
    CaseOutcome o = calc_case(m, circle_case());
    EXPECT_NEAR(o.fs_simple, closed, 0.0002) << method;
    EXPECT_NEAR(o.result_fs, closed, 0.0002) << method;
  }
  s.method = "M";
  CalcModel mm = model(s);
  CaseOutcome o = calc_case(mm, circle_case());
  ASSERT_EQ(o.mp.status, 0);
  EXPECT_NEAR(o.mp.state.F, closed, 0.001);

  s.method = "Y";
  CalcModel my = model(s);
  o = calc_case(my, circle_case());
  ASSERT_EQ(o.janbu.status, 0);
  EXPECT_EQ(o.soil_kind, 2);
  EXPECT_NEAR(o.janbu.f0, 1.1036601453109198, 1e-4);
  EXPECT_NEAR(o.janbu.d, 8.523372753940773, 1e-3);
  EXPECT_NEAR(o.janbu.Lc, 41.23105625617661, 1e-3);
  EXPECT_NEAR(o.janbu.Fs, janbu, 0.001);
}

struct Expected {
  const char* label;
  Section section;
  double fs;
};

TEST_F(CaseReference, SimplifiedAndFillDamMethods) {
  const Expected cases[] = {
      {"F dry", {"F", false}, 2.7332655949242333},
      {"F wet u*b", {"F", true, 10, 30, 0}, 2.1549532033985574},
      {"F wet u*L", {"F", true, 10, 30, 1}, 2.1167071529695076},
      {"F wet u*b*cos", {"F", true, 10, 30, 2}, 2.188018000476495},
      {"F dry seismic", {"F", false, 10, 30, 0, "Y", "0.15"}, 1.6363342203905313},
      {"F wet seismic", {"F", true, 10, 30, 0, "Y", "0.15"}, 1.2787849831712312},
      {"F lower-case flag: no earthquake", {"F", false, 10, 30, 0, "y", "0.15"}, 2.7332655949242333},
      {"D dry", {"D", false}, 2.7332655949242333},
      {"D wet", {"D", true}, 2.169311294248462},
      {"D dry seismic", {"D", false, 10, 30, 0, "Y", "0.15"}, 1.6363342203905313},
      {"D wet seismic", {"D", true, 10, 30, 0, "Y", "0.15"}, 1.2955025824148407},
  };
  for (const Expected& e : cases) {
    CalcModel m = model(e.section);
    CaseOutcome o = calc_case(m, circle_case());
    ASSERT_EQ(o.status, CaseStatus::Ok) << e.label;
    EXPECT_NEAR(o.fs_simple, e.fs, 0.0002) << e.label;
    // The reported Fs is cut to four decimals.
    EXPECT_NEAR(o.result_fs, e.fs, 0.0002) << e.label;
    EXPECT_LE(o.result_fs, D_CH4(static_cast<float>(e.fs)) + 0.0001f) << e.label;
  }
}

TEST_F(CaseReference, RestraintForcesAndSeismicCorrection) {
  // P on the resisting side, Q on the driving side.
  CalcModel m = model({});
  CaseOutcome o = calc_case(m, circle_case(50, 20));
  EXPECT_NEAR(o.fs_simple, 2.7566419547030785, 0.0002);

  // Required restraint force for a planned safety factor: (PFs - Fs)(ΣT + ΣTe), Fs cut to
  // four decimals, rounded up to 0.001.
  m = model({});
  o = calc_case(m, circle_case(0, 0, 3.0f));
  EXPECT_FLOAT_EQ(o.result_fs, 2.7332f);
  EXPECT_NEAR(o.result_pr, 342.396, 0.002);
  EXPECT_FLOAT_EQ(o.result_pr, F_PR(3.0f, o.fd.Fs, o.fd.sums.T, o.fd.sums.Te));
  m = model({"F", true});
  o = calc_case(m, circle_case(0, 0, 2.5f));
  EXPECT_FLOAT_EQ(o.result_fs, 2.1549f);
  EXPECT_NEAR(o.result_pr, 442.881, 0.002);

  // α multiplies the quotient before it is cut.
  m = model({"F", false, 10, 30, 0, "Y", "0.15"});
  o = calc_case(m, circle_case(0, 0, 0, 1.2f));
  EXPECT_NEAR(o.result_fs, 1.9636, 0.0002);
  m = model({"F", false, 10, 30, 0, "Y", "0.15"});
  CaseOutcome one = calc_case(m, circle_case(0, 0, 0, 1.0f));
  m = model({"F", false, 10, 30, 0, "Y", "0.15"});
  CaseOutcome none = calc_case(m, circle_case());
  EXPECT_EQ(one.result_fs, none.result_fs);
}

TEST_F(CaseReference, SeismicForcesBelowTheReservoirComeFromTheWetWeight) {
  // A reservoir at 12 m: the soil below it weighs with γ' = 8 in T and N, but the seismic
  // forces take the whole mass with γt = 18, so ΣTe is that of the dry slope.
  CalcModel m = model({"F", false, 10, 30, 0, "Y", "0.15", 12});
  CaseOutcome o = calc_case(m, circle_case());
  ASSERT_EQ(o.status, CaseStatus::Ok);
  EXPECT_NEAR(o.sums.Te, 792.3829221474151, 0.05);
  EXPECT_NEAR(o.sums.T, 1215.6509176218672, 0.05);
  EXPECT_NEAR(o.fs_simple, 1.3182733942524536, 0.0002);
}

TEST_F(CaseReference, JanbuChordFromASlipEnteringOnTheSlope) {
  // The slip runs from (22, 13), above the slope, down to (30, 8) and up to (42, 20): it
  // enters the ground inside the slice 22..24 at x = 722/31, y = 12.194. The chord starts
  // there at the ground elevation of the slice's left boundary, 11.333, and ends at
  // (42, 20); the deepest point below it is (30, 8).
  Section s;
  s.method = "Y";
  CalcModel m = model(s);
  CalcCase c;
  c.segments = {test::straight({22, 13}, {30, 8}), test::straight({30, 8}, {42, 20})};
  CaseOutcome o = calc_case(m, c);
  ASSERT_EQ(o.status, CaseStatus::Ok);
  ASSERT_EQ(o.slices.n, 11);
  EXPECT_NEAR(o.slices.chord_x[1], 23.29032258064516, 1e-4);
  EXPECT_NEAR(o.slices.chord_y[1], 11.333333333333334, 1e-4);
  ASSERT_EQ(o.janbu.status, 0);
  EXPECT_NEAR(o.janbu.Lc, 20.619484480641788, 1e-3);
  EXPECT_NEAR(o.janbu.d, 5.8447692591637, 1e-3);
  EXPECT_NEAR(o.janbu.f0, 1.0821055704393592, 1e-4);
  EXPECT_NEAR(o.fs_simple, 1.8105255411596184, 0.0002);
  EXPECT_NEAR(o.janbu.Fs, 2.4504384127029195, 0.0002);
}

TEST_F(CaseReference, ModifiedJanbuAndMorgensternPrice) {
  struct Row {
    const char* label;
    Section section;
    float P, Q;
    double fs;
  };
  const Row rows[] = {
      {"Y dry", {"Y", false}, 0, 0, 2.9095975321477296},
      {"Y dry P Q", {"Y", false}, 50, 20, 2.904137828607364},
      {"Y wet", {"Y", true}, 0, 0, 2.3228931461955704},
      {"Y wet P Q", {"Y", true}, 50, 20, 2.3252855447497116},
      // The seismic terms and α do not enter the modified Janbu method.
      {"Y dry seismic", {"Y", false, 10, 30, 0, "Y", "0.15"}, 0, 0, 2.9095975321477296},
      {"M dry", {"M", false}, 0, 0, 2.9961597008588523},
      {"M wet", {"M", true}, 0, 0, 2.4162225567622366},
      // Morgenstern-Price ignores P, Q and the seismic terms.
      {"M dry P Q", {"M", false}, 50, 20, 2.9961597008588523},
      {"M dry seismic", {"M", false, 10, 30, 0, "Y", "0.15"}, 0, 0, 2.9961597008588523},
  };
  for (const Row& r : rows) {
    CalcModel m = model(r.section);
    CaseOutcome o = calc_case(m, circle_case(r.P, r.Q, 0, 1.3f));
    ASSERT_EQ(o.status, CaseStatus::Ok) << r.label;
    if (r.section.method == "Y") {
      ASSERT_EQ(o.janbu.status, 0) << r.label;
      EXPECT_NEAR(o.janbu.Fs, r.fs, 0.001) << r.label;
    } else {
      ASSERT_EQ(o.mp.status, 0) << r.label;
      EXPECT_NEAR(o.mp.state.F, r.fs, 0.001) << r.label;
      EXPECT_FLOAT_EQ(o.mp.eps, 0.0001f) << r.label;
    }
    // The run reports the simplified Fs and no restraint force for these methods.
    EXPECT_EQ(o.result_fs, o.fs_simple) << r.label;
    EXPECT_EQ(o.result_pr, 0) << r.label;
  }
}

// A planar slide from (26, 14) on the slope to (50, 20) on the upper flat: the mass is the
// triangle (26, 14), (35, 20), (50, 20) of 45 m², W = 810, θ = atan(1/4), ΣL = √612,
// ΣT = W·sinθ = 196.4539, ΣN = W·cosθ = 785.8154. With P = 50 and Q = 20 (P - Q = 30) the
// target 1.2 needs C = (1.2·ΣT - tan 10°·ΣN - 30) / ΣL = 2.715759 with φ 10°, or
// φ = atan((1.2·ΣT - 5·ΣL - 30) / ΣN) = 5.960977° with C 5.
TEST_F(CaseReference, BackCalculationCountsTheRestraintAndExternalForces) {
  const struct {
    const char* basis;
    float given;
    double found;
  } rows[] = {{"F", 10, 2.715759}, {"C", 5, 5.960977}};
  for (const auto& r : rows) {
    CalcModel m = model({});
    CalcCase c;
    c.segments = {test::straight({26, 14}, {50, 20})};
    c.loads = {50, 20, 0, 0};
    c.target = {1.2f, r.basis, r.given};
    CaseOutcome o = calc_case(m, c);
    ASSERT_EQ(o.status, CaseStatus::Ok) << r.basis;
    ASSERT_EQ(o.back_status, kBackCalcFound) << r.basis;
    EXPECT_NEAR(o.sums.T, 196.4539, 0.01);
    EXPECT_NEAR(o.sums.N, 785.8154, 0.01);
    EXPECT_NEAR(o.sums.L, 24.738634, 0.001);
    EXPECT_NEAR(o.back_value, r.found, 0.001) << r.basis;
  }
}

// A back-calculated strength put back into the case gives the target Fs.
TEST_F(CaseReference, BackCalculatedStrengthReproducesTheTarget) {
  for (const char* method : {"F", "D", "Y", "M"}) {
    for (const char* basis : {"C", "F"}) {
      for (bool wet : {false, true}) {
        SCOPED_TRACE(std::string(method) + " basis " + basis + (wet ? " wet" : " dry"));
        Section s{method, wet};
        CalcCase c = circle_case();
        c.target = {1.6f, basis, std::string(basis) == "C" ? 10.0f : 15.0f};
        if (std::string(basis) == "F") s.phi = 15;
        CalcModel m = model(s);
        CaseOutcome o = calc_case(m, c);
        ASSERT_EQ(o.back_status, kBackCalcFound);
        EXPECT_GT(o.back_value, 0);
        if (std::string(basis) == "C") {
          s.phi = o.back_value;
        } else {
          s.c = o.back_value;
        }
        CalcModel again = model(s);
        CaseOutcome check = calc_case(again, circle_case());
        std::string mth = method;
        if (mth == "F" || mth == "D") {
          EXPECT_NEAR(check.fs_simple, 1.6, 0.0002);
        } else if (mth == "Y") {
          EXPECT_NEAR(check.janbu.Fs, 1.6, 0.001);
        } else {
          ASSERT_EQ(check.mp.status, 0);
          EXPECT_NEAR(check.mp.state.F, 1.6, 0.001);
        }
      }
    }
  }
}

}  // namespace
}  // namespace kov
