// The fill and cut shape pages and the groundwater page.
#include <string>

#include "editors/point_grids.h"
#include "editors/preview_forms.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "screen/form_screen.h"
#include "screen/number_text.h"
#include "workflow/page_kit.h"
#include "workflow/pages.h"

namespace kov {

namespace {

// What differs between the fill page and the cut page.
struct ShapePage {
  std::string title;
  std::string help_toe, help_gradient, help_height, help_berm, help_steps;
  std::string help2, help3;
  // True on the cut page, where a step height of 0 is accepted. The fill page needs a positive
  // height.
  bool zero_height_allowed;
};

void shape_page(const ShapePage& p, SlopeModel& m, FillCutShape& shape, const PreviewFiles& previews,
                KeyName& key) {
  FormFieldSpec f;
  // values, labels and help1 run in parallel, so form field k+1 is written back into values[k].
  float* values[] = {&shape.toe_x, &shape.toe_y, &shape.gradient, &shape.step_height, &shape.berm_width,
                     &shape.steps};
  const char* labels[] = {"法尻座標  X", "法尻座標  Y", "法勾配 1： ", "１段の法高 ", "小 段 幅   ", "法面段数"};
  const std::string* help1[] = {&p.help_toe, &p.help_toe, &p.help_gradient, &p.help_height, &p.help_berm, &p.help_steps};
  for (int k = 0; k < 6; ++k) {
    const int row = 4 + 2 * k;
    // Only the step count (k == 5) uses a picture without decimals.
    int i = f.add_line(labels[k], k == 5 ? "####   " : "####.##", field_text(*values[k]), 44, row, 60, row);
    f.help[i] = {"", *help1[k], p.help2, p.help3, ""};
  }
  for (;;) {
    win().cls();  // no text of the page before stays beside the preview
    INP_SLM6(previews, model_window(m), f.count(), f, p.title, key);
    if (key == "F2") {
      if (ask_discard()) return;
      continue;
    }
    // Any field that is not a real number shows its reason and returns to the form before anything
    // is stored.
    if (const std::string why = typed_reals_refusal(f, {1, 2, 3, 4, 5, 6}); !why.empty()) {
      page_message({why, "  < Hit Any Key! >"});
      continue;
    }
    // The steps are a real too: the whole steps up to it are built.
    for (int k = 0; k < 6; ++k) *values[k] = static_cast<float>(text_value(f.values[k + 1]));
    // A shape that cannot be built is sent back to the form without a message.
    if (shape.gradient <= 0 || shape.berm_width < 0 || shape.steps <= 0) continue;
    // The values are already stored in shape, so a rejected shape stays in the model while the
    // form shows again. For example, height 0 is sent back on the fill page but passes on the cut
    // page.
    if (p.zero_height_allowed ? shape.step_height < 0 : shape.step_height <= 0) continue;
    return;
  }
}

}  // namespace

void FS_KISO_4(const std::string&, SlopeModel& m, PreviewFiles& previews, KeyName& key) {
  const ShapePage p{" KOV-Fs //  盛土座標デ－タ入力 // " + UnitSystemLabel,
                    "盛土末端 法尻座標 (X ，Y)",
                    "盛土法面勾配（ ex：１：1.5、１：1.8、１：2.0 ）",
                    "盛土の１段の盛土高さ（ ex：５ｍ、７ｍ、１０ｍ ）",
                    "小段幅（ex：1.0m、1.5m、2.0m）",
                    "盛土の段数",
                    "法尻座標 X の値は下位層初期Ｘより大きめにするようにし",
                    "て下さい。小さいとき計算に不具合が生じることがあります",
                    false};
  shape_page(p, m, m.fill, previews, key);
}

void FS_KISO_5(const std::string&, SlopeModel& m, PreviewFiles& previews, KeyName& key) {
  const ShapePage p{" KOV-Fs //  切土座標デ－タ入力 // " + UnitSystemLabel,
                    "切土末端 法尻座標 (X ，Y)",
                    "切土法面勾配（ ex：１：0.3、１：0.5、１：0.8、１：1.0 ）",
                    "切土の１段の切土高さ（ ex：５ｍ、７ｍ、１０ｍ ）",
                    "小段幅（ex：0.5m、1.0m、1.5m、2.0m）",
                    "切土の段数",
                    " 例えば　法尻 Y=100m  法高 =7m  法面段数 =2段 のとき",
                    " H = 100 + 7×2 = 114m が平担面となります。",
                    true};
  shape_page(p, m, m.cut, previews, key);
}

void FS_KISO_6(const std::string& folder, SlopeModel& m, PreviewFiles& previews, KeyName& key) {
  GridCells cells;
  load_point_rows(m.water, cells);
  for (;;) {
    // Cleared so a key left from the previous pass is not taken for this one.
    key.clear();
    win().cls();  // no text of the page before stays beside the preview
    INP_COLUM004(previews, 3, kMaxPoints, model_window(m), " KOV-Fs //  地下水デ－タ // " + UnitSystemLabel,
                 "デ－タは 600変化点まで。地下水がないときは不要です。", "あるときはＸ座標値はすべり面の範囲をカバーするように",
                 "して下さい。    <F5=層GET>・・・他の地層座標のコピー", cells, key);
    // Keys "Z1" to "Z9" copy that stratum's top line into the grid. A number outside 1..layers is
    // ignored, and either way the grid shows again.
    if (key.size() == 2 && key[0] == 'Z') {
      const int n = key[1] - '0';
      if (n >= 1 && n <= m.layers) copy_point_rows(m.stratum[n].top, cells);
      continue;
    }
    // F1 leaves without storing the grid or drawing the preview.
    if (key == "F1") return;
    if (key == "F2") {
      if (ask_discard()) return;
      continue;
    }
    // The water line is stored only on the remaining keys. Its preview is drawn as line
    // strata_count()+1, after the strata.
    store_point_rows(cells, m.water);
    write_line_preview(folder, "WATER.GR", m.strata_count() + 1, 3, "1", m.water.points(), m, previews);
    return;
  }
}

}  // namespace kov
