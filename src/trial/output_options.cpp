// The output options form.
#include "trial/output_options.h"

#include "platform/window.h"
#include "screen/form_screen.h"

namespace kov {

void FS_DE_IN2(const std::string&, const std::string& file, const std::string& title, const std::string& extension,
               OutputChoices& choices) {
  const OptionList options = "しない　$ する  $";
  FormFieldSpec fields;
  fields.add_choice("デ－タプリント", options, choices.data_print, 2, 4, 27, 4);
  fields.add_choice("画像プリント", options, choices.image_print, 2, 6, 27, 6);
  fields.add_choice("ファイルアウト", options, choices.file_out, 2, 8, 27, 8);
  const FKeyEndFlags ends = {0, -1, -1, 0, 0, 0, 0, 0, 0, 0};
  FKeyLabels labels(12);
  labels[1] = "前頁";
  labels[2] = "破棄";
  labels[11] = "次頁";
  Window& w = win();
  // The form is shown again only when F2 is pressed and the discard is not confirmed; the fields
  // keep their edits across rounds.
  for (;;) {
    std::string key;
    INP_SLM2(3, ends, 6, fields, title + " / " + file + " /", "　結果の出力をします。",
             "  ファイルアウトは安定計算フォルダーに(***." + extension + ")で", "　出力されます。", labels, key);
    if (key != "F2") break;
    w.cls();
    w.color(7);
    w.print("");
    w.print("");
    const std::string answer = w.input_line("   本当に破棄してもよいですか？ [ Y / N ] ==>");
    // Confirming returns before the copy below, so choices keep the values passed in.
    if (answer == "Y" || answer == "y") return;
  }
  // A choice the form never touched comes back as shown: 1.
  auto shown = [&](int k) { return fields.choices[k] < 1 || fields.choices[k] > 2 ? 1 : fields.choices[k]; };
  choices.data_print = shown(1);
  choices.image_print = shown(2);
  choices.file_out = shown(3);
}

}  // namespace kov
