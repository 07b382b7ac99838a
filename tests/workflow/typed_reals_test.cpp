// Every form that keeps a typed real, as one table on the headless window: a value beyond a
// single (it would become infinite) is refused with a message naming the field, and a number
// kept as its typed text is kept as typed ("10m"), its value the number it starts with. Then
// the road of an infinite centre step in the trial arc mode, which spoiled its settings file.
#include <filesystem>
#include <functional>

#include "groundwater/groundwater_screens.h"
#include "groundwater/seepage_section.h"
#include "pile/pile_calc.h"
#include "pile/pile_form.h"
#include "platform/process.h"
#include "road_fixture.h"
#include "screen/number_text.h"
#include "trial/arc_input_form.h"
#include "trial/arc_settings.h"
#include "trial/dam_forms.h"
#include "workflow/pages.h"
#include "workflow_test.h"

namespace kov::test {
namespace {

// What a form did with the text typed into one of its real fields.
struct Typed {
  bool returned = false;  // false: the form (or its message) was shown again
  std::string kept;       // the value kept, as number text or as the text stored
  std::string screen;
};

using Runner = std::function<Typed(const std::string& text)>;

Typed run_form(const std::vector<std::string>& keys, const std::function<std::string()>& body) {
  Typed t;
  t.returned = run_script(keys, [&] { t.kept = body(); }, t.screen);
  return t;
}

// The basic data page of a model of one layer: field `field`, reached with RET.
Runner basic(int field, std::function<std::string(const SlopeModel&)> kept) {
  return [=](const std::string& text) {
    SlopeModel m;
    m.name = "M";
    KeyName key;
    return run_form(rets(field - 1, {"HCLR", text, "ESC"}), [&] {
      FS_KISO_1("W\\", m, key);
      return kept(m);
    });
  };
}

Typed fill_toe_x(const std::string& text) {
  SlopeModel m;
  m.fill = {10, 5, 1.5f, 5, 1, 2};
  PreviewFiles previews(kPreviewFileSlots);
  KeyName key;
  return run_form({"HCLR", text, "ESC"}, [&] {
    FS_KISO_4("W\\", m, previews, key);
    return trimmed_number_text(m.fill.toe_x);
  });
}

// The slip case page of a case of one segment: field `field`, reached with RET.
Runner slip_case(int field, std::function<float(const SlipCase&)> kept) {
  return [=](const std::string& text) {
    SlopeModel m;
    m.slip[1].segments.resize(1);
    std::vector<SlipSegment> spare;
    KeyName key;
    return run_form(rets(field - 1, {"HCLR", text, "ESC"}), [&] {
      FS_KISO_7("W\\", m, 1, spare, key);
      return trimmed_number_text(kept(m.slip[1]));
    });
  };
}

Typed uplift_x(const std::string& text) {
  SlopeModel m;
  m.slip[1].segments.resize(1);
  UpliftSettings u;
  u.uplift = 2;
  KeyName key;
  return run_form(rets(3, {"HCLR", text, "ESC"}), [&] {
    FS_KISO_8("W\\", m, 1, u, "", key);
    return trimmed_number_text(u.x);
  });
}

// The trial arc form: field `field`, reached with DOWN.
Runner arc_field(int field, std::function<float(const TrialArcSettings&)> kept) {
  return [=](const std::string& text) {
    TrialArcSettings s;
    TrialModeCode mode = "F";
    KeyName key;
    std::vector<std::string> keys(field - 1, "DOWN");
    keys.insert(keys.end(), {"HCLR", text, "ESC"});
    return run_form(keys, [&] {
      FS_ENK_IN("", PreviewFiles(kPreviewFileSlots), "HOMO", mode, {0, 120, 0, 60}, s, key);
      return trimmed_number_text(kept(s));
    });
  };
}

Typed dam_hwl(const std::string& text) {
  DamSettings s;
  s.count = 1;
  KeyName key;
  return run_form({"RIGHT", "HCLR", text, "ESC"}, [&] {
    FS_DAM_IN2("", "DAM", s, key);
    return trimmed_number_text(s.conditions[1].hwl);
  });
}

Typed pile_force(const std::string& text) {
  PileFormView view;
  view.previews.assign(kPreviewFileSlots, "");
  view.window = {0, 100, 0, 40};
  view.cases = 1;
  std::string method = "F";
  int slip_case = 1, strength = 1;
  RequiredForceText.clear();
  KeyName key;
  return run_form({"UP", "HCLR", text, "ESC"}, [&] {
    FS_PILE_IN(view, method, slip_case, strength, key);
    return RequiredForceText;
  });
}

Typed groundwater_inflow(const std::string& text) {
  SeepageSection s;
  s.header = {"", "GW1", "5", "1", "2", "1", ""};
  KeyName key;
  return run_form({"DOWN", "DOWN", "HCLR", text, "ESC"}, [&] {
    WAT_SELECT("DATA\\", s.header, s.aquifer, s.head, s.permeability, s.collection, key);
    return s.header[3];
  });
}

class TypedReals : public WorkflowTest {};

TEST_F(TypedReals, BeyondASingleAreRefusedWithTheFieldsMessage) {
  const auto hwl = basic(7, [](const SlopeModel& m) { return m.hwl; });
  const auto lwl = basic(8, [](const SlopeModel& m) { return m.lwl; });
  const auto interval = basic(5, [](const SlopeModel& m) { return m.slice_interval; });
  const auto ratio = basic(9, [](const SlopeModel& m) { return m.residual_ratio; });
  const auto k = basic(16, [](const SlopeModel& m) { return m.seismic_coef; });
  const auto xmin = basic(12, [](const SlopeModel& m) { return trimmed_number_text(m.xmin); });
  const auto pfs = slip_case(7, [](const SlipCase& c) { return c.pfs; });
  const auto alpha = slip_case(10, [](const SlipCase& c) { return c.alpha; });
  const auto arc_xd = arc_field(7, [](const TrialArcSettings& s) { return s.xd; });
  const auto arc_xmax = arc_field(4, [](const TrialArcSettings& s) { return s.cx_max; });
  const auto arc_pfs = arc_field(11, [](const TrialArcSettings& s) { return s.pfs; });
  const char* const kRefused = nullptr;
  const struct {
    const char* field;
    Runner run;
    const char* typed;
    const char* kept;     // kRefused: asked again
    const char* message = nullptr;  // shown when refused
  } rows[] = {
      // Basic data page: texts kept as typed, and the drawing window.
      {"HWL", hwl, "1e40", kRefused, " 「上位水面（HWL)」の値が大きすぎます。±3.4E+38 以内で入力して下さい"},
      {"HWL", hwl, "1E+38", "1E+38"},
      {"HWL", hwl, "10m", "10m"},
      {"LWL", lwl, "3m", "3m"},
      {"K", k, "1.#INF", "1.#INF"},  // as typed: its value is 1
      {"K", k, "", ""},
      {"residual ratio", ratio, "0.5m", "0.5m"},
      {"residual ratio", ratio, "2m", kRefused, " 残留率（μ）が所定の範囲（0～1）を超えています"},
      {"slice interval", interval, "2.5m", "2.5m"},
      {"slice interval", interval, "0m", "2"},
      {"slice interval", interval, "-1e40", "2"},  // 0 or less becomes "2"
      {"slice interval", interval, "9e99", kRefused, " 「スライス間隔（m）」の値が大きすぎます。±3.4E+38 以内で入力して下さい"},
      {"Xmin", xmin, "-1e40", kRefused, " 「ｸﾞﾗﾌ Xmin」の値が大きすぎます。±3.4E+38 以内で入力して下さい"},
      // Fill page, slip case page and the uplift X of a segment page.
      {"fill toe X", fill_toe_x, "1e40", kRefused, " 「法尻座標  X」の値が大きすぎます。±3.4E+38 以内で入力して下さい"},
      {"PFs", pfs, "1e40", kRefused, " 「⑦計画安全率？」の値が大きすぎます。±3.4E+38 以内で入力して下さい"},
      {"alpha", alpha, "-1e40", kRefused, " 「⑩地震時抵抗力増加補正（α）？」の値が大きすぎます。±3.4E+38 以内で入力して下さい"},
      {"alpha", alpha, "abc", "0"},  // a value without a number is 0
      {"uplift X", uplift_x, "1e40", kRefused, " 「跳ね上がり点 Ｘ座標」の値が大きすぎます。±3.4E+38 以内で入力して下さい"},
      // Trial arc form.
      {"arc Xd", arc_xd, "1e40", kRefused, " 「分割幅 Xd」の値が大きすぎます。±3.4E+38 以内で入力して下さい"},
      {"arc Xd", arc_xd, "-1e40", kRefused, " 「分割幅 Xd」の値が大きすぎます。±3.4E+38 以内で入力して下さい"},
      {"arc Xmax", arc_xmax, "3E+38", "3E+38"},
      {"arc PFs", arc_pfs, "1e40", kRefused, " 「ＰＦｓ=」の値が大きすぎます。±3.4E+38 以内で入力して下さい"},
      // Dam condition table: a grid column refuses what its picture cannot show.
      {"dam HWL", dam_hwl, "1e40", kRefused, "桁数を超える値です。訂正するか HCLR で消去して下さい。"},
      // Pile form: any text, but not a force beyond a single.
      {"pile force", pile_force, "1e40", kRefused, " 「必要抑止力」の値が大きすぎます。±3.4E+38 以内で入力して下さい"},
      {"pile force", pile_force, "-2E+39", kRefused, " 「必要抑止力」の値が大きすぎます。±3.4E+38 以内で入力して下さい"},
      {"pile force", pile_force, "1500", "1500"},
      // Groundwater conditions.
      {"groundwater inflow", groundwater_inflow, "1e40", kRefused,
       " 「初期浸透量(m3/day)」の値が大きすぎます。±3.4E+38 以内で入力して下さい"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.field) + " typed " + r.typed);
    const Typed t = r.run(r.typed);
    if (r.kept == kRefused) {
      EXPECT_FALSE(t.returned);
      EXPECT_TRUE(shows(t.screen, r.message)) << cp932_to_utf8_lossy(t.screen);
    } else {
      EXPECT_TRUE(t.returned) << cp932_to_utf8_lossy(t.screen);
      EXPECT_EQ(t.kept, r.kept);
    }
  }
}

// The shipped sample in the trial arc mode, an infinite centre step typed into its form.
const std::vector<std::string>& infinite_step_keys() {
  static const std::vector<std::string> keys = {"1", "3", "RET", "DOWN", "DOWN", "DOWN", "DOWN",
                                                "DOWN", "DOWN", "HCLR", "1e40", "ESC"};
  return keys;
}

TEST_F(TypedReals, AnInfiniteArcStepIsRefusedAndNeverReachesTheSettingsFile) {
  TempDir dir;
  std::filesystem::copy(fixture_path("../data/program"), dir.path(), std::filesystem::copy_options::recursive);
  Outcome r = run_road(dir.path(), infinite_step_keys());
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find(u(" 「分割幅 Xd」の値が大きすぎます。±3.4E+38 以内で入力して下さい")), std::string::npos) << r.out;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "DATA" / "SAMPLE.CIR"));

  // Mended to 4 after the message (the form starts again at its first field), the search
  // runs and the settings read back.
  std::vector<std::string> keys = infinite_step_keys();
  keys.insert(keys.end(), {"RET", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "HCLR", "4", "ESC"});
  r = run_road(dir.path(), keys);
  ASSERT_EQ(r.status, 0) << r.out;
  const TrialArcSettings s = read_trial_arc_settings((dir.path() / "DATA" / "SAMPLE.CIR").string());
  EXPECT_EQ(s.xd, 4);
  EXPECT_EQ(s.yd, 5);
}

}  // namespace
}  // namespace kov::test
