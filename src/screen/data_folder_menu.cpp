// Maintenance of the data folders.
#include "screen/data_folder_menu.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "screen/cover.h"
#include "screen/folder_chooser.h"
#include "screen/folder_paths.h"
#include "screen/form_screen.h"
#include "screen/framed_menu.h"
#include "screen/name_check.h"
#include "screen/string_helpers.h"

namespace kov {

namespace {

// The folders in use, which must not be deleted, as names of sub-folders of the current
// folder (the chooser never offers the program's own folders).
std::vector<std::string> folders_in_use() {
  std::vector<std::string> in_use;
  // Only the last non-empty part of each path is kept, because the chooser compares names of
  // sub-folders of the current folder.
  auto add = [&](const std::string& path) {
    std::vector<std::string> parts = split_path(path);
    while (parts.size() > 1 && parts.back().empty()) parts.pop_back();  // the final "\"
    if (!parts.back().empty()) in_use.push_back(parts.back());
  };
  if (!DataFolder.empty()) add(DataFolder);
  // NDRIVE.OP is read only when it exists as something other than a folder. Each non-blank line is
  // taken as one path.
  if (path_exists("NDRIVE.OP") && !folder_exists("NDRIVE.OP")) {
    int n = free_file_number();
    try {
      open_file("NDRIVE.OP", n, FileMode::Input);
      while (!at_end_of_file(n)) {
        std::string line = trim_blanks(read_line(n));
        if (!line.empty()) add(line);
      }
    } catch (const KovError&) {
      // an unreadable settings file names no further folder
    }
    // This runs whether or not reading threw. The file_is_open check covers an open that itself
    // failed.
    if (file_is_open(n)) close_file(n);
  }
  return in_use;
}

void show_delete_question(const std::vector<std::string>& names, int count) {
  Window& w = win();
  w.cls();
  w.color(6);
  w.print("");
  w.print("");
  // names is 1-based, as DFILE_INP fills it. Every file is printed on one run of lines with no
  // break between entries.
  for (int i = 1; i <= count; ++i) w.print("  < " + names[i] + " >", PrintEnd::Semicolon);
  w.print("");
  w.locate(1, 15);
  w.color(7);
  w.print("");
  w.print("");
  w.print("           既存デ－タがあります。");
  w.print("           削除しますか？");
  w.print("");
  auto part = [&](int color, const std::string& text) {
    w.color(color);
    w.print(text, PrintEnd::Semicolon);
  };
  // The prompt is printed piece by piece so that the keys Y and N appear in colour 2.
  part(7, "           [");
  part(2, "Y");
  part(6, "：はい");
  part(2, "　N");
  part(6, "：いいえ");
  part(7, "]");
  w.print("");
  w.print("");
}

// Removes the folder and the listed files; tells the user when something is left.
void remove_folder_with_files(const std::string& folder, const std::vector<std::string>& names, int count) {
  try {
    // The first failure stops the loop. The folder itself is removed only after every listed file
    // is gone, and the final separator is cut off first.
    for (int i = 1; i <= count; ++i) delete_file(folder + names[i]);
    remove_folder(folder.substr(0, folder.size() - 1));
  } catch (const KovError& e) {
    show_notice("フォルダー " + folder + " を削除できませんでした（エラー " + std::to_string(e.number) +
                "）。使用中のファイルや他のフォルダーが残っていないか確かめてください。");
  }
}

}  // namespace

void show_notice(const std::string& message, int color, int blank_lines) {
  show_notice(std::vector<std::string>{message}, color, blank_lines);
}

void show_notice(const std::vector<std::string>& lines, int color, int blank_lines) {
  Window& w = win();
  w.color(color);
  w.cls();
  for (int i = 0; i < blank_lines; ++i) w.print("");
  for (std::size_t i = 0; i < lines.size(); ++i)
    w.print(lines[i], i + 1 < lines.size() ? PrintEnd::Newline : PrintEnd::Semicolon);
  w.color(2);
  w.print("[Hit Enter key]");
  w.wait_key();
  w.cls();  // the next screen may not clear
}

void DRIVEMENU(int& choice) {
  Window& w = win();
  w.cls();
  w.color(7);
  MenuFrameColor = 2;
  const std::vector<std::string> labels = {"", "   ①  フォルダを追加する        ", "   ②  フォルダを削除する        ",
                                           "   ③  戻　　　　　　　る        "};
  // Index 0 is unused, matching the 1-based labels.
  const std::vector<int> columns = {0, 23, 23, 23}, rows = {0, 4, 6, 8};
  int colour = 7;
  INP_MENU(3, choice, colour, labels, columns, rows, "  デ－タフォルダ処理メニュー");
  w.cls();
}

void ADDFO(std::string& result) {
  Window& w = win();
  FormFieldSpec form;
  form.add_line("フォルダ名", "  &                       &  ", "", 3, 4, 22, 4);
  const FKeyEndFlags ends = {0, -1, -1, 0, 0, 0, 0, 0, 0, 0};
  const FKeyLabels labels = {"", "前頁", "破棄", "", "", "", "", "", "", "", "", "次頁"};
  for (;;) {
    w.cls();
    const std::string current = current_folder();
    std::vector<std::string> existing;
    int count = 0;
    // The listing is re-read on every pass, so the duplicate check sees the folder as it is after
    // a refused name.
    FOLDER_INP(current + "\\", existing, count);
    COVERSCREEN();

    std::string key;
    for (;;) {
      w.cls();
      INP_SLM2(1, ends, 6, form, "デ－タフォルダ作成と変更 ///  ", " フォルダー名は８文字以内で。最後の「\\」は必要なし ",
               " 現在のカレントドライブは", " 「" + current + "」です", labels, key);
      // Only F2 stays in this loop. Any other ending key goes on to the checks below.
      if (key != "F2") break;
      if (ask_discard()) {
        result.clear();
        return;
      }
    }

    const std::string name = trim_blanks(form.values[1]);
    if (name.empty()) {
      show_notice("フォルダーを作成してください");
      continue;
    }
    // Only elements 1..count are searched, so the empty element 0 never matches. The comparison is
    // exact, so a name that differs only in letter case is not treated as a duplicate.
    if (std::find(existing.begin() + 1, existing.begin() + 1 + count, name) != existing.begin() + 1 + count) {
      show_notice("既存のフォルダーと重複しています");
      continue;
    }
    if (std::string refusal = name_refusal(name); !refusal.empty()) {
      show_notice(refusal);
      continue;
    }
    try {
      make_folder(current + "\\" + name);
    } catch (const KovError& e) {
      show_notice("フォルダーを作成できません（エラー " + std::to_string(e.number) + "）。名前を変えてください");
      // On a refusal the form is shown again rather than returning.
      continue;
    }
    // The result ends in "\", as the header promises.
    result = current + "\\" + name + "\\";
    return;
  }
}

void FOLDER_INP(const std::string& folder, std::vector<std::string>& names, int& count) {
  // Element 0 is a placeholder and count leaves it out. An empty folder gives count 0.
  names.assign(1, "");
  for (const auto& e : list_folder(folder + "*.*")) {
    if (counts_as_folder(e)) names.push_back(trim_blanks(e.name));
  }
  count = static_cast<int>(names.size()) - 1;
}

void DFILE_INP(const std::string& folder, std::vector<std::string>& names, int& count) {
  names.assign(1, "");
  for (const auto& e : list_folder(folder + "*.*"))
    if (!e.is_folder) names.push_back(trim_blanks(e.name));
  count = static_cast<int>(names.size()) - 1;
}

void delete_data_folder() {
  std::string listed, chosen;
  FOLDAR_IO("削除フォルダの選択", "", listed, chosen, folders_in_use());
  if (chosen.empty()) return;
  std::vector<std::string> names;
  int count = 0;
  DFILE_INP(chosen, names, count);
  // A folder holding no files is removed without asking.
  if (count == 0) {
    remove_folder_with_files(chosen, names, 0);
    return;
  }
  // Keys other than Y, y, N or n redraw the question and wait again.
  for (;;) {
    show_delete_question(names, count);
    std::string k = win().wait_key();
    if (k == "Y" || k == "y") {
      remove_folder_with_files(chosen, names, count);
      return;
    }
    if (k == "N" || k == "n") return;
  }
}

void data_folder_action() {
  int action = 0;
  DRIVEMENU(action);
  // Any other choice, including 3, just returns.
  if (action == 1) {
    std::string made;
    ADDFO(made);
  } else if (action == 2) {
    delete_data_folder();
  }
}

}  // namespace kov
