// Every typed count or index that becomes an integer, as one table on the headless window:
// the value becomes the nearest integer (ties to even), as a real stored into a 16-bit
// integer does, and only then meets the page's range; beyond 16 bits it is asked again.
// Then the road of a typed half segment from the program's start, which used to end the
// program.
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include "groundwater/groundwater_screens.h"
#include "groundwater/seepage_section.h"
#include "pile/pile_form.h"
#include "platform/process.h"
#include "road_fixture.h"
#include "screen/number_text.h"
#include "trial/arc_input_form.h"
#include "trial/dam_forms.h"
#include "workflow/pages.h"
#include "workflow_test.h"

namespace kov::test {
namespace {

constexpr int kRefused = INT_MIN;

// What a form did with the text typed into its count field.
struct Typed {
  bool returned = false;  // false: the form (or its message) was shown again
  int stored = 0;
  std::string screen;
};

using Runner = std::function<Typed(const std::string& text)>;

Typed run_form(std::vector<std::string> keys, const std::function<int()>& body) {
  Typed t;
  t.returned = run_script(keys, [&] { t.stored = body(); }, t.screen);
  return t;
}

Typed segments(const std::string& text) {
  SlopeModel m;
  std::vector<SlipSegment> spare;
  KeyName key;
  return run_form({"HCLR", text, "ESC"}, [&] {
    FS_KISO_7("W\\", m, 1, spare, key);
    return static_cast<int>(m.slip[1].segments.size());
  });
}

Typed cases(const std::string& text) {
  SlopeModel m;
  m.name = "M";
  KeyName key;
  return run_form(rets(3, {"HCLR", text, "ESC"}), [&] {
    FS_KISO_1("W\\", m, key);
    return m.cases;
  });
}

Typed residual_layer(const std::string& text) {  // one layer
  SlopeModel m;
  m.name = "M";
  KeyName key;
  return run_form(rets(9, {"HCLR", text, "ESC"}), [&] {
    FS_KISO_1("W\\", m, key);
    return static_cast<int>(m.residual_cond1);
  });
}

Typed pile_case(const std::string& text) {  // three cases
  PileFormView view;
  view.previews.assign(kPreviewFileSlots, "");
  view.window = {0, 100, 0, 40};
  view.cases = 3;
  std::string method = "F";
  int slip_case = 1, strength = 1;
  KeyName key;
  return run_form({"DOWN", "DOWN", "HCLR", text, "ESC"}, [&] {
    FS_PILE_IN(view, method, slip_case, strength, key);
    return slip_case;
  });
}

// The dam settings form of a model of two strata and three cases; field 3 the layer,
// 4 the case, 5 the number of conditions.
Runner dam_field(int field) {
  return [field](const std::string& text) {
    const DamFormContext ctx{"DAM", 2, {0, 60, 0, 30}, 3};
    DamSettings s;
    s.method = "F";
    s.slip_case = 1;
    s.count = 1;
    KeyName key;
    std::vector<std::string> keys(field - 1, "DOWN");
    keys.insert(keys.end(), {"HCLR", text, "ESC"});
    return run_form(keys, [&] {
      FS_DAM_IN1("", PreviewFiles(kPreviewFileSlots), ctx, s, key);
      return field == 3 ? s.layer : field == 4 ? s.slip_case : s.count;
    });
  };
}

// The trial arc form's display (field 2) and strength (field 12) take INT of the value.
Runner arc_field(int field) {
  return [field](const std::string& text) {
    TrialArcSettings s;
    TrialModeCode mode = "F";
    KeyName key;
    return run_form({field == 2 ? "DOWN" : "UP", "HCLR", text, "ESC"}, [&] {
      FS_ENK_IN("", PreviewFiles(kPreviewFileSlots), "HOMO", mode, {0, 120, 0, 60}, s, key);
      return field == 2 ? mode.back() - '0' : s.strength;
    });
  };
}

Typed groundwater_points(const std::string& text) {
  SeepageSection s;
  s.header = {"", "GW1", "5", "1", "2", "1", ""};
  KeyName key;
  return run_form({"DOWN", "HCLR", text, "ESC"}, [&] {
    WAT_SELECT("DATA\\", s.header, s.aquifer, s.head, s.permeability, s.collection, key);
    return s.point_count();
  });
}

class TypedCounts : public WorkflowTest {};

TEST_F(TypedCounts, AreCheckedAsTheIntegersTheProgramKeeps) {
  const char* const segment_message = "すべり面の形状数は１～２０です";
  const char* const layer_message = " 残留条件設定(1)が正しく入力されていません";
  const char* const points_message = "Ｘ分割数は２～９９の範囲で入力して下さい";
  const struct {
    const char* field;
    Runner run;
    const char* typed;
    int want;                       // the integer kept, or kRefused
    const char* message = nullptr;  // shown when refused; nullptr: the form comes back silently
  } rows[] = {
      // Slip case page: 1..20 segments, refused with the page's message.
      {"segments", segments, "0.5", kRefused, segment_message},
      {"segments", segments, "-0.4", kRefused, segment_message},
      {"segments", segments, "1.5", 2},
      {"segments", segments, "2.5", 2},
      {"segments", segments, "20.4", 20},
      {"segments", segments, "20.6", kRefused, segment_message},
      {"segments", segments, "1E9", kRefused, segment_message},
      // Basic data page: cases outside 1..10 become 1, also beyond 16 bits.
      {"cases", cases, "0.5", 1},
      {"cases", cases, "2.6", 3},
      {"cases", cases, "9.6", 10},  // the field takes three bytes
      {"cases", cases, "11", 1},
      {"cases", cases, "1E9", 1},
      {"residual condition (1)", residual_layer, "1.4", 1},
      {"residual condition (1)", residual_layer, "1.6", kRefused, layer_message},
      {"residual condition (1)", residual_layer, "-0.4", 0},
      {"residual condition (1)", residual_layer, "0.5", 0},
      {"residual condition (1)", residual_layer, "1E9", kRefused, layer_message},
      // Pile form: the case number 1..3, silently.
      {"pile case", pile_case, "0.5", kRefused},
      {"pile case", pile_case, "2.5", 2},
      {"pile case", pile_case, "3.4", 3},
      {"pile case", pile_case, "3.5", kRefused},
      {"pile case", pile_case, "1E9", kRefused},
      // Dam settings: layer 0..2 with its message, case 1..3 and 1..16 conditions silently.
      {"dam layer", dam_field(3), "2.5", 2},
      {"dam layer", dam_field(3), "-0.6", kRefused, layer_message},
      {"dam case", dam_field(4), "0.5", kRefused},
      {"dam case", dam_field(4), "1.5", 2},
      {"dam case", dam_field(4), "3.5", kRefused},
      {"dam conditions", dam_field(5), "16.4", 16},
      {"dam conditions", dam_field(5), "0.5", kRefused},
      {"dam conditions", dam_field(5), "1E9", kRefused},
      // Trial arc form: INT of the value, then 1..2 and 1..3, silently.
      {"arc display", arc_field(2), "2.9", 2},
      {"arc display", arc_field(2), "0.9", kRefused},
      {"arc strength", arc_field(12), "3.9", 3},
      {"arc strength", arc_field(12), "0.5", kRefused},
      {"arc strength", arc_field(12), "1E9", kRefused},
      // Groundwater conditions: 2..99 points with the form's notice.
      {"groundwater points", groundwater_points, "1.5", 2},
      {"groundwater points", groundwater_points, "99.4", 99},
      {"groundwater points", groundwater_points, "99.5", kRefused, points_message},
      {"groundwater points", groundwater_points, "1E9", kRefused, points_message},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.field) + " typed " + r.typed);
    const Typed t = r.run(r.typed);
    if (r.want == kRefused) {
      EXPECT_FALSE(t.returned);
      if (r.message) {
        EXPECT_TRUE(shows(t.screen, r.message)) << cp932_to_utf8_lossy(t.screen);
      }
    } else {
      EXPECT_TRUE(t.returned) << cp932_to_utf8_lossy(t.screen);
      EXPECT_EQ(t.stored, r.want);
    }
  }
}


