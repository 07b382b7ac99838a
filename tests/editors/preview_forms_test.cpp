// The forms beside a drawing: values and choices returned, ending keys, moves, field
// positions, the section preview with the trial-arc search area, and the sketches.
#include "editors/preview_forms.h"

#include "platform/program_state.h"
#include "sketch_test_support.h"

namespace kov::test {
namespace {

class PreviewForms : public ScreenFolderTest {
 protected:
  int line(const std::string& label, const std::string& picture, const std::string& value) {
    int i = f.add_line(label, picture, value, 0, 0, 0, 0);
    f.help[i] = {"", label + "の説明", "二行目", "三行目", ""};
    return i;
  }
  int choice(const std::string& label, const std::string& options, int chosen) {
    int i = f.add_choice(label, options, chosen, 0, 0, 0, 0);
    f.help[i] = {"", label + "の説明", "", "", ""};
    return i;
  }
  void slm6(std::vector<std::string> keys) {
    start(std::move(keys));
    INP_SLM6(files, window, f.count(), f, "盛土形状", key);
  }
  void slm7(std::vector<std::string> keys) {
    start(std::move(keys));
    INP_SLM7(files, window, f.count(), f, "円弧データ", key);
  }
  std::vector<Primitive> drawn() const { return since_cover(rw->window()); }

