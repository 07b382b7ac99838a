// The unit system and SI.OP.
#include "engine/units.h"

#include <vector>

#include "engine/record_io.h"
#include "platform/files.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "screen/data_folder_menu.h"
#include "screen/file_utils.h"
#include "screen/form_screen.h"
#include "screen/number_text.h"
#include "screen/string_helpers.h"

namespace kov {

namespace {

// This order is the order of the names in SI.OP's third line: write_si_op joins them in it, and
// SI_CHANGE reads parts 1 to 5 back into them.
std::string* standard_files[] = {&PileStandardFile, &AnchorStandardFile, &ConcreteStandardFile, &RebarStandardFile,
                                 &BearingStandardFile};

}  // namespace

int write_si_op(const std::string& flag, const std::string& selector) {
  std::string names;
  // Each name is followed by "/", so an empty name still keeps its place in the line.
  for (const std::string* f : standard_files) names += *f + "/";
  int ch = 0;
  try {
    if (!folder_exists(DataFolder)) make_folder(DataFolder);
    ch = free_file_number();
    open_file(DataFolder + "SI.OP", ch, FileMode::Output, WriteSafety::ReplaceByRename);
    for (const std::string& line : {flag, selector, names, std::string(), std::string(), std::string(),
                                    std::string(), std::string()})
      print_line(ch, line);
    close_file(ch);
  } catch (const KovError& e) {
    // ch stays 0 when free_file_number throws, so only a channel that was opened is abandoned; the
    // error's number is returned for the caller to report.
    if (ch > 0 && file_is_open(ch)) abandon_file(ch);
    return e.number;
  }
  return 0;
}

std::string design_standard_folder() { return current_folder() + "\\設計基準\\"; }

void SI_CHANGE2() {
  // Only "Y" or "y" selects SI; any other flag gives tonne-force.
  const bool si = SiFlag == "Y" || SiFlag == "y";
  if (si) {
    ForceUnit = "kN";
    double sel = text_value(SiFactorSel);
    // Selector 2 gives 9.80665 and 3 gives 10.0; any other value, 1 included, gives 9.8, so "3"
    // makes GravityFactor 10.
    GravityFactor = sel == 2 ? 9.80665f : sel == 3 ? 10.0f : 9.8f;
  } else {
    ForceUnit = "tf";
    GravityFactor = 1;
  }
  UnitSystemLabel = si ? " SI単位系" : " tf単位系";
}

void SI_CHANGE() {
  DataFolder = design_standard_folder();
  int16_t found = 0;
  F_KFILE(DataFolder, "", "SI", "OP", found);
  // Only a found value of 1 reads the file; anything else is treated as missing and SI.OP is
  // rewritten with the defaults.
  if (found == 1) {
    // A short or unreadable file keeps the defaults for what it lacks.
    std::vector<std::string> lines;
    int ch = 0;
    try {
      ch = free_file_number();
      open_file(DataFolder + "SI.OP", ch, FileMode::Input);
      while (lines.size() < 3 && !at_end_of_file(ch)) lines.push_back(read_line(ch));
      close_file(ch);
    } catch (const KovError&) {
      // A read error closes the channel and keeps the lines read so far, so a file holding only a
      // flag still sets SiFlag while the selector falls back to "1".
      if (ch > 0 && file_is_open(ch)) close_file(ch);
    }
    SiFlag = lines.size() > 0 ? lines[0] : "N";
    SiFactorSel = lines.size() > 1 ? lines[1] : "1";
    if (lines.size() > 2) {
      int16_t count = 0;
      std::vector<std::string> parts(6);
      MCOUNTER(lines[2], "/", count, parts);
      // Growing the list to at least six keeps parts[1..5] in range when the split yields fewer
      // parts; the names it lacks then stay empty rather than taking the default.
      parts.resize(std::max<std::size_t>(parts.size(), 6));
      for (int i = 0; i < 5; ++i) *standard_files[i] = parts[i + 1];
    } else {
      for (std::string* f : standard_files) *f = kDefaultStandardFile;
    }
  } else {
    SiFactorSel = "1";
    SiFlag = "N";
    for (std::string* f : standard_files) *f = kDefaultStandardFile;
    write_si_op(SiFlag, SiFactorSel);  // a folder that cannot be written keeps them in memory only
  }
  // Both paths end here, so the derived globals follow whatever flag and selector were loaded or
  // defaulted.
  SI_CHANGE2();
}

void SIDIM_INP(std::string& flag, std::string& selector, std::string& state) {
  const std::string saved_folder = DataFolder;
  Window& w = win();
  w.cls();
  FormFieldSpec form;
  // A flag of "Y" or "y" preselects choice 2 (SI); any other flag preselects choice 1.
  form.add_choice("①単位系", "tf／m 単位 $ ＳＩ単位 $", (flag == "Y" || flag == "y") ? 2 : 1, 3, 4, 37, 4);
  double sel = text_value(selector);
  // A selector outside 1..3 preselects nothing (choice 0).
  form.add_choice("②SI変換値", "9.80 $ 9.80665 $  10.0 $", (sel >= 1 && sel <= 3) ? static_cast<int>(sel) : 0, 3, 6,
                  37, 6);
  const FKeyEndFlags ends(10, 0);  // no function key leaves the form
  FKeyLabels labels(13);
  labels[11] = "元へ";
  state = "ON";
  std::string key;
  INP_SLM2(2, ends, 6, form, "  単位系の変更 // ", "①単位系を変更します",
           "②ＳＩ単位系の場合は１ｔｆを [*.*** kN] とします。", "  間隙水圧計算ではこれを基に地下水位(m)から換算します。",
           labels, key);
  // The key that ended the form goes back in state, and the choices are stored whichever key it
  // was.
  state = key;
  flag = form.choices[1] == 2 ? "Y" : "N";
  // The selector is stored as the choice number 1..3 in text, the form SI_CHANGE2 maps to 9.8,
  // 9.80665 and 10.
  selector = number_text(form.choices[2]);
  // write_si_op writes into DataFolder, so it is pointed at the design-standard folder before the
  // write and restored at the end.
  DataFolder = design_standard_folder();
  if (const int error = write_si_op(flag, selector))
    show_notice("SI.OP に書き込めません（" + record_io::reason_of(error) + "）。単位系は変更しません。設計基準フォルダ " +
                DataFolder + " を確かめてください。");
  SI_CHANGE();  // the units of the file, the old ones when it was not written
  // Later file operations go to the data folder again, not the design-standard folder.
  DataFolder = saved_folder;
}

}  // namespace kov