// The steps of the fill and cut pages are no count: the value typed is kept (the whole steps
// up to it are built), only no steps at all sends the form back, silently, and a value
// beyond a single is refused with the field's message.
TEST_F(TypedCounts, FillAndCutStepsAreKeptAsTyped) {
  const char* const beyond = " 「法面段数」の値が大きすぎます。±3.4E+38 以内で入力して下さい";
  const struct {
    bool fill;
    const char* typed;
    const char* kept;  // nullptr: sent back
    const char* message = nullptr;
  } rows[] = {
      {true, "2.6", "2.6"},   {false, "2.6", "2.6"}, {false, "0.4", ".4"}, {true, "0.5", ".5"},
      {true, "3", "3"},       {true, "1E9", "1E+09"}, {true, "0", nullptr}, {false, "-0.4", nullptr},
      {false, "", nullptr},   {true, "1E39", nullptr, beyond},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.fill ? "fill" : "cut") + " steps typed " + r.typed);
    SlopeModel m;
    m.fill = m.cut = {10, 5, 1.5f, 5, 1, 2};
    PreviewFiles previews(kPreviewFileSlots);
    KeyName key;
    std::string kept, screen;
    const bool returned = run_script(rets(5, {"HCLR", r.typed, "ESC"}), [&] {
      r.fill ? FS_KISO_4("W\\", m, previews, key) : FS_KISO_5("W\\", m, previews, key);
      kept = trimmed_number_text(r.fill ? m.fill.steps : m.cut.steps);
    }, screen);
    if (!r.kept) {
      EXPECT_FALSE(returned);
      if (r.message) {
        EXPECT_TRUE(shows(screen, r.message)) << cp932_to_utf8_lossy(screen);
      }
    } else {
      EXPECT_TRUE(returned) << cp932_to_utf8_lossy(screen);
      EXPECT_EQ(kept, r.kept);
    }
  }
}

