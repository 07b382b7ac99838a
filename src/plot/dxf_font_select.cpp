// DXF_FONTSELECT: the one-field form that chooses the font file of DXF texts.
#include "platform/window.h"
#include "plot/dxf_writer.h"
#include "screen/form_screen.h"

namespace kov {

void DXF_FONTSELECT(std::string& fontFile) {
  // A font file other than the two named ones preselects the third choice.
  int choice = fontFile == "MS Gothic.ttf" ? 1 : fontFile == "MS Mincho.ttf" ? 2 : 3;
  FormFieldSpec fields;
  fields.add_choice("ＤＸＦフォントの選定", " ゴチック $ 明朝 $ ベクター $", choice, 3, 4, 23, 4);
  fields.help[1] = {"", "ＤＸＦフォントの選定", " <MorvelWorks Only>", " NOW <" + fontFile + ">", ""};
  FKeyEndFlags ends(12, 0);
  ends[1] = ends[2] = -1;
  FKeyLabels labels(12);
  labels[11] = "確定";
  std::string key;
  win().cls();
  INP_SLM4(1, ends, 6, fields, " DXF Font ", labels, key);
  win().cls();
  // Any choice but 1 or 2 stores "TXT", so the answer from the form replaces the font file in
  // every case.
  switch (fields.choices[1]) {
    case 1: fontFile = "MS Gothic.ttf"; break;
    case 2: fontFile = "MS Mincho.ttf"; break;
    default: fontFile = "TXT"; break;
  }
}

}  // namespace kov
