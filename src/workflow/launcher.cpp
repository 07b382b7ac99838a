// The program start and the launcher.
#include "workflow/launcher.h"

#include <vector>

#include "engine/units.h"
#include "platform/files.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "plot/plot_state.h"
#include "plot/print_procedures.h"
#include "screen/cover.h"
#include "screen/data_folder_menu.h"
#include "screen/entries.h"
#include "screen/folder_chooser.h"
#include "screen/framed_menu.h"
#include "screen/screen_area_form.h"
#include "screen/text_viewer.h"
#include "workflow/drive_settings.h"
#include "workflow/stability_menu.h"

namespace kov {

namespace {

// Draws a framed menu of n items at column 18 in colour 7 and returns the pick in choice; items
// and rows are read from index 1, so each vector carries a blank entry 0 and has n + 1 entries.
void show_menu(int n, int& choice, const std::vector<std::string>& items, const std::vector<int>& rows,
               const std::string& title) {
  std::vector<int> columns(n + 1, 18);
  int colour = 7;
  INP_MENU(n, choice, colour, items, columns, rows, title);
}

// True when the program folder holds a sub-folder that can be a data folder.
bool has_data_folder_candidate() {
  // An entry qualifies only when it counts as a folder, is not one of the program's own folders
  // and its name draws no refusal text.
  for (const auto& e : list_folder("*.*")) {
    if (counts_as_folder(e) && !is_program_own_folder(e.name) && folder_name_refusal(e.name).empty()) return true;
  }
  return false;
}

// First start: a data folder is chosen (made first when the program folder has none) and
// NDRIVE.OP is written with it on all 15 lines. False when the user gave none.
bool choose_first_data_folder(std::string& data_folder) {
  // The loop repeats until some folder qualifies; each pass asks the user to make one, and an
  // empty name from that step ends the first start with false.
  while (!has_data_folder_candidate()) {
    show_notice("データフォルダーがありません。最初にフォルダーを作成してください。");
    std::string made;
    ADDFO(made);
    if (made.empty()) return false;
  }
  std::string listed, chosen;
  FOLDAR_IO("KOV フォルダー選択", "", listed, chosen);
  // Every entry gets the chosen folder, index 0 included; the launcher later reads the data folder
  // from index 1.
  std::vector<std::string> lines(kDriveLines + 1, chosen);
  // A failed write is only told: the chosen folder is still used for this run, and the next start
  // will ask again.
  if (!write_drive_settings(lines)) show_notice("NDRIVE.OP を書き込めません。フォルダーの設定は保存されません。");
  data_folder = chosen;
  return true;
}

void show_document(const std::string& program_folder, const std::string& file) {
  VIEW00(program_folder, file);
}

void guidance(const std::string& program_folder) {
  int choice = 0;
  GUIDE_MENU(choice);
  Window& w = win();
  w.cls();
  // Item 3 has no case of its own and falls to the default, as does 9.
  switch (choice) {
    case 1:
      show_document(program_folder, "Manual.DOC");
      break;
    case 2: {
      int terms = 0;
      GUIDE_MENU2(terms);
      w.cls();
      // Only item 1 of the second menu shows the terms document; item 2 returns straight to the
      // launcher.
      if (terms == 1) show_document(program_folder, "Patent.DOC");
      break;
    }
    case 4:
      show_document(program_folder, "Adress.DOC");
      break;
    case 5:
      data_folder_action();
      break;
    case 6: {
      std::string state;
      // The state text from the unit-system step is not used here.
      SIDIM_INP(SiFlag, SiFactorSel, state);
      break;
    }
    case 7:
      run_entry(entries().design_standards, "設計基準の作成");
      break;
    case 8:
      FOCOVERSIZE();
      break;
    default:  // 3 (unit-price files) and 9: back to the launcher menu
      break;
  }
}

}  // namespace

void program_start() {
  Window& w = win();
  FOCOVERINITIAL();
  w.cls();
  w.color(6);
  // The title is set before the launcher because every menu heading is built from it.
  ProgramTitle = "ＫＯＶ－Fs Ⅱ";
  SI_CHANGE();
  GraphTextBase = 50;
  ScreenBaselineSel = 0;
  w.cls();
  MAIN_SELECT(DataFolder);
}

void MAIN_SELECT(std::string& data_folder) {
  std::vector<std::string> lines;
  // An NDRIVE.OP that can be read supplies the data folder; the first-start chooser runs only when
  // it cannot be read, and giving no folder there returns without showing the menu.
  if (read_drive_settings(lines)) {
    data_folder = lines[1];
  } else if (!choose_first_data_folder(data_folder)) {
    return;
  }
  // Document files for the guidance menu are looked up in the program folder, which is taken once
  // as the current folder plus a trailing backslash.
  const std::string program_folder = current_folder() + "\\";
  Window& w = win();
  w.color(7);
  w.cls();  // the menu is drawn on a clean screen, not beside the first start's chooser
  for (;;) {
    int choice = 0;
    MAIN_MENUFS(choice);
    // Choice 3 ends the launcher, 1 runs the stability calculation, and any other value goes to
    // the guidance menu.
    if (choice == 3) return;
    w.cls();
    if (choice == 1) {
      std::string working;
      FS_SELECT(working);
    } else {
      guidance(program_folder);
    }
    // Colour and screen are reset after every action, so each menu is redrawn the same way
    // whatever the action left behind.
    w.color(7);
    w.cls();
  }
}

void MAIN_MENUFS(int& choice) {
  // MenuFrameColor is a shared setting, so each menu sets its own frame colour (11 here, 7 for
  // guidance) before drawing.
  MenuFrameColor = 11;
  show_menu(3, choice,
            {"", "  (1) 安    定    計    算 (KOV-Fs)     ", "  (2) ガイダンス ＆　オプション変更     ",
             "  (3) 終                         了     "},
            {0, 4, 6, 8}, " " + ProgramTitle + " for WIN  ver.1.3");
}

void GUIDE_MENU(int& choice) {
  MenuFrameColor = 7;
  show_menu(9, choice,
            {"", "  (1) プログラムの使用法  解  説      ", "  (2) プログラムの使用許諾条件        ",
             "  (3) 単価ファイルのインストール      ", "  (4) 連  絡  先                      ",
             "  (5) ドライブオプション（追加・削除）", "  (6) ＳＩ単位系 の 変 更             ",
             "  (7) 設 計 基 準  の 作 成           ", "  (8) 背景の大きさ変更                ",
             "  (9) 初期画面(KOV-Pro) へ 戻 る      "},
            {0, 4, 5, 6, 8, 10, 12, 13, 15, 17}, " " + ProgramTitle + "の  ガイダンス");
}

void GUIDE_MENU2(int& choice) {
  MenuFrameColor = 7;
  show_menu(2, choice,
            {"", "  (1) プログラムの使用許諾条件_解説   ", std::string("  (2) ") + "初期画面(KOV-Pro) へ 戻 る      "},
            {0, 4, 6}, " " + ProgramTitle + "のプログラムの使用許諾条件");
}

void MAIN_MENU(int& choice) {
  MenuFrameColor = 11;
  show_menu(8, choice,
            {"", "  (1) 安    定    計    算 (KOV-Fs)     ", "  (2) 抑  止  杭  の  設  計          ",
             "  (3) ア ン カ ー の 設 計           ", "  (4) 擁    壁    の    設    計      ",
             "  (5) 集  水  井  の  設  計          ", "  (6) 数  量  計  算                  ",
             "  (7) ガイダンス ＆　オプション変更     ", "  (8) 終                         了     "},
            {0, 4, 6, 8, 10, 12, 14, 16, 18}, " " + ProgramTitle + " for WIN  ver.1.3");
}

}  // namespace kov
