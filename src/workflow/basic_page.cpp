// The basic data page.
#include <cmath>
#include <optional>
#include <vector>

#include "platform/program_state.h"
#include "platform/window.h"
#include "screen/form_screen.h"
#include "screen/name_check.h"
#include "screen/number_text.h"
#include "screen/string_helpers.h"
#include "workflow/page_kit.h"
#include "workflow/pages.h"

namespace kov {

namespace {

const char* const kMethodCodes[] = {"F", "D", "Y", "M"};

// The position in kMethodCodes plus one is the form choice: "F" gives 1 and "M" gives 4, and any
// other code, including an empty one, gives 1.
int method_choice(const std::string& code) {
  for (int i = 0; i < 4; ++i)
    if (code == kMethodCodes[i]) return i + 1;
  return 1;
}

// A choice shown from the model: positions outside the list show the first option.
int within(double v, int count) { return v >= 1 && v <= count ? static_cast<int>(v) : 1; }

// The window bounds are shown as whole numbers, rounded down.
std::string window_text(float v) { return v == 0 ? std::string() : trimmed_number_text(std::floor(v)); }

float window_value(const std::string& text) { return static_cast<float>(text_value(text)); }

// The field numbers 1..21 follow the order of the adds below; store_fields and FS_KISO_1 read the
// values by these numbers, so the order must stay as it is.
FormFieldSpec basic_fields(const std::string& folder, const SlopeModel& m) {
  const std::string folder_line = " フォルダー <" + folder_label(folder) + ">";
  FormFieldSpec f;
  f.add_line("ファイル名", " &               & ", m.name, 6, 3, 25, 3);
  set_help(f, 1, " ファイル名は　半角８文字以内がベターです。", " ファイル名は必ず入れて下さい。", folder_line);
  f.add_line("コメント  ", " &                                 & ", m.comment, 6, 4, 25, 4);
  set_help(f, 2, " コメントを入れてください。", " ex)元地形　安定時（Fs=1.0）", folder_line);
  f.add_choice("計　算　式", " 簡便法 $ フィルダム法 $ ヤンブー法 $ M＆P法 $", method_choice(m.formula), 6, 5, 25, 5);
  set_help(f, 3, " 簡便法＝基準水面法 ", " Ｍ＆Ｐ法＝ﾓﾙｹﾞﾝﾝｼｭﾀｰﾝ ＆ ﾌﾟﾗｲｽ法 ", folder_line);
  // A case count of 0 shows as an empty field.
  f.add_line("すべり面数", "### ", m.cases == 0 ? "" : trimmed_number_text(m.cases), 6, 6, 25, 6);
  set_help(f, 4, "「すべり面数」とは同一の地盤内で計算可能な数で 10 以内",
           "ex) すべり面１（３点円弧）、すべり面２（円弧＋直線＋円弧）", " 　 　以上は「すべり面数＝２」");
  f.add_line("スライス間隔（m）", "###.# ", m.slice_interval.empty() ? "2" : m.slice_interval, 44, 6, 63, 6);
  set_help(f, 5, " スライス間隔のデフォルトは２ｍ。", "＊ すべり面長が長い地すべりは大きめの設定が望ましいです",
           " 　　例：L > 500m　==>　５ｍ");
  f.add_choice("地  層  数", " １層 $ ２層 $ ３層 $ ４層 $ ５層 $", within(m.layers, 5), 6, 7, 25, 7);
  set_help(f, 6, "「地層数」とは地盤定数の異なる地層で 5 以内（盛土除く）", "地層線（上面）は若い番号ほど下位に相当します。",
           "");
  const std::string water1 = "ダム湖斜面等で基準水面変化に伴う残留水圧を自動計算したり";
  const std::string water2 = "基準水面以下の浮力を考慮するとき。 必要のない時は 0 ";
  const std::string water3 = "上昇時は　HWL＝LWL　                     「簡便法」のみ";
  f.add_line("上位水面（HWL)", "#####.## ", m.hwl, 6, 8, 25, 8);
  set_help(f, 7, water1, water2, water3);
  f.add_line("下位水面（LWL）", "#####.## ", m.lwl, 44, 8, 63, 8);
  set_help(f, 8, water1, water2, water3);
  f.add_line("残留率（0～1）", "#####.## ", m.residual_ratio, 6, 9, 25, 9);
  set_help(f, 9, "残留率は　0.0　～　1.0　の範囲です。（多くは 0.3～0.5 ）",
           "ダム湖斜面等で基準水面の降下時に伴う残留間隙水圧を自動計算",
           "するとき。　 必要のない時は 0.0 　「簡便法/ﾌｨﾙﾀﾞﾑ法」のみ");
  f.add_line("残留条件設定(1)", "######## ", trimmed_number_text(m.residual_cond1), 44, 9, 63, 9);
  set_help(f, 10, "ダム湖斜面等で基準水面降下時に伴う残留間隙水圧を自動計算",
           "するときの地層（地表、盛土等）面の条件を設定します。",
           " ＊　0：盛土も含め最上面　、その他の番号：地層上面番号");
  // The stored text "0" or "1" is shown as choice 1 or 2 by adding one.
  f.add_choice("残留条件設定(2)", "①水位基準  $ ②すべり面 $", within(text_value(m.residual_cond2) + 1, 2), 6, 10, 25,
               10);
  set_help(f, 11, "ダム湖斜面等で基準水面降下時に伴う残留間隙水圧を自動計算", "するとき　　①地下水面と基準水面で計算",
           "　　　　 　 ②すべり面と基準水面で計算　　となります。");
  const std::string win1 = "座標デ－タ入力時に画像がでます。", win2 = "この画像の範囲を決めて下さい。",
                    win3 = " 左下端（Xmin,Ymin）、 右上端(Xmax,Ymax)";
  f.add_line("ｸﾞﾗﾌ Xmin", " ####.# ", window_text(m.xmin), 6, 11, 25, 11);
  set_help(f, 12, win1, win2, win3);
  f.add_line("ｸﾞﾗﾌ Xmax", " ####.# ", window_text(m.xmax), 44, 11, 63, 11);
  set_help(f, 13, win1, win2, win3);
  f.add_line("ｸﾞﾗﾌ Ymin", " ####.# ", window_text(m.ymin), 6, 12, 25, 12);
  set_help(f, 14, win1, win2, win3);
  f.add_line("ｸﾞﾗﾌ Ymax", " ####.# ", window_text(m.ymax), 44, 12, 63, 12);
  set_help(f, 15, win1, win2, win3);
  f.add_line("地震係数 K", " ##.## ", m.seismic_coef, 6, 13, 25, 13);
  set_help(f, 16, "水平震度（地震時の安全率を計算することが可能　例）Kh=0.14",
           "ただし地震時の計算は「簡便法」「フィルダム法」のみ有効", "　");
  // Any switch other than 1 or 2 shows as ②NO.
  f.add_choice("盛土設定", "①YES $ ②NO $", m.fill_switch == 1 || m.fill_switch == 2 ? m.fill_switch : 2, 6, 14, 25,
               14);
  set_help(f, 17, "盛土形状を簡単に自動入力することができます。", "なお、盛土（YES）と設定した場合、地盤定数は自動的に１層",
           "加されます。");
  f.add_choice("切土設定", "①YES $ ②NO $", m.cut_switch == 1 || m.cut_switch == 2 ? m.cut_switch : 2, 45, 14, 58, 14);
  set_help(f, 18, "切土形状を簡単に自動入力することができます。", "", "");
  // pore_model 0..2 is shown as choice 1..3.
  f.add_choice("間隙水圧(U)設定", "①U･d  $ ②U･l $ ③U･d･cosθ $", within(m.pore_model + 1, 3), 6, 15, 25, 15);
  set_help(f, 19, "ここに、U =(U1+U2)/2  (U1,U2..ｽﾗｲｽ上下流面のすべり面水頭）", "d = スライスの幅   l = スライスのすべり面長",
           "θ= すべり面勾配 　　　「簡便法」のみ有効");
  // An empty calculation range shows as ①.
  f.add_choice("計算範囲の設定", "①すべり面基準 $ ②地形線基準 $",
               m.calc_range.empty() ? 1 : within(text_value(m.calc_range), 2), 6, 16, 25, 16);
  set_help(f, 20, "計算範囲を設定します（ デフォルトは① ）", "①すべり範囲の起終点以内で計算します。",
           "②地形線とすべり線の交点を求めて計算します。");
  f.add_choice("単位系 設定", "①SI(9.8) $ ②SI(9.8067) $ ③SI(10) $ ④ tf $", unit_choice(), 6, 17, 25, 17);
  set_help(f, 21, "単位系を設定します（ 初期値 = ｵﾌﾟｼｮﾝ値 ）", "①SI(9.8)：SI単位 9.8倍系  ②SI(9.8067)：SI単位 9.80665倍系",
           "③SI(10) ：SI単位  10倍系  ④ tf：従来単位系");
  return f;
}

// The refusal of store_fields.
const char* const kResidualRefusal = " 残留条件設定(1)が正しく入力されていません";

// Stores the fields in field order; the window tests change only the maxima. Returns the
// message for residual condition (1) beyond 16 bits (not stored) or outside 0 to the number
// of layers, else "".
std::string store_fields(const FormFieldSpec& f, SlopeModel& m) {
  m.name = trim_blanks(f.values[1]);
  m.comment = f.values[2];
  // The choice is turned back into its letter code; for example choice 2 stores "D".
  m.formula = kMethodCodes[within(f.choices[3], 4) - 1];
  // Counts are checked as the 16-bit integers they are stored in; any other count becomes 1.
  m.cases = typed_int16_in(f.values[4], 1, kMaxCases).value_or(1);
  // A blank, non-numeric or non-positive interval is stored as "2".
  m.slice_interval = text_value(f.values[5]) <= 0 ? std::string("2") : f.values[5];
  m.layers = within(f.choices[6], kMaxLayers);
  m.hwl = f.values[7];
  m.lwl = f.values[8];
  m.residual_ratio = f.values[9];
  const std::optional<int> cond1 = typed_int16(f.values[10]);
  // An entry that is not a 16-bit integer leaves the old value; the refusal below still fires
  // because cond1 is empty.
  if (cond1) m.residual_cond1 = *cond1;
  // Choice 1 or 2 is stored as "0" or "1", the reverse of the display mapping.
  m.residual_cond2 = number_text(within(f.choices[11], 2) - 1);
  m.xmin = window_value(f.values[12]);
  m.xmax = window_value(f.values[13]);
  // Equal bounds are widened; for example xmin = xmax = 50 gives xmax = 150.
  if (m.xmax == m.xmin) m.xmax = m.xmin + 100;
  m.ymin = window_value(f.values[14]);
  m.ymax = window_value(f.values[15]);
  if (m.ymax == m.ymin) m.ymax = m.ymin + 100;
  m.seismic_coef = f.values[16];
  m.fill_switch = within(f.choices[17], 2);
  m.cut_switch = within(f.choices[18], 2);
  m.pore_model = within(f.choices[19], 3) - 1;
  // Unlike residual_cond2, the range is stored as the choice itself, "1" or "2".
  m.calc_range = number_text(within(f.choices[20], 2));
  // This check runs after all fields are stored, so m already holds the edits when the refusal is
  // returned; the layer count compared is the one just stored.
  if (!cond1 || m.residual_cond1 < 0 || m.residual_cond1 > m.layers) return kResidualRefusal;
  return "";
}

}  // namespace

// SI with selector 1..3 gives that choice, any other selector gives 1, and tf gives 4.
int unit_choice() {
  if (SiFlag == "Y" || SiFlag == "y") {
    double sel = text_value(SiFactorSel);
    return sel >= 1 && sel <= 3 ? static_cast<int>(sel) : 1;
  }
  return 4;
}

// Any choice outside 1..3, not only 4, selects tf; choice 2, for example, stores selector "2" and
// gravity 9.80665.
void apply_unit_choice(int choice) {
  if (choice >= 1 && choice <= 3) {
    static const float kGravity[] = {9.8f, 9.80665f, 10.0f};
    UnitSystemLabel = " SI単位系";
    SiFlag = "Y";
    SiFactorSel = std::to_string(choice);
    ForceUnit = "kN";
    GravityFactor = kGravity[choice - 1];
  } else {
    UnitSystemLabel = " tf単位系";
    SiFlag = "N";
    ForceUnit = "tf";
    GravityFactor = 1;
  }
}

void FS_KISO_1(const std::string& folder, SlopeModel& m, KeyName& key) {
  FormFieldSpec f = basic_fields(folder, m);
  for (;;) {
    page_form(f, "<1> KOV-Fs / " + m.name + " /" + UnitSystemLabel, key);
    // F2 returns before anything is stored, so m keeps its values.
    if (key == "F2") return;
    const std::string name = trim_blanks(f.values[1]);
    if (name.empty()) {
      page_message({" ファイル名を入力して下さい。<Hit Any Key!>"});
      continue;
    }
    if (std::string why = name_refusal(name); !why.empty()) {
      page_message({" " + why, "  < Hit Any Key! >"});
      continue;
    }
    // The slice interval is kept only when it is above 0 (else it becomes "2").
    std::vector<int> reals = {7, 8, 9, 12, 13, 14, 15, 16};
    // A non-positive interval is left out of the number check because store_fields replaces it
    // with "2" anyway.
    if (text_value(f.values[5]) > 0) reals.push_back(5);
    if (const std::string why = typed_reals_refusal(f, reals); !why.empty()) {
      page_message({why, "  < Hit Any Key! >"});
      continue;
    }
    if (const std::string why = store_fields(f, m); !why.empty()) {
      page_message({why, "  < Hit Any Key! >"});
      continue;
    }
    // The ratio is checked after storing, so a refused ratio is already in m when the form is
    // shown again.
    double ratio = text_value(m.residual_ratio);
    if (ratio > 1 || ratio < 0) {
      page_message({" 残留率（μ）が所定の範囲（0～1）を超えています", "  < Hit Any Key! >"});
      continue;
    }
    // The units change only after every check has passed.
    apply_unit_choice(f.choices[21]);
    return;
  }
}

}  // namespace kov
