// The conditions form of the groundwater analysis.
#include "groundwater/groundwater_screens.h"

#include <array>
#include <vector>

#include "platform/window.h"
#include "screen/data_folder_menu.h"
#include "screen/folder_chooser.h"
#include "screen/form_screen.h"
#include "screen/name_check.h"
#include "screen/number_text.h"
#include "screen/string_helpers.h"

namespace kov {

namespace {

// Why the form's entries cannot be kept, or "".
std::string refusal(const FormFieldSpec& f) {
  // Shows the conditions form of the groundwater analysis and stores what is kept into the
  // caller's header texts and option integers. WAT_SELECT first sets a blank multiplier and zero
  // options to 1, builds five text lines and four choices, then repeats the form until F1, a
  // confirmed discard, or entries that refusal accepts. Only an accepted ending copies header
  // texts 1..5 and the four choices back; the defaults set at the start stay even when the form is
  // left with F1 or F2.
  const std::string name = trim_blanks(f.values[1]);
  if (name.empty()) return "ファイル名を入力して下さい";
  if (std::string r = name_refusal(name); !r.empty()) return r;
  // A text that gives no 16-bit integer becomes -1 and is refused like any count outside the
  // solver's range.
  if (std::string r = point_count_refusal(typed_int16(f.values[2]).value_or(-1)); !r.empty()) return r;
  // A multiplier of 0 or less becomes "1".
  std::vector<int> reals = {3, 4};
  // The multiplier joins the number check only when its value is above 0.
  if (text_value(f.values[5]) > 0) reals.push_back(5);
  return typed_reals_refusal(f, reals);
}

}  // namespace

void WAT_SELECT(const std::string& folder, std::vector<std::string>& header, int& aquifer, int& head,
                int& permeability, int& collection, KeyName& key) {
  // Applied before the form shows, so they remain even if nothing else is stored.
  if (trim_blanks(header[5]).empty()) header[5] = "1";
  for (int* option : {&aquifer, &head, &permeability, &collection})
    if (*option == 0) *option = 1;
  std::string folder_name;
  F_DRVGET(folder, folder_name);
  const std::string model = "(断面１次元定常モデル)";
  const std::string in_folder = "　フォルダー <" + folder_name + ">";

  FormFieldSpec f;
  auto line = [&](int row, const std::string& label, const std::string& picture, const std::string& value,
                  std::array<std::string, 3> help) {
    int i = f.add_line(label, picture, value, 3, row, 27, row);
    // Five help texts, the first and last empty.
    f.help[i] = {"", help[0], help[1], help[2], ""};
  };
  auto choice = [&](int row, const std::string& label, const OptionList& options, int value,
                    std::array<std::string, 3> help) {
    int i = f.add_choice(label, options, value, 3, row, 27, row);
    f.help[i] = {"", help[0], help[1], help[2], ""};
  };
  line(3, "ファイル名", " &            &", header[1], {model, "　ファイルネームを入力して下さい", in_folder});
  line(5, "Ｘ分割数 ", "     ###       ", header[2], {model, "　Ｘ方向の座標数", "　"});
  line(6, "初期浸透量(m3/day) ", "     ###.##    ", header[3], {model, "　山側から流入する浸透流量", "　"});
  line(7, "降水量 (mm/day)", "     ###.##    ", header[4],
       {model, "　定常計算での降水量は蒸発散 なども考慮して入力のこと", "  "});
  line(8, "鉛直透水係数割掛け", "     ###.##    ", header[5],
       {model, "　水平方向の透水係数に対しての割掛け率（ﾃﾞﾌｫﾙﾄ「1.0」） ", "  「0」以下は受け付けません "});
  choice(10, "地下水型", "①不圧 $ ②被圧 $", aquifer,
         {model + "　地下水型", "　帯水層の考え方（ 不圧型か？ 被圧型か？ ）", in_folder});
  choice(12, "山側水位ヘッド", "①水位フリー $ ②水位固定 $", head,
         {model + "　山側の水位", "　①フリー ==> 地下水の涵養に依存した水面となる",
          "　②固定 ====> 固定となる山側地下水涵養を逆算する"});
  choice(14, "透水係数", "①逆算しない $ ②逆算する $", permeability,
         {model + "　透水係数逆算", "　①しない　==> 与えられた透水係数によって水面形を計算",
          "　②する  　==> 水面形から透水係数を逆算する"});
  choice(16, "集水計算", "①固定 $ ②フリー(収束) $", collection,
         {model + "　集水計算", "　集水ﾎﾞｰﾘﾝｸﾞなどの集水量を地下水面形に依存しないで計算 ",
          "  集水位置と水面形の関係から定常化するまで計算"});

  const FKeyLabels labels = {"", "前頁", "破棄", "", "", "", "", "", "", "", "", "次頁", ""};
  for (;;) {
    win().cls();
    INP_SLM3(f.count(), {0, -1, -1}, 6, f, " KOV-Fs // 地下水解析(1) // ", labels, key);
    if (key == "F1") return;
    // A declined discard shows the form again with the entries kept.
    if (key == "F2") {
      if (ask_discard()) return;
      continue;
    }
    // A refused entry shows its message and the form again.
    if (std::string r = refusal(f); !r.empty()) {
      show_notice(r);
      continue;
    }
    break;
  }
  header[1] = trim_blanks(f.values[1]);
  // Texts 2..5 are stored as typed; only the name is trimmed.
  for (int i = 2; i <= 5; ++i) header[i] = f.values[i];
  // A multiplier of 0 or less that passed refusal unchecked is stored as "1".
  if (text_value(header[5]) <= 0) header[5] = "1";
  aquifer = f.choices[6];
  head = f.choices[7];
  permeability = f.choices[8];
  collection = f.choices[9];
}

}  // namespace kov
