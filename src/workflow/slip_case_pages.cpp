// The slip case page and the two segment pages of a case.
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/program_state.h"
#include "platform/window.h"
#include "screen/form_screen.h"
#include "screen/number_text.h"
#include "workflow/page_kit.h"
#include "workflow/pages.h"

namespace kov {

namespace {

// Any value other than 2, an unset 0 included, maps to 1.
int one_or_two(float v) { return v == 2 ? 2 : 1; }
// Out-of-range values map to 1; values inside the range are truncated, so 2.5 gives 2.
int one_to_three(float v) { return v >= 1 && v <= 3 ? static_cast<int>(v) : 1; }

float field_value(const std::string& text) { return static_cast<float>(text_value(text)); }

// The shape options of segment j of a case of `count` segments, with the codes of the positions.
struct ShapeOptions {
  std::string options;
  std::vector<int> codes;
};

// The first segment offers no rear arc and the last no front arc. With a count of 1, the
// first-segment list is used.
ShapeOptions shape_options(int j, int count) {
  if (j == 1) return {" 直 $ 前円 $ ３円 $", {shape::Straight, shape::FrontArc, shape::ThreePoint}};
  if (j == count) return {" 直 $ 後円 $ ３円 $", {shape::Straight, shape::RearArc, shape::ThreePoint}};
  return {" 直 $ 前円 $ 後円 $ ３円 $", {shape::Straight, shape::FrontArc, shape::RearArc, shape::ThreePoint}};
}

int shape_position(const ShapeOptions& o, int code) {
  auto it = std::find(o.codes.begin(), o.codes.end(), code);
  // A code that is not in the list shows as position 1, the straight shape.
  return it == o.codes.end() ? 1 : static_cast<int>(it - o.codes.begin()) + 1;
}

// Segment page of segments first..last of case i; uplift fields when `with_uplift`.
void segment_page(const std::string& folder, SlopeModel& m, int i, int first, int last, bool with_uplift,
                  UpliftSettings& uplift, const std::string& x_range, KeyName& key) {
  SlipCase& c = m.slip[i];
  const int count = static_cast<int>(c.segments.size());
  const std::string folder_line = " フォルダー <" + folder_label(folder) + ">                ";
  FormFieldSpec f;
  std::vector<ShapeOptions> options;
  // Segment rows run from row 4 down; the uplift fields sit two to four rows below the last one.
  // For segments 1..10 that is rows 4..13, with the uplift fields on rows 15..17.
  int row = 3;
  for (int j = first; j <= last; ++j) {
    row = 3 + (j - first + 1);
    // Segments are stored 0-based; j counts from 1.
    const SlipSegment& s = c.segments[j - 1];
    options.push_back(shape_options(j, count));
    // Field numbers run from 1 in the order fields are added, two per segment (shape, then
    // strength set). The read-back below computes them as 2(j - first) + 1.
    int k = f.add_choice("ＮＯ. " + number_text(j), options.back().options, shape_position(options.back(), s.shape), 4,
                         row, 16, row);
    set_help(f, k, "＜＜すべり面の形状＞＞ を選択して下さい。", "", folder_line);
    k = f.add_choice("======>", " ① $ ② $ ③ $", one_to_three(static_cast<float>(s.strength_set)), 50, row, 59, row);
    set_help(f, k, "＜＜強度番号＞＞　　　 を選択して下さい。", "強度番号はＣn，φnの内のｎ（1～3）です。", folder_line);
  }
  // 0 stands for a field that was not added.
  int start_field = 0, x_field = 0, strength_field = 0;
  if (with_uplift) {
    start_field = f.add_choice("跳ね上がりは", " ①滑り面から $ ②地表面から $", uplift.start == 2 ? 2 : 1, 4, row + 2,
                               27, row + 2);
    set_help(f, start_field, "跳ね上がりの出発点をどこにしますか？", "①「滑り面から」上へ「地表面まで」",
             "②「地表面から」下へ「滑り面まで」");
    x_field = f.add_line("跳ね上がり点 Ｘ座標", " #######.###", field_text(uplift.x), 4, row + 3, 27, row + 3);
    set_help(f, x_field, "跳ね上がりの出発点のＸ座標値を入力して下さい。", "(Ｙ座標点は計算で自動的に求めます)", x_range);
    strength_field = f.add_choice("跳ね上がり強度番号", " ① $ ② $ ③ $", one_to_three(static_cast<float>(uplift.strength)),
                                  4, row + 4, 27, row + 4);
    set_help(f, strength_field, "跳ね上がりの強度を選んで下さい", "強度番号はＣn，φnの内のｎ（1～3）です。", x_range);
  }
  const std::string title = " KOV-Fs / すべり面デ－タ入力( ｹｰｽ" + number_text(i) + ")" + UnitSystemLabel;
  for (;;) {
    page_form(f, title, key);
    if (key == "F1" || key == "F2") return;
    // Only the uplift X field is checked as a real number; a page without uplift fields has
    // nothing to check.
    if (const std::string why = with_uplift ? typed_reals_refusal(f, {x_field}) : ""; !why.empty()) {
      page_message({why, " <Hit Any Key> "});
      continue;
    }
    for (int j = first; j <= last; ++j) {
      const int k = 2 * (j - first) + 1;
      const ShapeOptions& o = options[j - first];
      // The position is clamped to the options of that segment before its code is picked.
      const int pos = std::clamp(f.choices[k], 1, static_cast<int>(o.codes.size()));
      c.segments[j - 1].shape = o.codes[pos - 1];
      c.segments[j - 1].strength_set = one_to_three(static_cast<float>(f.choices[k + 1]));
    }
    if (with_uplift) {
      uplift.start = f.choices[start_field] == 2 ? 2 : 1;
      uplift.x = field_value(f.values[x_field]);
      uplift.strength = one_to_three(static_cast<float>(f.choices[strength_field]));
    }
    return;
  }
}

}  // namespace

void FS_KISO_7(const std::string& folder, SlopeModel& m, int i, std::vector<SlipSegment>& spare, KeyName& key) {
  SlipCase& c = m.slip[i];
  const std::string folder_line = " フォルダー <" + folder_label(folder) + ">";
  FormFieldSpec f;
  // Field 1; it is read back below as the segment count.
  f.add_line("①すべり面の形状数は？", " #### ", field_text(static_cast<float>(c.segments.size())), 6, 3, 46, 3);
  set_help(f, 1, "すべり面に関するデータを入力して下さい。", "すべり面形状数は円弧、直線の組合せで１～２０です。",
           folder_line);
  f.add_choice("②跳ね上がり計算をしますか？", "(1)しない $ (2)する $", one_or_two(c.uplift_switch), 6, 4, 46, 4);
  set_help(f, 2, "「計算する」とした場合、次ページで初期点を設定します。",
           " 跳ね上がり角（θ）は水平からは「４５゜－φ／２」です。", " θは通過する各地層のφに依存します。");
  // A non-zero target Fs is what marks the back-calculation as on; position 1 is "する".
  f.add_choice("③Ｃφの逆算をしますか？", "(1)する $ (2)しない $", c.target_fs != 0 ? 1 : 2, 6, 6, 46, 6);
  set_help(f, 3, "Ｃφの逆算をする場合、土塊強度設定の", "Ｃn　φｎに依存しないで計算します。", folder_line);
  f.add_line("④逆算時の設定安全率 (Fs) は？", " ##.### ", field_text(c.target_fs), 6, 7, 46, 7);
  set_help(f, 4, "Ｃφの逆算をする場合、土塊強度設定の", "Ｃn　φｎに依存しないで計算します。 ",
           "但し「②Ｃφの逆算をしますか？」の”する”ときのみ");
  f.add_choice("⑤逆算はＣφどちらを基準にしますか？", "(1)Ｃ基準 $ (2)φ基準 $", one_or_two(c.basis), 6, 8, 46, 8);
  set_help(f, 5, "Ｃφの逆算をする場合、土塊強度設定の", "Ｃn　φｎに依存しないで計算します。 ",
           "但し「②Ｃφの逆算をしますか？」の”する”ときのみ");
  f.add_line("⑥Ｃもしくはφの逆算値は？", " ###.### ", field_text(c.fixed_value), 6, 9, 46, 9);
  set_help(f, 6, "Ｃφの逆算をする場合、土塊強度設定のＣn　φｎに依存しない",
           "で計算します。但し「②Ｃφの逆算をしますか？」の”する” ",
           "ときのみで、Ｃ（" + ForceUnit + "/m2）もしくはφ（゜）値です。");
  f.add_line("⑦計画安全率？", " ###.### ", field_text(c.pfs), 6, 11, 46, 11);
  set_help(f, 7, "計画安全率(PFs)　必要抑止力の計算で使います。", " ex) 応急仮設 1.05、 恒久 1.10～1.20", folder_line);
  f.add_line("⑧抑止力？", " ####.###", field_text(c.restraint_p), 6, 12, 46, 12);
  set_help(f, 8, "抑止力(Pr)　あらかじめ地中に入っている杭などの抵抗力", " を考慮したい時に用います（ｔｆ）", folder_line);
  f.add_line("⑨外力（Ｑ）？", " ####.###", field_text(c.external_q), 6, 13, 46, 13);
  set_help(f, 9, "外力(Q)　あらかじめ水平外圧（例えば横方向の水圧）", " を考慮したい時に用います（ｔｆ）", folder_line);
  f.add_line("⑩地震時抵抗力増加補正（α）？", " ####.###", field_text(c.alpha), 6, 14, 46, 14);
  set_help(f, 10, "地震時の強度割り増しを行いたいときの補正係数", " なければ、α＝０　とする。", folder_line);

  const std::string title = " KOV-Fs // すべりケース(" + number_text(i) + ") // " + UnitSystemLabel;
  for (;;) {
    page_form(f, title, key);
    if (key == "F1" || key == "F2") return;
    // The target Fs is taken only with the back-calculation on.
    std::vector<int> reals = {6, 7, 8, 9, 10};
    if (f.choices[3] != 2) reals.push_back(4);
    if (const std::string why = typed_reals_refusal(f, reals); !why.empty()) {
      page_message({why, " <Hit Any Key> "});
      continue;
    }
    // The count is checked as the integer it is stored in, so half a segment is no segment.
    const std::optional<int> count = typed_int16_in(f.values[1], 1, kMaxSegments);
    // Stored before the count check, so the uplift switch is kept even when the page is shown
    // again after a count error.
    c.uplift_switch = static_cast<float>(f.choices[2] == 2 ? 2 : 1);
    if (!count) {
      page_message({"すべり面の形状数は１～２０です", " <Hit Any Key> "});
      continue;
    }
    // Segments beyond a lowered count are kept aside and come back when it is raised.
    const std::size_t n = static_cast<std::size_t>(*count);
    std::vector<SlipSegment>& seg = c.segments;
    if (n < seg.size()) {
      // Removed segments go to the front of spare, ahead of older spares, and raising takes from
      // the front. For example, 5 segments lowered to 3 give spare [s4, s5]; lowered to 2, spare
      // [s3, s4, s5]; raised to 4, s3 and s4 return and spare is [s5].
      spare.insert(spare.begin(), seg.begin() + static_cast<long>(n), seg.end());
      seg.resize(n);
    } else {
      while (seg.size() < n && !spare.empty()) {
        seg.push_back(spare.front());
        spare.erase(spare.begin());
      }
      // Once spare is used up, the rest of the new count is filled with default segments.
      seg.resize(n);
    }
    // "しない" stores 0, which is how the case records that the back-calculation is off.
    if (f.choices[3] == 2) {
      c.target_fs = 0;
    } else {
      c.target_fs = field_value(f.values[4]);
      // Segment and uplift changes made above stay stored while the page is shown again.
      if (c.target_fs <= 0) {
        page_message({"逆算時の安全率は「0」より大きくなくてはなりません", " <Hit Any Key> "});
        continue;
      }
    }
    c.basis = static_cast<float>(f.choices[5] == 2 ? 2 : 1);
    c.fixed_value = field_value(f.values[6]);
    // The fixed C or φ value is checked only with the back-calculation on.
    if (c.target_fs != 0 && c.fixed_value < 0) {
      page_message({"逆算時のＣ＆φは「0」以上でなくてはなりません", " <Hit Any Key> "});
      continue;
    }
    c.pfs = field_value(f.values[7]);
    c.restraint_p = field_value(f.values[8]);
    c.external_q = field_value(f.values[9]);
    c.alpha = field_value(f.values[10]);
    return;
  }
}

void FS_KISO_8(const std::string& folder, SlopeModel& m, int i, UpliftSettings& uplift, const std::string& x_range,
               KeyName& key) {
  const int count = static_cast<int>(m.slip[i].segments.size());
  // The uplift fields go on page 1 only when the whole case fits on it; otherwise FS_KISO_82 shows
  // them on page 2.
  segment_page(folder, m, i, 1, std::min(count, 10), count <= 10 && uplift.uplift == 2, uplift, x_range, key);
}

void FS_KISO_82(const std::string& folder, SlopeModel& m, int i, UpliftSettings& uplift, const std::string& x_range,
                KeyName& key) {
  const int count = static_cast<int>(m.slip[i].segments.size());
  // Key and segments are left untouched, so the caller goes on with the key that ended page 1.
  if (count <= 10) return;
  segment_page(folder, m, i, 11, count, uplift.uplift == 2, uplift, x_range, key);
}

}  // namespace kov
