// The grid engine's hooks, through which screens built on the grid add drawing and keys.
#include "editors/grid_engine.h"

#include "grid_test_support.h"

namespace kov::test {
namespace {

class GridEngine : public ScreenTest {
 protected:
  static TextGrid points() {
    TextGrid g(56);
    g.column("   X", "#####.###").column("   Y", "#####.###").rows(4, 10);
    return g;
  }
  static void run(TextGrid& g, const GridHooks& h) {
    GridVariant v;
    v.row_numbers = RowNumbers::Bare;
    v.highlight_row_number = false;
    GridTexts t{g.title, {g.help[1], g.help[2], g.help[3]}, &g.headers, &g.pictures};
    run_grid(v, g.s, t, g.cells, g.labels, g.key, h);
  }
};

TEST_F(GridEngine, HooksDrawStoreAndTakeKeysFirst) {
  TextGrid g = points();
  std::vector<std::string> events;
  GridHooks h;
  h.labels = [](FKeyLabels& l) { l[3] = "改線", l[8] = "Copy"; };
  h.backdrop = [&] { events.push_back("backdrop"); };
  h.beside = [&] { events.push_back("beside"); };
  h.stored = [&](int r, int c) { events.push_back(std::to_string(r) + "," + std::to_string(c)); };
  h.on_key = [&](KeyName& k) {
    if (k == "F4") return GridKeyAction::Stay;  // instead of copying the column
    if (k == "F3") return GridKeyAction::Rebuild;
    if (k == "F5") {
      k = "Z2";
      return GridKeyAction::End;
    }
    return GridKeyAction::Default;
  };
  RecordingWindow rw({"1", "RET", "2", "F4", "F3", "3", "F5"});
  run(g, h);
  EXPECT_EQ(g.key, "Z2");
  EXPECT_EQ(utf(g.labels[3]), utf("改線"));
  EXPECT_EQ(g.labels[8], "Copy");
  EXPECT_EQ(g.labels[9], "PASTE");
  // F3 drew the screen again and put the cursor on the first cell.
  EXPECT_EQ(column_text(g.cells, 1), "13,,,");
  EXPECT_EQ(column_text(g.cells, 2), "2,,,");
  std::vector<std::string> want = {"backdrop", "beside", "1,1", "1,2", "1,2", "backdrop", "beside", "1,1"};
  EXPECT_EQ(events, want);
  // The grid sits at the right of the screen: row numbers "####" at column 57.
  EXPECT_EQ(rw.waits().back().text(57, 4, 5), "   1 ");
  EXPECT_TRUE(has_box(rw.window(), Primitive::Kind::Box, 453, 52, 640, 144, 15));
}

}  // namespace
}  // namespace kov::test
