// The slope-stability menu.
#include "workflow/stability_menu.h"

#include <vector>

#include "engine/work_files.h"
#include "platform/files.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "screen/data_folder_menu.h"
#include "screen/entries.h"
#include "screen/file_utils.h"
#include "screen/folder_chooser.h"
#include "screen/framed_menu.h"
#include "workflow/drive_settings.h"
#include "workflow/entries.h"
#include "workflow/model_driver.h"

namespace kov {

namespace {

// Lets the user choose the working folder and stores it as line 2 of NDRIVE.OP, lines 9
// to 15 empty.
void choose_working_folder(std::vector<std::string>& lines, std::string& working) {
  // chosen starts at the current folder. listed is passed only because FOLDAR_IO needs it.
  std::string listed, chosen = working;
  FOLDAR_IO("安定計算　フォルダー選択", "", listed, chosen);
  working = chosen;
  std::vector<std::string> out(kDriveLines + 1);
  out[1] = DataFolder;
  out[2] = working;
  for (int i = 3; i <= kDriveLinesRead; ++i) out[i] = lines[i];
  // The caller's lines are updated too, so a later choice in the same session writes these values
  // again.
  lines[1] = DataFolder;
  lines[2] = working;
  // A failed write only shows a notice, and the new folder stays in force until the menu is left.
  if (!write_drive_settings(out)) show_notice("NDRIVE.OP を書き込めません。フォルダーの選択は保存されません。");
}

// A working folder that can be used: a permitted name of an existing folder.
bool usable_working_folder(const std::string& folder, std::string& why) {
  // An empty refusal means the name is accepted. Whether the folder exists is tested only after
  // the name passes.
  why = folder_line_refusal(folder);
  if (why.empty() && !folder_exists(folder)) why = "フォルダー " + folder + " がありません。";
  return why.empty();
}

// An empty slot hands run_entry an empty call. The lambda captures slot and folder by reference,
// so it is valid only during run_entry.
void run_mode(const std::function<void(const std::string&)>& slot, const std::string& folder,
              const std::string& what) {
  std::function<void()> call;
  if (slot) call = [&] { slot(folder); };
  run_entry(call, what);
}

}  // namespace

void delete_stability_work_files(const std::string& working_folder, const std::vector<std::string>& other_folders) {
  F_NEWFILE("", "GRAPH.$$$");
  // The three work files are taken from the working folder and the preview files are deleted by
  // the *.GR pattern. Entries that are folders are skipped.
  for (const char* f : {kWorkFile1, kWorkFile2, kWorkFile3}) F_NEWFILE(working_folder, f);
  for (const auto& e : list_folder(working_folder + "*.GR"))
    if (!e.is_folder) delete_file(working_folder + e.name);
  // Only the three work files are handled in the other folders; their .GR files are left.
  for (const std::string& folder : other_folders)
    for (const char* f : {kWorkFile1, kWorkFile2, kWorkFile3}) F_NEWFILE(folder, f);
}

void FS_MENU(int& choice) {
  // Seven entries for the seven labels: element 0 is the empty label, and the rows run 4 to 14 in
  // steps of 2.
  std::vector<int> columns(7, 18);
  int colour = 7;
  INP_MENU(6, choice, colour,
           {"", " <1> 個別ファイル 多 層 地 盤   　   安定計算 ", " <2> (1)のファイル利用 試行ダム水位  安定計算 ",
            " <3> (1)のファイル利用 試 行 円 弧 　安定計算 ", " <4> (1)のファイル利用 杭 適正位置   安定計算 ",
            " <5> 安定計算用のフォルダー　の 選択          ", " <6> 初期画面(KOV-Pro) へ 戻 る 　            "},
           columns, {0, 4, 6, 8, 10, 12, 14}, " ＫＯＶ－Ｆｓ for WIN  ver.1.3 //" + UnitSystemLabel);
}

void FS_SELECT(std::string& working_folder) {
  std::vector<std::string> lines;
  read_drive_settings(lines);
  DataFolder = lines[1];
  working_folder = lines[2];
  Window& w = win();
  std::string why;
  if (!usable_working_folder(working_folder, why)) {
    show_notice(std::vector<std::string>{why, "安定計算用のフォルダーを選択してください。"});
    choose_working_folder(lines, working_folder);
  }
  WorkflowEntries& e = workflow_entries();
  // Filled across every run of item 1, with no check for duplicates, and used only by the clean-up
  // on leaving.
  std::vector<std::string> other_folders;  // where the plain calculation saved and wrote its work files instead
  for (;;) {
    int choice = 0;
    FS_MENU(choice);
    w.color(7);
    w.cls();
    switch (choice) {
      case 1: {
        const std::vector<std::string> moved = FS_INPUT1(working_folder);
        other_folders.insert(other_folders.end(), moved.begin(), moved.end());
        break;
      }
      case 2:
        run_mode(e.dam_water_level, working_folder, "試行ダム水位安定計算");
        break;
      case 3:
        run_mode(e.trial_arc, working_folder, "試行円弧安定計算");
        break;
      case 4:
        run_mode(e.pile_position, working_folder, "杭適正位置安定計算");
        break;
      case 5:
        choose_working_folder(lines, working_folder);
        break;
      // Item 6 and any other value leave the menu. A KovError during the clean-up shows its
      // number, and the menu is left anyway.
      default:
        try {
          delete_stability_work_files(working_folder, other_folders);
        } catch (const KovError& err) {
          show_notice("作業ファイルを削除できません（エラー " + std::to_string(err.number) + "）。");
        }
        return;
    }
    w.color(7);
    w.cls();
  }
}

}  // namespace kov
