// The screen-area option form.
#include "screen/screen_area_form.h"

#include "platform/program_state.h"
#include "platform/window.h"
#include "platform/errors.h"
#include "screen/cover.h"
#include "screen/data_folder_menu.h"
#include "screen/form_screen.h"

namespace kov {

void FOCOVERSIZE() {
  Window& w = win();
  w.cls();
  // Without COVER.FNT the small area (1) is assumed. The layout is applied at once only when that
  // area differs from the current CoverArea.
  int loaded = cover_file_exists() ? read_cover_area() : 1;
  if (loaded != CoverArea) apply_cover_area(loaded);

  FormFieldSpec form;
  form.add_choice("フォントカバー領域", "小領域　$ 大領域  $", CoverArea, 3, 4, 27, 4);
  const FKeyEndFlags ends = {0, -1, -1, 0, 0, 0, 0, 0, 0, 0};
  const FKeyLabels labels = {"", "前頁", "破棄", "", "", "", "", "", "", "", "", "次頁"};
  std::string key;
  for (;;) {
    w.cls();
    INP_SLM2(1, ends, 6, form, " フォントカバー領域の切り替え", " 1024×768 のスクリーンで 大きいフォントを使用すると",
             " メニューなどの画面が枠からはみ出ます。", " 大きい場合　領域を”大領域”にして下さい。", labels, key);
    // F2 leaves only when the discard is confirmed, returning without writing or applying; any
    // other key that ends the form goes on to save.
    if (key != "F2") break;
    if (ask_discard()) return;
  }
  try {
    write_cover_area(form.choices[1]);
  } catch (const KovError& e) {
    show_notice("COVER.FNT に書き込めません（エラー " + std::to_string(e.number) +
                "）。この設定は次の起動まで残りません。");
  }
  w.cls();
  apply_cover_area(form.choices[1]);
}

}  // namespace kov
