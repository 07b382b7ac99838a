// The trial arc input form.
#include "trial/arc_input_form.h"

#include <array>
#include <cmath>

#include "editors/preview_forms.h"
#include "platform/window.h"
#include "screen/folder_chooser.h"
#include "screen/number_text.h"
#include "screen/string_helpers.h"

namespace kov {

namespace {

// A value as the form starts it: the default for 0, else its number text.
std::string start_text(float v, const std::string& default_text) {
  // Zero counts as not entered, so a stored 0 starts the form with the default text; for example
  // Xd = 0 shows "5".
  return v != 0 ? trimmed_number_text(v) : default_text;
}

// Only the first three letters choose the menu number. Any code other than CDx, CPx or CPD,
// including a shorter code, starts the form at choice 1.
std::string mode_field(const TrialModeCode& code) {
  const std::string k = code.substr(0, 3);
  if (k == "CDx") return "2";
  if (k == "CPx") return "3";
  if (k == "CPD") return "4";
  return "1";
}

// The reverse of mode_field, applied to the trimmed field. Any entry other than 2, 3 or 4 becomes
// "Cxx", which is choice 1.
const char* mode_code_of(const std::string& field) {
  const std::string v = trim_blanks(field);
  if (v == "2") return "CDx";
  if (v == "3") return "CPx";
  if (v == "4") return "CPD";
  return "Cxx";
}

float value_of(const std::string& text) { return static_cast<float>(text_value(text)); }

// INT of a text's value, held to the range of the 16-bit field it is stored in.
int int_of(const std::string& text) {
  // floor rounds toward minus infinity, so "-1.5" gives -2. Values outside the 16-bit range stick
  // at its ends instead of overflowing the int.
  const double v = std::floor(text_value(text));
  return v < -32768 ? -32768 : v > 32767 ? 32767 : static_cast<int>(v);
}

}  // namespace

// The checks up to the slice width are silent: reversed ranges, non-positive steps, EL at or below
// the window's lowest Y, a bad PFs, a strength outside 1..3 or a display choice outside 1..2. Only
// the radius count shows a message. For example, Ymax 60, EL 10 and d 0.1 give 500 radii and pass,
// while d 0.09 gives about 555 and is refused.
std::string trial_arc_input_problem(const TrialArcSettings& s, int display, const DataWindow& window, bool& silent) {
  silent = true;
  if (s.cx_max <= s.cx_min || s.cy_max <= s.cy_min || s.xd <= 0 || s.yd <= 0 || s.el <= window.ymin || s.d <= 0 ||
      s.pfs <= 0 || s.strength < 1 || s.strength > 3 || display < 1 || display > 2)
    return "refused";
  silent = false;
  // The quotient is taken in double, and d is already known to be positive. The isfinite test
  // still turns an infinite or NaN count into the message.
  const double radii = (double(s.cy_max) - s.el) / s.d;
  if (!std::isfinite(radii) || radii > kMaxRadiusSteps)
    return "半径の数（（範囲Ymax－ネバーラインEL）÷スライス間隔）が " + std::to_string(kMaxRadiusSteps) +
           " を超えます。スライス間隔を大きくして下さい。";
  return "";
}

void FS_ENK_IN(const std::string& folder, const PreviewFiles& previews, const std::string& file, TrialModeCode& mode,
               const DataWindow& window, TrialArcSettings& s, KeyName& key) {
  // These copies let F2 restore the caller's values even after F3 has already stored edited values
  // in s and mode.
  const TrialArcSettings passed = s;
  const TrialModeCode passed_mode = mode;
  TrialModeCode code = mode;
  // Short codes are padded so that the last character is either the display digit or 'x'. For
  // example, "CDx2" gives display "2", while "Cxx" becomes "Cxxxxxx" and gives "1".
  if (code.size() <= 3) code += "xxxx";
  const std::string display = code.back() == 'x' ? "1" : std::string(1, code.back());
  std::string x3, x4, x5, x6;
  if (s.cx_min == 0 && s.cx_max == 0) {
    // The default X range centres on window.xmin + 20, rounded down to tens. For example, xmin 3
    // gives floor(2.3)·10 = 20, so the range is 10 to 30.
    const float c = static_cast<float>(10 * std::floor((double(window.xmin) + 20) / 10));
    x3 = trimmed_number_text(c - 10), x4 = trimmed_number_text(c + 10);
  } else {
    x3 = trimmed_number_text(s.cx_min), x4 = trimmed_number_text(s.cx_max);
  }
  if (s.cy_min == 0 && s.cy_max == 0) {
    // The default Y range centres on the model's mid-height, rounded down to tens. For example, Y
    // 0 to 45 gives floor(2.25)·10 = 20, so the range is 10 to 30.
    const float e = static_cast<float>(10 * std::floor((double(window.ymax) + window.ymin) / 20));
    x5 = trimmed_number_text(e - 10), x6 = trimmed_number_text(e + 10);
  } else {
    x5 = trimmed_number_text(s.cy_min), x6 = trimmed_number_text(s.cy_max);
  }
  std::string folder_name;
  F_DRVGET(folder, folder_name);
  const std::string where = "    <<" + folder_name + "\\" + file + ">>";
  const std::string note = " (注) 地震時抵抗力増加補正（α）は考慮しません";
  struct Field {
    const char* label;
    const char* picture;
    std::string value;
    std::array<std::string, 3> help;
  };
  const Field row_def[12] = {
      {"計算条件1", "####  ", mode_field(code),
       {"求めたい結果 と 計算式　を番号で選んで下さい", "(1)最小安全率(基準水面法)  (2)最小安全率（フィルダム法）",
        "(3)最大抑止力(基準水面法)  (4)最大抑止力（フィルダム法）"}},
      {"計算条件2", "####  ", display,
       {"求めたい結果 を番号で選んで下さい", "(1)最小安全率 or 最大抑止力　のみ表示",
        "(2)安全率＜計画安全率 or 抑止力＞０ のすべてを表示"}},
      {"範囲 Xmin", "####.#", x3, {"円弧中心の範囲 (X ，Y)", "  Xmin（Ｘ座標最小値）", where}},
      {"範囲 Xmax", "####.#", x4, {"円弧中心の範囲 (X ，Y)", "  Xmax（Ｘ座標最大値）", where}},
      {"範囲 Ymin", "####.#", x5, {"円弧中心の範囲 (X ，Y)", "  Ymin（Ｙ座標最小値）", where}},
      {"範囲 Ymax", "####.#", x6, {"円弧中心の範囲 (X ，Y)", "  Ymax（Ｙ座標最大値）", where}},
      {"分割幅 Xd", "####  ", start_text(s.xd, "5"), {"円弧中心の分割幅", "  Xd（Ｘ軸分割幅 ：m ）", where}},
      {"分割幅 Yd", "####  ", start_text(s.yd, "5"), {"円弧中心の分割幅", "  Yd（Ｙ軸分割幅 ：m ）", where}},
      {"ﾈﾊﾞｰﾗｲﾝEL", "####.#", start_text(s.el, trimmed_number_text(window.ymin + 10)),
       {"ネバーライン標高 ：m", "  このラインより下ですべり線は発生しません", where}},
      {"ｽﾗｲｽ間隔", " ###.#", start_text(s.d, "1"),
       {"円弧すべりの計算スライス間隔 ：m",
        "  (デフォルトは１ｍ) 半径の数(Ymax－EL)÷間隔は" + std::to_string(kMaxRadiusSteps) + "まで", where}},
      {"ＰＦｓ= ", "###.##", start_text(s.pfs, "1.2"), {"計画安全率　ＰＦｓ", "            (デフォルトは１．２)", note}},
      {"強度番号", "####  ", s.strength != 0 ? std::to_string(s.strength) : "1",
       {"土塊強度番号（１～３）", "            (デフォルトは１)", note}},
  };
  FormFieldSpec fields;
  for (int i = 0; i < 12; ++i) {
    const int k = fields.add_line(row_def[i].label, row_def[i].picture, row_def[i].value, 0, 0, 0, 0);
    // Help texts fill slots 1 to 3 of the line that add_line returns, and slot 0 is left as it is.
    for (int h = 0; h < 3; ++h) fields.help[k][h + 1] = row_def[i].help[h];
  }
  const std::string title = std::string(" 多層地盤安定計算 // ") + " 試行円弧計算デ－タ入力" + " // ";
  // The form returns only on F2, or on another key once the values pass. F3 stores the values and
  // shows the form again.
  for (;;) {
    INP_SLM7(previews, window, 12, fields, title, key);
    if (key == "F2") {
      if (!ask_discard()) continue;
      // Values taken over by F3 are dropped as well.
      s = passed;
      mode = passed_mode;
      return;
    }
    // Fields 3 to 11 must read as numbers. Fields 1, 2 and 12 are not checked here, because their
    // readers fall back to choice 1 or clamp the value.
    if (const std::string why = typed_reals_refusal(fields, {3, 4, 5, 6, 7, 8, 9, 10, 11}); !why.empty()) {
      Window& w = win();
      w.cls();
      w.color(6);
      w.print("");
      w.print(why);
      w.wait_key();
      w.color(7);
      continue;
    }
    // The values are checked on a copy, so a refused set leaves s and mode as they were.
    TrialArcSettings t = s;
    const std::string three = mode_code_of(fields.values[1]);
    const int shown = int_of(fields.values[2]);
    t.cx_min = value_of(fields.values[3]);
    t.cx_max = value_of(fields.values[4]);
    t.cy_min = value_of(fields.values[5]);
    t.cy_max = value_of(fields.values[6]);
    t.xd = value_of(fields.values[7]);
    t.yd = value_of(fields.values[8]);
    t.el = value_of(fields.values[9]);
    t.d = value_of(fields.values[10]);
    t.pfs = value_of(fields.values[11]);
    t.strength = int_of(fields.values[12]);
    bool silent = true;
    const std::string problem = trial_arc_input_problem(t, shown, window, silent);
    if (!problem.empty()) {
      if (!silent) {
        Window& w = win();
        w.cls();
        w.color(6);
        w.print("");
        w.print(problem);
        w.wait_key();
        w.color(7);
      }
      continue;
    }
    s = t;
    // The mode is stored as the three letters plus the display digit, for example "CDx2".
    mode = three + std::to_string(shown);
    if (key == "F3") continue;
    return;
  }
}

}  // namespace kov
