// The input screens of the trial dam water level.
#include "trial/dam_forms.h"

#include <optional>

#include "editors/grid_editors.h"
#include "editors/preview_forms.h"
#include "platform/window.h"
#include "screen/form_screen.h"
#include "screen/number_text.h"
#include "workflow/page_kit.h"

namespace kov {

namespace {

// A zero value shows as an empty cell, so a blank cell and an entered 0 look the same on the
// table.
std::string cell_text(float v) { return v == 0 ? std::string() : number_text(v); }

}  // namespace

void FS_DAM_IN1(const std::string&, const PreviewFiles& previews, const DamFormContext& ctx, DamSettings& s,
                KeyName& key) {
  FormFieldSpec f;
  int i = f.add_choice("計 算 式", "簡便 $ ﾌｨﾙﾀﾞﾑ $", s.method == "D" ? 2 : 1, 0, 0, 0, 0);
  f.help[i] = {"", " 計算式　を番号で選んで下さい", " 簡 便 式：簡便スライス法 　ﾌｨﾙﾀﾞﾑ式：フィルダム法",
               " 尚、ここでの設定以外はオリジナルデ－タ設定に依存します。", ""};
  // residual_ref is stored as 0 (water surface) or 1 (slip surface), while the choice is 1-based,
  // hence the +1.
  i = f.add_choice("残留基準面", "水面 $ すべり面 $", s.residual_ref + 1, 0, 0, 0, 0);
  f.help[i] = {"", "ダム湖斜面等で基準水面降下時に伴う残留間隙水圧を自動計算", "するとき　水　　面：地下水面と基準水面で計算",
               "　　　　  すべり面：すべり面と基準水面で計算　となります。", ""};
  i = f.add_line("残留基準面", "##### ", number_text(s.layer), 0, 0, 0, 0);
  f.help[i] = {"", "ダム湖斜面等で基準水面降下時に伴う残留間隙水圧を自動計算", "するときの地層（地表、盛土等）面の条件を設定します。",
               " ＊　0：盛土も含め最上面　、その他の番号：地層上面番号", ""};
  // A stored case outside 1..cases, such as one from a model that now has fewer cases, is offered
  // as case 1.
  const bool case_ok = s.slip_case >= 1 && s.slip_case <= ctx.cases;
  i = f.add_line("ｽﾍﾞﾘｹｰｽ番号", "##### ", case_ok ? number_text(s.slip_case) : std::string("1"), 0, 0, 0, 0);
  f.help[i] = {"", " ダム試行計算に用いるすべり面ケース番号を", " 入力して下さい。",
               " 基礎ファイルではすべり面ケースが(" + number_text(ctx.cases) + ")ｹｰｽ あります。", ""};
  // A count of 0 is shown as an empty field, so it must be typed in before the form is accepted.
  i = f.add_line("水位条件数", "##### ", s.count != 0 ? number_text(s.count) : std::string(), 0, 0, 0, 0);
  f.help[i] = {"", " ダム試行計算に用いる湛水の条件数を入れて下さい", " 湛水の条件数とは　例えば、(1)LWL (2)LWL→HWL (3)HWL→LWL",
               " のような場合　「3」となります。最大 16 まで", ""};
  const std::string title = std::string(" 多層地盤安定計算 // ") + " ダム湛水試行計算デ－タ入力" + " // ";
  for (;;) {
    INP_SLM6(previews, ctx.window, f.count(), f, title, key);
    if (key == "F2") {
      if (ask_discard()) return;
      continue;
    }
    // Field values and choices are 1-based in the order the fields were added: values[3] is the
    // layer, [4] the slip case and [5] the count. The ranges are 0..N strata, 1..cases, and
    // 1..kMaxDamConditions.
    const std::optional<int> layer = typed_int16_in(f.values[3], 0, ctx.strata);
    const std::optional<int> slip_case = typed_int16_in(f.values[4], 1, ctx.cases);
    const std::optional<int> count = typed_int16_in(f.values[5], 1, kMaxDamConditions);
    // A case or count that is not accepted re-shows the form. A layer that is not accepted first
    // shows the message below.
    if (!slip_case || !count) continue;
    if (!layer) {
      page_message({" 残留条件設定(1)が正しく入力されていません", "  < Hit Any Key! >"});
      continue;
    }
    // s changes only here, after all three numbers pass. A discard or a failed check leaves the
    // caller's settings as they were.
    s.method = f.choices[1] == 2 ? "D" : "F";
    s.residual_ref = f.choices[2] == 2 ? 1 : 0;
    s.layer = *layer;
    s.slip_case = *slip_case;
    s.count = *count;
    return;
  }
}

void FS_DAM_IN2(const std::string&, const std::string& model_name, DamSettings& s, KeyName& key) {
  // The row count is clamped to 1..kMaxDamConditions, so a count of 0 still gives one row.
  const int rows = std::clamp(s.count, 1, kMaxDamConditions);
  const std::vector<std::string> headers = {"", " コ メ ン ト", "HWL (m) ", "LWL (m) ", "残留率μ"};
  const std::vector<std::string> pictures = {"", " &                                  &", "#####.## ", "#####.## ",
                                             "  ##.### "};
  // Columns 1..4 are the comment, HWL, LWL and μ, with rows 1-based like s.conditions.
  GridCells cells(rows, 4);
  for (int r = 1; r <= rows; ++r) {
    const WaterCondition& c = s.conditions[r];
    cells(r, 1) = c.comment;
    cells(r, 2) = cell_text(c.hwl);
    cells(r, 3) = cell_text(c.lwl);
    cells(r, 4) = cell_text(c.mu);
  }
  Window& w = win();
  for (;;) {
    GridSettings g;
    g.direction = 0;
    g.left = 5;
    g.header_row = 3;
    g.first_column = 1;
    g.columns = 4;
    g.page_rows = 10;
    g.rows = rows;
    g.end_flags = {0, -1, -1};
    FKeyLabels labels = page_key_labels();
    w.cls();
    INP_COLUM002(g, "湛水条件入力 //" + model_name + "// ", "LWL(m)：低水位   HWL(m)：高水位  ",
                 "残留率μ：HWLからLWLに低下するときの地下水残存率 (0～1.0)", "上昇時は　LWL = HWL としμ=0%　とすること。",
                 headers, pictures, cells, labels, key);
    // Y or y discards the edits and returns with the conditions unchanged. Any other answer
    // re-opens the table with the edited cells kept.
    if (key == "F2") {
      w.cls();
      w.print("");
      w.print("");
      const std::string answer = w.input_line("   本当に破棄してもよいですか？ [ Y / N ] ==>");
      if (answer == "Y" || answer == "y") return;
      continue;
    }
    // Any key other than F2 takes every shown row back into s. Conditions beyond the row count
    // keep their old values.
    for (int r = 1; r <= rows; ++r) {
      WaterCondition& c = s.conditions[r];
      c.comment = cells(r, 1);
      c.hwl = static_cast<float>(text_value(cells(r, 2)));
      c.lwl = static_cast<float>(text_value(cells(r, 3)));
      c.mu = static_cast<float>(text_value(cells(r, 4)));
    }
    return;
  }
}

}  // namespace kov
