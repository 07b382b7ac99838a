// The input form of the pile position mode.
#include "pile/pile_form.h"

#include <optional>

#include "editors/preview_forms.h"
#include "pile/pile_calc.h"
#include "platform/window.h"
#include "screen/form_screen.h"
#include "screen/number_text.h"
#include "workflow/page_kit.h"

namespace kov {

void FS_PILE_IN(const PileFormView& view, std::string& method, int& slip_case, int& uplift_strength, KeyName& key) {
  FormFieldSpec f;
  f.add_choice("計 算 式", "簡便 $ ﾌｨﾙﾀﾞﾑ $", method == "D" ? 2 : 1, 0, 0, 0, 0);
  f.add_choice("跳上強度番号", "① $ ② $ ③ $", uplift_strength >= 1 && uplift_strength <= 3 ? uplift_strength : 1, 0,
               0, 0, 0);
  const bool case_ok = slip_case >= 1 && slip_case <= view.cases;
  f.add_line("ｽﾍﾞﾘｹｰｽ番号", "##### ", case_ok ? number_text(slip_case) : "1", 0, 0, 0, 0);
  f.add_line("必要抑止力", " &            &", RequiredForceText, 0, 0, 0, 0);
  set_help(f, 1, " 計算式　を番号で選んで下さい", " 簡 便 式：簡便スライス法 　ﾌｨﾙﾀﾞﾑ式：フィルダム法",
           " 尚、ここでの設定以外はオリジナルデ－タ設定に依存します。");
  set_help(f, 2, "跳ね上がりの強度を選んで下さい", "強度番号はＣn，φnの内のｎ（1～3）です。", "");
  set_help(f, 3, "", " 入力して下さい。",
           " 基礎ファイルではすべり面ケースが(" + number_text(view.cases) + ")ｹｰｽ あります。");
  set_help(f, 4, "杭の必要抑止力を変更する必要があれば入れてください", "　何も入れていなければ、安定解析のなかで計算された",
           "　必要抑止力で計算されます。");
  const std::string title = std::string(" 多層地盤安定計算 // ") + " 杭適正位置計算デ－タ入力" + " // ";

  Window& w = win();
  for (;;) {
    w.cls();
    INP_SLM6(view.previews, view.window, 4, f, title, key);
    w.cls();
    if (key == "F2") {
      if (ask_discard()) return;
      continue;
    }
    // Any text is taken as the required force, but not a value beyond a single.
    if (const std::string why = typed_reals_refusal(f, {4}); !why.empty()) {
      page_message({why, "  < Hit Any Key! >"});
      continue;
    }
    // The case number is checked as the 16-bit integer it is stored in.
    const std::optional<int> number = typed_int16_in(f.values[3], 1, view.cases);
    if (!number) continue;
    method = f.choices[1] == 2 ? "D" : "F";
    uplift_strength = f.choices[2];
    slip_case = *number;
    RequiredForceText = f.values[4];
    return;
  }
}

}  // namespace kov
