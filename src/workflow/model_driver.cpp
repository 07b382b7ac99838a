// The plain slope-stability calculation of one model at a time.
#include "workflow/model_driver.h"

#include "engine/calc_run.h"
#include "engine/model_file.h"
#include "engine/unit_scope.h"
#include "engine/work_files.h"
#include "platform/files.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "plot/plot.h"
#include "screen/data_folder_menu.h"
#include "screen/file_choosers.h"
#include "screen/file_utils.h"
#include "screen/folder_chooser.h"
#include "screen/framed_menu.h"
#include "screen/string_helpers.h"
#include "workflow/entries.h"
#include "workflow/page_kit.h"

namespace kov {

namespace {

void show_problem(const std::string& message) { page_message({" " + message, "  < Hit Any Key! >"}); }

// Every preview file of the working folder.
void delete_previews(const std::string& folder) {
  try {
    for (const auto& e : list_folder(folder + "*.GR"))
      if (!e.is_folder) delete_file(folder + e.name);
  } catch (const KovError& e) {
    show_problem("プレビューファイルを削除できません（エラー " + std::to_string(e.number) + "）。");
  }
}

// The steps before every display of the model menu.
void start_menu_cycle(ModelVisit& v) {
  v.pages = PageSession{};
  v.batch_names.clear();
  delete_previews(v.folder);
  PP_CHANGEXY(0);
  reset_model_for_menu(v.model);
}

enum class SaveOutcome { Saved, Retry, BackToPages, Dropped };

// What can mend a failed save: the pages (the model itself cannot be written), a retry (a
// full disk, a passing fault), another folder (this one is gone, read-only or unusable), or
// a retry or another folder where the folder can be written and the file cannot (the user
// may mend the file).
enum class Mend { Pages, Retry, OtherFolder, FileOrOtherFolder };

Mend mend_of(const ModelFileResult& r, const std::string& failed_file) {
  switch (r.file_error) {
    case 0:
      return Mend::Pages;
    case file_error::AccessDenied:
      return file_refuses_writes(failed_file) ? Mend::FileOrOtherFolder : Mend::OtherFolder;
    case file_error::Missing:
    case file_error::BadName:
      return Mend::OtherFolder;
    default:
      return Mend::Retry;
  }
}

// True when the folder chooser has a folder to offer besides `failed`, as it lists them.
bool other_folder_to_offer(const std::string& failed) {
  std::string failed_name;
  F_DRVGET(failed, failed_name);
  try {
    for (const auto& e : list_folder(current_folder() + "\\*.*")) {
      const std::string name = trim_blanks(e.name);
      if (!counts_as_folder(e) || is_program_own_folder(name) || !folder_name_refusal(e.name).empty()) continue;
      if (upper_ascii(name) != upper_ascii(trim_blanks(failed_name))) return true;
    }
  } catch (const KovError&) {
  }
  return false;
}

// Lets the user choose another data folder to save into (`folder` becomes it); false when
// there is none, or the user would not replace the model file of the same name there.
bool choose_other_folder(std::string& folder, const std::string& model_name) {
  if (!other_folder_to_offer(folder)) {
    show_problem("保存できる別のフォルダーがありません。");
    return false;
  }
  std::string failed_name, listed, chosen;
  F_DRVGET(folder, failed_name);
  FOLDAR_IO("保存先　フォルダー選択", "", listed, chosen, {failed_name});
  if (path_exists(chosen + model_name + ".SF")) {
    Window& w = win();
    w.cls();
    w.color(6);
    w.print("");
    w.print(" フォルダー " + folder_label(chosen) + " には " + model_name + ".SF があります。置き換えますか？");
    w.print("");
    w.print(" < Yes / No > ");
    std::string k = w.wait_key();
    while (k != "Y" && k != "y" && k != "N" && k != "n") k = w.wait_key();
    w.color(7);
    if (k == "N" || k == "n") return false;
  }
  folder = chosen;
  return true;
}

// Tells why the model could not be saved and asks what to do: save again where that can
// mend it, or into another folder (Retry with `folder` changed) where this one cannot be
// written or the file stays refused; go back to the pages; or go back to the menu (after the
// discard question while nothing is saved). The model stays in memory until dropped.
// `own_saved`: the model file was written and only the backup failed.
SaveOutcome ask_after_failed_save(std::string& folder, const std::string& model_name, const ModelFileResult& r,
                                  bool own_saved) {
  Window& w = win();
  const ModelFileTarget failed = own_saved ? ModelFileTarget::Backup : ModelFileTarget::Own;
  const Mend mend = mend_of(r, model_file_path(folder, model_name, failed));
  const bool retry = mend == Mend::Retry || mend == Mend::FileOrOtherFolder;
  const bool elsewhere = mend == Mend::OtherFolder || mend == Mend::FileOrOtherFolder;
  for (;;) {
    w.cls();
    w.color(6);
    w.print("");
    w.print(" " + r.error);
    if (r.file_error == file_error::DiskFull) w.print(" ディスクの空き容量が足りません。");
    const std::string name = folder_label(folder);
    if (mend == Mend::FileOrOtherFolder) {
      const std::string file = failed == ModelFileTarget::Own ? model_name + ".SF" : "BACKUP.FDT";
      w.print(" フォルダー " + name + " には書き込めますが、ファイル " + file + " には書き込めません。");
    } else if (mend == Mend::OtherFolder) {
      if (r.file_error == file_error::BadName) {
        w.print(" フォルダー名 " + name + " は使えません。");
      } else {
        w.print(folder_exists(folder) ? " フォルダー " + name + " には書き込めません。" : " フォルダー " + name + " がありません。");
      }
    }
    if (own_saved) w.print(" " + model_name + ".SF は保存しました。BACKUP.FDT は前のままです。");
    w.print(" 入力したデータはまだ残っています。どうしますか？");
    w.print("");
    if (r.file_error == file_error::DiskFull) w.print("   (1) もう一度保存する（空き容量を作ってから）");
    else if (mend == Mend::FileOrOtherFolder) w.print("   (1) もう一度保存する（ファイルを書き込めるようにしてから）");
    else if (retry) w.print("   (1) もう一度保存する");
    else if (elsewhere) w.print("   (1) 別のフォルダーに保存する");
    w.print("   (2) 入力画面に戻る");
    w.print(own_saved ? "   (3) バックアップを保存しないでメニューに戻る" : "   (3) 保存しないでメニューに戻る");
    if (retry && elsewhere) w.print("   (4) 別のフォルダーに保存する");
    w.print("");
    w.print(mend == Mend::Pages ? " < 2 / 3 > " : retry && elsewhere ? " < 1 / 2 / 3 / 4 > " : " < 1 / 2 / 3 > ");
    auto offered = [&](const std::string& k) {
      return k == "2" || k == "3" || (k == "1" && (retry || elsewhere)) || (k == "4" && retry && elsewhere);
    };
    std::string k = w.wait_key();
    while (!offered(k)) k = w.wait_key();
    w.color(7);
    if (k == "1" && retry) return SaveOutcome::Retry;
    if (k == "1" || k == "4") {
      if (choose_other_folder(folder, model_name)) return SaveOutcome::Retry;
      continue;
    }
    if (k == "2") return SaveOutcome::BackToPages;
    if (own_saved || ask_discard()) return SaveOutcome::Dropped;
  }
}

// Writes the model file and the backup, each replaced by rename so that a failed write
// keeps the old one; a failure is asked about until the model is saved, sent back to the
// pages or dropped. A model saved into another folder takes the visit there.
SaveOutcome save_model(ModelVisit& v) {
  for (;;) {
    ModelFileResult r;
    bool own_saved = false;
    for (ModelFileTarget t : {ModelFileTarget::Own, ModelFileTarget::Backup}) {
      r = write_model_file(v.folder, v.model, t);
      if (!r.ok) break;
      if (t == ModelFileTarget::Own) own_saved = true;
    }
    if (r.ok) return SaveOutcome::Saved;
    const std::string before = v.folder;
    const SaveOutcome next = ask_after_failed_save(v.folder, v.model.name, r, own_saved);
    if (v.folder != before) v.other_folders.push_back(v.folder);
    if (next != SaveOutcome::Retry) return next;
  }
}

// Pages, saving, work files and the calculation of the model in hand. The program's unit
// system is in force again afterwards.
void edit_save_calculate(ModelVisit& v) {
  UnitScope units;
  for (;;) {
    // A discarded model leaves its question behind: the menu comes back on a cleared screen.
    const bool abandoned = run_input_pages(v.folder, v.model, v.pages) == PageOutcome::Abandoned;
    const SaveOutcome saved = abandoned ? SaveOutcome::Dropped : save_model(v);
    if (saved == SaveOutcome::Dropped) {
      win().cls();
      return;
    }
    if (saved == SaveOutcome::Saved) break;
  }
  WorkFilesResult w = write_calc_work_files(v.folder, v.model);
  if (!w.ok) {
    show_problem(w.error);
    win().cls();  // the menu comes back on a cleared screen
    return;
  }
  run_calculation(v, 1);
  win().cls();
}

// Reads the model (its name set for a model file) and asks the unit question; false when
// the model is not to be edited.
bool bring_in(ModelVisit& v, ModelFileTarget source) {
  if (source == ModelFileTarget::Backup) win().cls();
  ModelFileResult r = read_model_file(v.folder, v.model, source);
  if (!r.ok) {
    show_problem(r.error);
    return false;
  }
  return r.warning.empty() || ask_unit_question(r.warning);
}

}  // namespace

void reset_model_for_menu(SlopeModel& m) {
  SlopeModel fresh;
  // Kept from the last model of the visit.
  fresh.formula = m.formula;
  fresh.residual_cond1 = m.residual_cond1;
  fresh.residual_cond2 = m.residual_cond2;
  fresh.calc_range = m.calc_range;
  fresh.carried1 = m.carried1;
  fresh.carried2 = m.carried2;
  fresh.fill = m.fill;
  fresh.cut = m.cut;
  for (int i = 1; i <= kMaxCases; ++i) {
    fresh.slip[i].uplift_switch = m.slip[i].uplift_switch;
    fresh.slip[i].uplift_start = m.slip[i].uplift_start;
    fresh.slip[i].uplift_x = m.slip[i].uplift_x;
    fresh.slip[i].uplift_strength = m.slip[i].uplift_strength;
  }
  for (int s = 1; s <= kMaxStrata; ++s)
    for (int k = 1; k <= kMaxStrengthSets; ++k) fresh.stratum[s].sets[k].reserved = m.stratum[s].sets[k].reserved;
  // Reset afresh.
  fresh.cases = 1;
  fresh.layers = 1;
  fresh.fill_switch = 2;
  fresh.cut_switch = 2;
  fresh.pore_model = 0;
  fresh.slice_interval = "2";
  m = fresh;
}

void FS_INP_M1(int& choice) {
  std::vector<int> columns(6, 18);
  int colour = 7;
  INP_MENU(5, choice, colour,
           {"", "   ①　 バックアップファイル　訂正   ", "   ②　 フ　ァ　イ　ル　　訂　　正   ",
            "   ③　 フ　ァ　イ　ル 　 新規作成   ", "   ④　 一  括  処  理　(出力、画像) ",
            "   ⑤　 初期画面(KOV-Pro) へ 戻 る   "},
           columns, {0, 4, 6, 8, 10, 12}, " <1> 多層地盤安定計算(ＫＯＶ－Ｆｓ)" + UnitSystemLabel);
}

bool ask_unit_question(const std::string& warning) {
  Window& w = win();
  w.color(6);
  w.locate(0, std::min(w.cursor_row() + 1, w.rows() - 1));
  w.print("");
  w.print(warning);
  w.print("");
  w.print(" < Yes / No > ");
  for (;;) {
    std::string k = w.wait_key();
    if (k == "Y" || k == "y") return true;
    if (k == "N" || k == "n") {
      w.cls();
      return false;
    }
  }
}

bool run_calculation(ModelVisit& v, int hard_copy_offer) {
  Window& w = win();
  w.color(7);
  w.cls();
  v.report.clear();
  // An interactive run tells why it could not start; report.error holds the reason.
  return FS_MAIN_CALC(v.folder, hard_copy_offer, v.report);
}

std::vector<std::string> FS_INPUT1(const std::string& folder) {
  ModelVisit v;
  v.folder = folder;
  Window& w = win();
  for (;;) {
    start_menu_cycle(v);
    int choice = 0;
    FS_INP_M1(choice);
    w.color(7);
    w.cls();
    switch (choice) {
      case 1: {
        int16_t found = 0;
        F_KFILE(v.folder, "", "BACKUP", "FDT", found);
        if (found != 1) {
          w.cls();
          w.color(6);
          w.print("");
          w.print(" バックアップファイルがありません！<Hit Any Key>");
          w.wait_key();
          break;
        }
        if (bring_in(v, ModelFileTarget::Backup)) edit_save_calculate(v);
        break;
      }
      case 2: {
        std::string name;
        FSELECT02(" ＫＯＶ－Ｆｓ for WIN  ver.1.1", v.folder, "SF", name);
        if (name.empty()) break;
        v.model.name = name;
        if (bring_in(v, ModelFileTarget::Own)) edit_save_calculate(v);
        break;
      }
      case 3:
        edit_save_calculate(v);
        break;
      case 4: {
        WorkflowEntries& e = workflow_entries();
        if (!e.batch) {
          show_notice("一括処理は、まだ使用できません。");
        } else if (e.batch(v)) {
          w.cls();
          return v.other_folders;
        }
        break;
      }
      default:
        w.cls();
        return v.other_folders;
    }
  }
}

}  // namespace kov