// A new fill-dam model of one stratum typed up to its slip case page: the empty count is
// refused, the "-" that dismisses the message is taken, and half a segment is typed.
const std::vector<std::string>& half_segment_keys() {
  static const std::vector<std::string> keys = {
      "1", "1", "3", u("斜面テスト"), "RET", "RET", "RIGHT", "ESC", "9", "RET", "RET", "8", "ESC", "DOWN", "7", "ESC",
      "ESC", "ESC", "-0.5", "ESC"};
  return keys;
}

TEST_F(TypedCounts, HalfASegmentIsRefusedAndTheModelIsKept) {
  TempDir dir;
  prepare_program_folder(dir.path());
  Outcome r = run_road(dir.path(), half_segment_keys());
  ASSERT_EQ(r.status, 0) << r.out;  // the program waits for a key, it did not end
  EXPECT_NE(r.out.find(u("すべり面の形状数は１～２０です")), std::string::npos) << r.out;

  // Going on with one straight segment from (0, 7) to (7, 0) saves the model typed before.
  std::vector<std::string> keys = half_segment_keys();
  keys.insert(keys.end(), {"RET", "HCLR", "1", "ESC",                     // the count mended
                           "ESC",                                         // segment page
                           "0", "RET", "7", "RET", "7", "RET", "0", "ESC"});  // coordinates
  r = run_road(dir.path(), keys);
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "DATA" / u("斜面テスト.SF"))) << r.out;
  const std::string model = read_bytes(dir.path() / "DATA" / u("斜面テスト.SF"));
  EXPECT_EQ(model, read_bytes(dir.path() / "DATA" / "BACKUP.FDT"));
  EXPECT_NE(model.find("\r\n\"D\","), std::string::npos) << model;  // the fill-dam method
  EXPECT_NE(model.find("9,0,8"), std::string::npos) << model;       // γt, γw, γsat
}

}  // namespace
}  // namespace kov::test
