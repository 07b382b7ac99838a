// The design-standards editor: the standards menu, and for each kind its menu, file
// choice, header form, value table, overwrite question and saving.
#include <cstdint>

#include "editors/grid_editors.h"
#include "engine/units.h"
#include "platform/files.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "screen/data_folder_menu.h"
#include "screen/file_choosers.h"
#include "screen/file_utils.h"
#include "screen/form_screen.h"
#include "screen/framed_menu.h"
#include "screen/name_check.h"
#include "screen/string_helpers.h"
#include "standards/data_folder_keeper.h"
#include "standards/design_standards.h"
#include "workflow/page_kit.h"

namespace kov {

namespace {

// Function-key labels shared by the header form and the value table; only three of the thirteen
// entries carry text.
const FKeyLabels kPageLabels = {"", "前頁", "破棄", "", "", "", "", "", "", "", "", "次頁", ""};

// Draws an n-item menu and leaves the picked number in choice. columns and rows get n + 1 entries
// so that item i uses index i and index 0 stays unused, matching the empty first label each caller
// passes.
void show_menu(int n, int& choice, const std::vector<std::string>& labels, int column, const std::string& title) {
  std::vector<int> columns(n + 1, column), rows(n + 1, 0);
  // Item i sits on screen row 2 + 2i: item 1 on row 4, item 6 on row 14.
  for (int i = 1; i <= n; ++i) rows[i] = 2 + 2 * i;
  int colour = 7;
  win().cls();
  INP_MENU(n, choice, colour, labels, columns, rows, title);
  win().cls();
}

// Tells why the header texts cannot be saved and returns true; false when they can.
bool refuse_header(const StandardTable& t) {
  // The checks run in this order, so only the first fault is reported. name_refusal is consulted
  // only once both names are non-blank. The caller reopens the header form after any refusal.
  if (trim_blanks(t.file_name).empty()) {
    page_message({"ファイル名が無いとデ－タは無効です。", "ファイル名を入力して下さい。", "<Hit AnyKey!!>"});
  } else if (trim_blanks(t.standard_name).empty()) {
    page_message({"基準名が無いとデ－タは無効です。", "基準名を入力して下さい。", "<Hit AnyKey!!>"});
  } else if (std::string why = name_refusal(trim_blanks(t.file_name)); !why.empty()) {
    page_message({why, "<Hit AnyKey!!>"});
  } else {
    return false;
  }
  return true;
}

// The label of the first row with a "/" in a value (read back, it would split the value), or "".
std::string cell_with_slash(const StandardKind& kind, const GridCells& cells) {
  // Column 1 holds the row labels written by standard_value_table, so only columns 2 and up are
  // scanned, row by row, and the first hit wins.
  for (int r = 1; r <= kind.table_rows(); ++r)
    for (int c = 2; c <= kind.table_columns(); ++c)
      if (cells(r, c).find('/') != std::string::npos) return trim_blanks(kind.screen_labels[r]);
  return {};
}

bool file_exists_in(const std::string& folder, const StandardKind& kind, const std::string& name) {
  int16_t found = 0;
  F_KFILE(folder, "", name, kind.extension, found);
  return found == 1;
}

// The question before a file is written over: true on Y/y, false on N/n.
bool ask_overwrite(const std::string& name) {
  Window& w = win();
  w.cls();
  w.color(6);
  w.print("");
  w.print("同名のファイル[" + name + "]が存在します。");
  w.print("上書きしても良いですか？  < Yes / No > ");
  // Any key other than Y, y, N or n is ignored, so the only way out is an answer.
  for (;;) {
    const std::string k = w.wait_key();
    if (k == "Y" || k == "y") return true;
    if (k == "N" || k == "n") return false;
  }
}

// Steps 3 to 7 of a kind driver: header form, value table, overwrite question and saving.
// Returns when the user goes back to the kind menu or the file was written.
void edit_and_save(const StandardKind& kind, StandardTable& t) {
  // Each pass reopens the header form with t as it stands. Values typed before a refusal, a No to
  // overwriting or a failed save are therefore kept.
  for (;;) {
    KeyName key;
    standard_header_form(kind, DataFolder, t.file_name, t.standard_name, t.comment, key);
    // F2 reaches here only after the form's discard question was confirmed. Both keys leave for
    // the kind menu without saving.
    if (key == "F1" || key == "F2") return;
    if (refuse_header(t)) continue;
    standard_value_table(kind, DataFolder, t.standard_name, t.cells, key);
    if (key == "F1") continue;
    if (key == "F2") return;
    const std::string name = trim_blanks(t.file_name);
    try {
      // A No loops back to the header form so another file name can be given.
      if (file_exists_in(DataFolder, kind, name) && !ask_overwrite(name)) continue;
      write_standard_file(kind, DataFolder, t);
      return;
    } catch (const KovError& e) {
      show_notice("基準値ファイル[" + name + "." + kind.extension + "]を保存できません（エラー " +
                  std::to_string(e.number) + "）。設計基準フォルダ " + DataFolder + " を確かめてください。");
    }
  }
}

}  // namespace

void KIJUN_ALL_MENU(int& choice) {
  MenuFrameColor = 4;
  show_menu(6, choice,
            {"", "  (1) 鋼 管 杭 許 容 応 力 度    　　   ", "  (2) アンカー 付 着 応 力 度           ",
             "  (3) コンクリート 許 容 応 力 度       ", "  (4) 鋼材のヤング係数と鉄筋許容応力度  ",
             "  (5) 地         耐         力          ", "  (6) 初  期  画  面  に  戻  る        "},
            18, " 基準値を修正／新規作成");
}

void KIJUN_ALL() {
  // keep is constructed before any kind driver assigns DataFolder and lives until this menu is
  // left.
  const DataFolderKeeper keep;
  for (;;) {
    int choice = 0;
    KIJUN_ALL_MENU(choice);
    // Choices 1 to 5 run a kind driver and come back here. Any other value, such as 6, leaves the
    // menu.
    switch (choice) {
      case 1:
        KIJUN_PILE();
        break;
      case 2:
        KIJUN_ANCHOR();
        break;
      case 3:
        KIJUN_CONC();
        break;
      case 4:
        KIJUN_TEKKIN();
        break;
      case 5:
        KIJUN_QA();
        break;
      default:
        return;
    }
  }
}

void KIJUN_PILE() { edit_standard_kind(standard_kind(StandardKindId::Pile)); }
void KIJUN_ANCHOR() { edit_standard_kind(standard_kind(StandardKindId::Anchor)); }
void KIJUN_CONC() { edit_standard_kind(standard_kind(StandardKindId::Concrete)); }
void KIJUN_TEKKIN() { edit_standard_kind(standard_kind(StandardKindId::Rebar)); }
void KIJUN_QA() { edit_standard_kind(standard_kind(StandardKindId::Bearing)); }

void edit_standard_kind(const StandardKind& kind) {
  DataFolder = design_standard_folder();
  StandardTable t;  // kept from one round of the kind menu to the next
  for (;;) {
    int choice = 0;
    standard_kind_menu(kind, choice);
    // Choice 3 leaves and choice 2 loads a file into t first. Any other choice goes straight to
    // editing t as it stands, so a new table made after a save starts from the saved values rather
    // than blank.
    if (choice == 3) return;
    if (choice == 2) {
      // The chooser starts from the last file name in t and writes the picked name back.
      std::string name = t.file_name;
      try {
        FSELECT(kind.chooser_title, DataFolder, kind.extension, name);
      } catch (const KovError& e) {
        show_notice("設計基準フォルダ " + DataFolder + " を読めません（エラー " + std::to_string(e.number) + "）。");
        continue;
      }
      if (trim_blanks(name).empty()) continue;
      // read_standard_file replaces t only when it returns no message, so after a failed read t
      // keeps its previous contents.
      if (std::string why = read_standard_file(kind, DataFolder, name, t); !why.empty()) {
        show_notice(why);
        continue;
      }
    }
    edit_and_save(kind, t);
  }
}

void standard_kind_menu(const StandardKind& kind, int& choice) {
  MenuFrameColor = 5;
  show_menu(3, choice,
            {"", "  (1) 新 規 に 作 成 す る         ", "  (2) 既 存 フ ァ イ ル を 修 正   ",
             "  (3) 初期画面(KOV-Pro) へ 戻 る   "},
            18, kind.menu_title);
}

void standard_header_form(const StandardKind& kind, const std::string&, std::string& file_name,
                          std::string& standard_name, std::string& comment, KeyName& key) {
  FormFieldSpec f;
  // Fields are numbered 1 to 3 in the order they are added; help and values use the same numbers.
  f.add_line(" ファイル名 ", " &            &", file_name, 6, 5, 26, 5);
  f.help[1] = {"", " ファイル名を入力して下さい", "", "", ""};
  f.add_line(" 基　準　名", " &                                       &", standard_name, 6, 7, 26, 7);
  f.help[2] = {"", " 基準名は例えば", "  　＊河川砂防技術基準（案）などです。", "", ""};
  f.add_line(" コ メ ン ト", " &                                       &", comment, 6, 9, 26, 9);
  f.help[3] = {"", " コメントには何か後でわかるようなことを・・例えば", "  「2005年4月　山田一郎　作成」　などです。", "",
               ""};
  // The title is built once from the standard name passed in, so a name typed in this form shows
  // only from the next call.
  const std::string title = kind.header_title + standard_name + "/";
  for (;;) {
    INP_SLM4(3, {0, -1, -1}, 7, f, title, kPageLabels, key);
    if (key == "F1") return;
    if (key == "F2") {
      if (ask_discard()) return;
      continue;
    }
    file_name = f.values[1];
    standard_name = f.values[2];
    comment = f.values[3];
    return;
  }
}

void standard_value_table(const StandardKind& kind, const std::string&, const std::string& standard_name,
                          GridCells& cells, KeyName& key) {
  // Column 1 is rewritten from screen_labels on every call, so it shows the kind's labels whatever
  // the cells held.
  for (int r = 1; r <= kind.table_rows(); ++r) cells(r, 1) = kind.screen_labels[r];
  GridSettings s;
  s.direction = kind.direction;
  s.left = kind.left;
  s.header_row = 3;
  s.first_column = 2;
  s.columns = kind.table_columns();
  s.rows = kind.table_rows();
  s.color_base = 7;
  s.end_flags = {0, -1, -1};
  const std::string title = kind.table_title + standard_name + "/";
  const std::vector<std::string>& h = kind.help;
  for (;;) {
    FKeyLabels labels = kPageLabels;
    s.page_rows = 10;
    // The number of help lines picks the grid. Anchor has three and uses INP_COLUM002; the other
    // kinds have four and use INP_COLUM005, which also takes h[3].
    if (h.size() == 3) {
      INP_COLUM002(s, title, h[0], h[1], h[2], kind.headers, kind.pictures, cells, labels, key);
    } else {
      INP_COLUM005(s, title, h[0], h[1], h[2], h[3], kind.headers, kind.pictures, cells, labels, key);
    }
    if (key == "F1") return;
    if (key == "F2") {
      if (ask_discard()) return;
      continue;
    }
    // A "/" in a value would split it into two values when the file is read back.
    if (std::string label = cell_with_slash(kind, cells); !label.empty()) {
      // After the notice the table reopens with the cells as typed, so the slash can be removed.
      show_notice("値に「/」は使えません（" + label + "）。");
      continue;
    }
    return;
  }
}

}  // namespace kov