  FormFieldSpec f;
  PreviewFiles files = PreviewFiles(kPreviewFileSlots + 1);
  DataWindow window{0, 100, 50, 100};  // k = 1.6
  KeyName key;
};

TEST_F(PreviewForms, TheSectionFormReturnsItsValuesAndChoices) {
  line("法尻Ｘ", "####.##", "");
  line("段数", "####   ", "3");
  choice("計算式", "簡便 $ ﾌｨﾙﾀﾞﾑ $", 0);
  line("ファイル", " &            &", "abc");
  slm6({"12.5", "RET", "BS", "5", "RET", "RIGHT", "RET", "d", "ESC"});
  EXPECT_EQ(key, "ESC");
  EXPECT_EQ(f.values[1], "12.5");
  EXPECT_EQ(f.values[2], "5");
  EXPECT_EQ(f.values[3], "簡便 $ ﾌｨﾙﾀﾞﾑ $");
  EXPECT_EQ(f.values[4], "abcd");
  EXPECT_EQ(f.choices, (std::vector<int>{0, 1, 1, 2, 1}));  // a choice of 0 comes back as 1, line fields too
}

TEST_F(PreviewForms, OtherFunctionKeysTakeTheSameFieldAgainAndF3Ends) {
  line("Ａ", "####.##", "");
  line("Ｂ", "####.##", "");
  slm6({"F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "7", "F3"});
  EXPECT_EQ(key, "F3");
  EXPECT_EQ(f.values[1], "7");
  EXPECT_EQ(rw->backend().hard_copies.size(), 1u);
  // Moves wrap around; F1 and F2 end with the edits already in place.
  slm6({"UP", "x", "RET", "y", "F2"});
  EXPECT_EQ(key, "F2");
  EXPECT_EQ(f.values[2], "x");
  EXPECT_EQ(f.values[1], "7y");
  slm6({"DOWN", "SDOWN", "SUP", "z", "F1"});
  EXPECT_EQ(key, "F1");
  EXPECT_EQ(f.values[2], "xz");
}

TEST_F(PreviewForms, OneFieldTakesItselfOnEveryMove) {
  line("Ａ", "####.##", "");
  slm6({"RET", "DOWN", "UP", "1", "SUP", "2", "ESC"});
  EXPECT_EQ(f.values[1], "12");
}

TEST_F(PreviewForms, AFieldCountBeyondThePositionsOrTheArraysIsRefused) {
  for (int i = 1; i <= 9; ++i) line("項目", "####.##", "");
  start({});
  EXPECT_THROW(INP_SLM6(files, window, 9, f, "盛土形状", key), std::invalid_argument);
  EXPECT_THROW(INP_SLM7(files, window, 10, f, "円弧データ", key), std::invalid_argument);  // 9 fields filled
  EXPECT_THROW(INP_SLM5("", 0, f, "スケッチ", 1, 0, 0, key), std::invalid_argument);
}

TEST_F(PreviewForms, TheSectionFormsScreen) {
  for (int i = 1; i <= 8; ++i) line("項目" + std::to_string(i), "####.##", std::to_string(i * 100));
  write_lines("GRND01.GR", {"Line\\ 7\\ 0\\ \\ 0\\ 0\\ 133\\ 64\\ 133\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\"});
  files[1] = "GRND01.GR";
  slm6({"UP", "ESC"});
  const Snapshot& first = rw->waits()[0];
  EXPECT_SHOWS(first, 15, 1, "【 盛土形状 】");
  EXPECT_SHOWS(first, 57, 3, "☆項目1");
  EXPECT_SHOWS(first, 57, 5, "  項目2");
  EXPECT_SHOWS(first, 59, 6, "［ 200.00］");
  EXPECT_SHOWS(first, 19, 18, "項目1の説明");
  EXPECT_SHOWS(first, 19, 20, "三行目");
  // Field 8's value stands on the first help row: blanked while another field is current.
  EXPECT_SHOWS(first, 59, 18, "           ");
  EXPECT_SHOWS(rw->waits()[1], 59, 18, "［");
  const auto p = drawn();
  // The frame's sides and the numbered grid lines at 0 m and 50 m, both in plot colour 2.
  EXPECT_EQ(count_line(p, 40, 297, 440, 297, 9), 2);
  EXPECT_EQ(count_line(p, 40, 297, 40, 47, 9), 2);
  EXPECT_EQ(count_line(p, 440, 47, 40, 47, 9), 1);
  EXPECT_EQ(count_line(p, 40, 177, 200, 177, 15), 1);  // the preview file
  EXPECT_EQ(PlotDevice, "");
  EXPECT_TRUE(has_text(rw->window(), 152, 397, "改線", 0));
}

TEST_F(PreviewForms, TheTwelveFieldFormDrawsTheSearchArea) {
  const char* values[] = {"1", "1", "20", "60", "70", "90", "10", "5", "60", "1", "1.2", "1"};
  for (int i = 0; i < 12; ++i) line("項目" + std::to_string(i + 1), "####.#", values[i]);
  write_lines("GRND01.GR", {"Line\\ 7\\ 0\\ \\ 0\\ 0\\ 133\\ 64\\ 133\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\"});
  files[1] = "GRND01.GR";
  slm7({"5", "ESC"});
  EXPECT_EQ(f.values[1], "15");
  const auto p = drawn();
  // The centre range (32, 117) to (96, 149) mm, inner lines at 30, 40, 50 m and 75, 80, 85 m.
  EXPECT_EQ(count_line(p, 120, 217, 280, 217, 5), 1);
  EXPECT_EQ(count_line(p, 280, 217, 280, 137, 5), 1);
  EXPECT_EQ(count_line(p, 280, 137, 120, 137, 5), 1);
  EXPECT_EQ(count_line(p, 120, 137, 120, 217, 5), 1);
  for (int x : {160, 200, 240}) EXPECT_EQ(count_line(p, x, 217, x, 137, 5), 1) << x;
  for (int y : {197, 177, 157}) EXPECT_EQ(count_line(p, 120, y, 280, y, 5), 1) << y;
  // The never-line at 60 m across the whole window, line type 1.
  auto lines = lines_in(p, 5);
  ASSERT_EQ(lines.size(), 11u);
  int never = 0;
  for (const auto& q : lines) never += q.x1 == 40 && q.y1 == 257 && q.x2 == 440 && q.y2 == 257 && q.style == 2;
  EXPECT_EQ(never, 1);
  // Drawn after the frame, before the preview files.
  std::size_t first_area = 0, file_line = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i].kind != Primitive::Kind::Line) continue;
    if (p[i].color == 5 && !first_area) first_area = i;
    if (p[i].color == 15) file_line = i;
  }
  EXPECT_LT(first_area, file_line);
  EXPECT_EQ(p[first_area - 1].color, 9);
  // Positions: labels at column 57 (56 counted from 0), values 13 further right, rows 4..11, 13, 14, 16, 17.
  const Snapshot& s = rw->waits()[0];
  EXPECT_SHOWS(s, 56, 3, "☆項目1");
  EXPECT_SHOWS(s, 69, 3, "［");
  EXPECT_SHOWS(s, 56, 12, "  項目9");
  EXPECT_SHOWS(s, 56, 16, "  項目12");
  EXPECT_SHOWS(s, 56, 11, "      ");
}

TEST_F(PreviewForms, CentreGridLinesAreBoundedAndEmptyValuesReadZero) {
  for (int i = 0; i < 12; ++i) line("項目", "####.#", "");
  f.values[3] = "20", f.values[4] = "60", f.values[5] = "70", f.values[6] = "90", f.values[8] = "5";
  // A spacing of 0 draws 500 lines on the left edge; a negative one goes beyond it, where
  // only the lines at 10 and 0 m (16 and 0 mm) lie within the frame.
  f.values[7] = "0";
  slm7({"ESC"});
  EXPECT_EQ(count_line(drawn(), 120, 217, 120, 137, 5), 501);
  f.values[7] = "-10";
  slm7({"ESC"});
  int beyond = 0;
  for (const auto& q : lines_in(drawn(), 5)) beyond += q.x1 == q.x2 && q.x1 < 120;
  EXPECT_EQ(beyond, 2);
  EXPECT_EQ(count_line(drawn(), 40, 217, 40, 137, 5), 1);
  // Empty values: the range shrinks to (0, 0) m below the frame and is not drawn; the
  // never-line lies at 0 m, below the frame, across the window.
  f = FormFieldSpec();
  line("項目", "####.#", "");
  line("項目", "####.#", "");
  slm7({"ESC"});  // two fields: values 3 to 9 are missing and read as 0
  EXPECT_EQ(count_line(drawn(), 40, 497, 440, 497, 5), 1);
  EXPECT_EQ(lines_in(drawn(), 5).size(), 1u);
}

// A centre range beyond the data window (x 80 to 120 m, y 70 to 120 m) is cut at the frame
// (0..160 by 85..185 mm, pixels 40..440 by 297..47): the box's left side at 128 mm and its
// bottom at 117 mm, the inner lines at 90 and 100 m (144, 160 mm; 110 m lies beyond) and at
// 80 to 110 m (133, 149, 165, 181 mm), each cut at the frame's top or right side.
TEST_F(PreviewForms, TheSearchAreaIsCutAtTheFrame) {
  const char* values[] = {"1", "1", "80", "120", "70", "120", "10", "10", "60", "1", "1.2", "1"};
  for (int i = 0; i < 12; ++i) line("項目", "####.#", values[i]);
  slm7({"ESC"});
  const auto p = drawn();
  EXPECT_EQ(count_line(p, 360, 217, 360, 47, 5), 1);
  EXPECT_EQ(count_line(p, 360, 217, 440, 217, 5), 1);
  for (int x : {400, 440}) EXPECT_EQ(count_line(p, x, 217, x, 47, 5), 1) << x;
  for (int y : {177, 137, 97, 57}) EXPECT_EQ(count_line(p, 360, y, 440, y, 5), 1) << y;
  EXPECT_EQ(count_line(p, 40, 257, 440, 257, 5), 1);  // the never-line
  EXPECT_EQ(lines_in(p, 5).size(), 9u);
  EXPECT_EQ(lines_within(p, 5, 40, 47, 440, 297), 9);
}

TEST_F(PreviewForms, TheLargeLayoutMovesTitleAndLabels) {
  CoverArea = 2;
  for (int i = 0; i < 12; ++i) line("項目", "####.#", "");
  slm7({"ESC"});
  EXPECT_SHOWS(rw->waits()[0], 8, 1, "【 円弧データ 】");
  EXPECT_SHOWS(rw->waits()[0], 55, 3, "☆項目");
  EXPECT_SHOWS(rw->waits()[0], 68, 3, "［");
}

TEST_F(PreviewForms, TheFileSketchFormDrawsItsSketchAndEndsOnEscF1F2) {
  write_lines("S.GR", {"Line\\ 1\\ 0\\ \\ 0\\ 10\\ 100\\ 20\\ 100\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\"});
  for (int i = 1; i <= 8; ++i) line("項目" + std::to_string(i), "####.##", "");
  start({"F3", "x", "UP", "9", "F2"});
  INP_SLM5("S.GR", 8, f, "スケッチ", 2, 5, 0, key);
  EXPECT_EQ(key, "F2");
  EXPECT_EQ(f.values[1], "x");  // F3 took the same field again
  EXPECT_EQ(f.values[8], "9");
  EXPECT_EQ(count_line(drawn(), 115, 10, 165, 10, 3), 1);  // (10, 100) at scale 2, x offset 5
  EXPECT_EQ(PlotDevice, "");
  const Snapshot& s = rw->waits()[0];
  EXPECT_SHOWS(s, 49, 3, "☆項目1");
  EXPECT_SHOWS(s, 51, 4, "［");
  EXPECT_SHOWS(s, 59, 18, "      ");  // field 8's value on the help row, blanked
  EXPECT_FALSE(has_text(rw->window(), 152, 397, "改線", 0));
  // No path: no sketch, and the plot device stays as it was.
  PlotDevice = "CONS:";
  start({"ESC"});
  INP_SLM5("", 1, f, "スケッチ", 1, 0, 0, key);
  EXPECT_EQ(key, "ESC");
  EXPECT_EQ(PlotDevice, "CONS:");
  EXPECT_EQ(count_kind(rw->window(), Primitive::Kind::Line), 0);
}

TEST_F(PreviewForms, TheBuiltInSketchFormPlacesSketchAndValues) {
  for (int i = 1; i <= 9; ++i) line("項目" + std::to_string(i), "####.##", "");
  start({"1", "F1"});
  INP_SLM8(1, 2, 9, f, "アンカー", 1, 0, 0, key);
  EXPECT_EQ(key, "F1");
  EXPECT_EQ(f.values[1], "1");
  const auto p = drawn();
  // The frame (155, 50)-(0, 170) at 0.86 with offsets 2 and 40: x 2..135.3, y 83..186.2 mm.
  EXPECT_EQ(count_line(p, 378, 302, 45, 302, 13), 1);
  EXPECT_EQ(count_line(p, 45, 44, 378, 44, 13), 1);
  bool slip_text = false;
  for (const auto& q : p) slip_text |= q.kind == Primitive::Kind::Text && q.text == "すべり面" && q.color == 7;
  EXPECT_TRUE(slip_text);
  EXPECT_SHOWS(rw->waits()[0], 49, 1, "☆項目1");
  EXPECT_SHOWS(rw->waits()[0], 51, 2, "［");
  // Scale and offsets change nothing.
  start({"F1"});
  INP_SLM8(1, 2, 9, f, "アンカー", 3, 7, -20, key);
  const auto q = drawn();
  ASSERT_EQ(q.size(), p.size());
  for (std::size_t i = 0; i < p.size(); ++i) EXPECT_TRUE(p[i].x1 == q[i].x1 && p[i].y1 == q[i].y1) << i;
  // Values beside their labels.
  start({"ESC"});
  INP_SLM8(2, 4, 9, f, "アンカー", 1, 0, 0, key);
  EXPECT_SHOWS(rw->waits()[0], 65, 1, "［");
  EXPECT_EQ(lines_in(drawn(), 13).size(), 4u);  // sketch 4: the frame, the ground and slip lines
  EXPECT_EQ(lines_in(drawn(), 15).size(), 1u);
  EXPECT_EQ(lines_in(drawn(), 5).size(), 1u);
  // No sketch for other numbers.
  for (int none : {0, 5}) {
    start({"ESC"});
    INP_SLM8(1, none, 9, f, "アンカー", 1, 0, 0, key);
    EXPECT_EQ(count_kind(rw->window(), Primitive::Kind::Line), 0) << none;
  }
}

}  // namespace
}  // namespace kov::test
