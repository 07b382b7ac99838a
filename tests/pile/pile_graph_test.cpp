// The result sheet of the pile position mode: its axis step, the band rules and what the
// sheet leaves out or widens.
#include "pile/pile_graph.h"

#include <cmath>

#include "pile_fixture.h"
#include "platform/recording_printer.h"
#include "trial/mode_files.h"

namespace kov::test {
namespace {

// One record of the display list: tag, the eight numbers, the text.
struct Record {
  std::string tag, text;
  std::vector<float> v;
};

std::vector<Record> records(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t e; (e = bytes.find("\r\n", from)) != std::string::npos; from = e + 2)
    lines.push_back(bytes.substr(from, e - from));
  std::vector<Record> out;
  for (std::size_t i = 1; i + 4 < lines.size(); i += 5) {
    Record r;
    r.tag = lines[i].substr(1, lines[i].size() - 2);
    r.text = lines[i + 3].substr(1, lines[i + 3].size() - 2);
    for (int k : {1, 2}) {
      std::size_t p = 0;
      const std::string& l = lines[i + k];
      while (p <= l.size()) {
        std::size_t c = l.find(',', p);
        r.v.push_back(std::stof(l.substr(p, c - p)));
        if (c == std::string::npos) break;
        p = c + 1;
      }
    }
    out.push_back(r);
  }
  return out;
}

TEST(PileGraphAxis, RuStepFollowsTheRangesDigits) {
  const std::pair<float, float> cases[] = {{943.8f, 100}, {1200, 100}, {75, 10}, {35, 5},
                                           {25, 2.5f},    {5, 0.5f},   {0.4f, 0.1f}};
  for (auto [r, step] : cases) EXPECT_FLOAT_EQ(ru_axis_step(r), step) << r;
}

TEST(PileGraphBand, RowsOfABar) {
  using Rows = std::array<bool, 6>;
  EXPECT_EQ(band_rows("GOOD", "GOOD", "GOOD", "GOOD"), (Rows{true, false, false, true, false, false}));
  EXPECT_EQ(band_rows("GOOD", "SEMIGOOD", "SEMIGOOD", "GOOD"), (Rows{false, true, false, false, true, false}));
  EXPECT_EQ(band_rows("NG", "GOOD", "GOOD", "NG"), (Rows{false, false, true, false, false, false}));
  EXPECT_EQ(band_rows("NG", "SEMIGOOD", "SEMIGOOD", "SEMIGOOD"), (Rows{false, true, false, false, false, true}));
  // The last bar meets an empty judgement at boundary N.
  EXPECT_EQ(band_rows("GOOD", "", "GOOD", ""), (Rows{}));
  EXPECT_EQ(band_rows("NG", "", "GOOD", ""), (Rows{false, false, false, false, false, true}));
  EXPECT_EQ(band_rows("GOOD", "", "NG", ""), (Rows{false, false, true, false, false, false}));
}

class PileGraphTest : public PileTest {
 protected:
  // A sheet of four slices (three scanned boundaries) of a model whose slip ends near the
  // right edge of the window, with HWL = LWL.
  std::vector<Record> sheet(float pr) {
    SlopeModel m = pile1_model();
    m.hwl = "12", m.lwl = "12";
    EXPECT_NO_THROW(write_mode_work_files("", m, {"PILE1", false}));
    PileBoundaries b;
    b.n = 4;
    const float xs[] = {80, 84, 88, 92, 95}, ru[] = {0, 10, 30, 20, 25};
    for (int i = 0; i <= 4; ++i) b.x[i] = xs[i], b.ru[i] = ru[i], b.fs1[i] = 1.5f, b.fs2[i] = 1000000;
    for (int i = 1; i <= 3; ++i) b.ru_word[i] = "GOOD", b.fs_word[i] = "GOOD";
    PileGraphInput in;
    in.method = "F";
    in.boundaries = &b;
    in.strata = 1;
    in.lines[1] = m.stratum[1].top;
    in.segments = {{shape::Straight, 1, {78, 30}, {}, {86, 26}}, {shape::Straight, 1, {86, 26}, {}, {95, 30}}};
    in.phi = phi_table(m);
    in.uplift_strength = 1;
    in.pr = pr;
    in.pfs = 1.2f;
    RecordingPrinter p;
    ScopedPrinter use(p);
    FS_MAIN_GRAPHP(in);
    EXPECT_EQ(PlotLayout, "N");
    return records(read_bytes("GRAPH.$$$"));
  }
};

TEST_F(PileGraphTest, SmallSheetLeavesOutWhatItCannotDraw) {
  const std::vector<Record> r = sheet(0);
  int marks = 0, ru_segments = 0;
  bool pr_label = false, wl = false, lwl = false;
  for (const Record& x : r) {
    pr_label |= x.text.find("Pr=") != std::string::npos;
    wl |= x.text == "WL";
    lwl |= x.text == "LWL" || x.text == "HWL";
    const bool in_ru_panel = x.tag == "L" && x.v[1] > 3 && x.v[1] < 73 && x.v[3] > 3 && x.v[3] < 73;
    if (in_ru_panel && x.v[5] == 13) ++marks;        // mark strokes in colour 6
    if (in_ru_panel && x.v[5] == 5) ++ru_segments;   // the curve in colour 4
  }
  EXPECT_FALSE(pr_label);  // Pr of 0 draws no Pr lines
  EXPECT_TRUE(wl);
  EXPECT_FALSE(lwl);
  EXPECT_EQ(marks, 2);        // one cross, at boundary 1 only
  EXPECT_EQ(ru_segments, 1);  // boundaries 1 to N - 2
}

TEST_F(PileGraphTest, SlipNearTheRightEdgeWidensTheRangeOnce) {
  // The ground's last segment ends at x = 100. Unwidened that maps to 170 mm; widened once
  // for the slip's end at x = 95 it maps to 175 / (95 + 30 / s + 5) x 105 - 5, s = 175 / 105.
  const float s = 175.0f / 105, widened = 175.0f / (95 + 30 / s + 5);
  float right = 0;
  for (const Record& x : sheet(10))
    if (x.tag == "L" && x.v[1] > 183 && x.v[5] == 15 && x.v[2] - x.v[0] > 10) right = std::max(right, x.v[2]);
  EXPECT_NEAR(right, widened * 105 - 5, 0.01);
}

}  // namespace
}  // namespace kov::test
