// The folder chooser.
#include "screen/folder_chooser.h"

#include <algorithm>

#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/window.h"
#include "screen/cover.h"
#include "screen/data_folder_menu.h"
#include "screen/folder_paths.h"
#include "screen/list_chooser.h"
#include "screen/name_check.h"
#include "screen/string_helpers.h"

namespace kov {

namespace {
// Row limit of the list chooser. The table stops growing at 1000 folder rows, and later folders
// are neither listed nor checked.
constexpr int kRows = 1000;
const std::string kDeleteTitle = "削除フォルダの選択";
}  // namespace

const std::vector<std::string>& program_own_folders() {
  // Built once, on the first call.
  static const std::vector<std::string> folders = {"設計基準", kPdfFolder};
  return folders;
}

bool is_program_own_folder(const std::string& name) {
  const std::string key = upper_ascii(trim_blanks(name));
  for (const auto& f : program_own_folders())
    if (upper_ascii(f) == key) return true;
  return false;
}

bool counts_as_folder(const FolderEntry& e) {
  // Any dot rules an entry out, so "." and ".." never count.
  return e.is_folder && trim_blanks(e.name).find('.') == std::string::npos;
}

std::string folder_name_refusal(const std::string& name) {
  // The first failing check gives the reason: blanks at an end first, then the file service's own
  // refusal, then the byte length.
  if (trim_blanks(name) != name) return "名前の前後に空白があります";
  if (std::string why = name_refusal(name); !why.empty()) return why;
  if (name.size() > kMaxFolderNameBytes)
    return "名前が半角 " + std::to_string(kMaxFolderNameBytes) + " 文字を超えています";
  return {};
}

std::string shown_folder_name(const std::string& name) {
  constexpr std::size_t kShown = 40;
  if (name.size() <= kShown) return name;
  // Keeps the prefix that cp932_fit allows within 38 bytes and marks the cut with "…".
  return name.substr(0, cp932_fit(name, kShown - 2)) + "…";
}

namespace {
// The folders passed over for their names, each with its reason, on one screen.
void tell_refused_folders(const std::vector<std::string>& rows) {
  constexpr std::size_t kShown = 18;
  std::vector<std::string> lines = {"次のフォルダーは名前をそのまま使えないため選べません。", ""};
  // At most 18 reasons, then a count of the rest: 25 refused folders show 18 lines and "ほか 7 個".
  for (std::size_t i = 0; i < rows.size() && i < kShown; ++i) lines.push_back(rows[i]);
  if (rows.size() > kShown) lines.push_back("  ほか " + std::to_string(rows.size() - kShown) + " 個");
  lines.insert(lines.end(), {"", "  名前を変えると選べるようになります。"});
  show_notice(lines);
}
}  // namespace

void FOLDAR_IO(const std::string& title, const std::string& drive, std::string& listed, std::string& chosen,
               const std::vector<std::string>& hidden) {
  Window& w = win();
  // Hidden names are keyed once, trimmed and upper-cased, to match listed names the same way.
  std::vector<std::string> hidden_keys;
  for (const auto& h : hidden) hidden_keys.push_back(upper_ascii(trim_blanks(h)));

  const std::vector<std::string> headers = {"", " フ ォ ル ダ 名 ", " 作成日時", " 作成時刻"};
  const std::vector<std::string> pictures = {"", " &" + std::string(52, ' ') + "& ", " &        & ", " &        & "};
  // Kept across passes so that the cursor comes back to the row it left.
  int start_row = 0;
  // The notice of refused folders is shown on the first pass of a call only.
  bool told = false;
  for (;;) {
    w.cls();
    w.color(7, 2);
    COVERSCREEN();
    // Read again on each pass and given a final "\" so that listed + "*.*" names its entries.
    listed = current_folder(drive);
    if (listed.empty() || listed.back() != '\\') listed += "\\";

    CellTable cells(1);
    std::vector<std::string> refused;
    for (const auto& e : list_folder(listed + "*.*")) {
      std::string name = trim_blanks(e.name);
      if (!counts_as_folder(e) || is_program_own_folder(name)) continue;
      if (std::find(hidden_keys.begin(), hidden_keys.end(), upper_ascii(name)) != hidden_keys.end()) continue;
      // Checked on the untrimmed name, since blanks at an end are themselves a reason.
      if (std::string why = folder_name_refusal(e.name); !why.empty()) {
        refused.push_back("  <" + shown_folder_name(e.name) + ">  " + why);
        continue;
      }
      if (static_cast<int>(cells.size()) > kRows) break;
      cells.push_back({"", name, e.date, e.time});
    }
    // Entries the listing cannot show are reported when they count as folders; they are never
    // offered.
    for (const auto& e : list_unshown_entries(listed + "*.*")) {
      if (counts_as_folder(e))
        refused.push_back("  <" + shown_folder_name(e.name) + ">  名前に使えない文字が含まれています");
    }
    if (!told && !refused.empty()) tell_refused_folders(refused);
    told = true;
    // The first row whose name plus "\" equals chosen exactly. With no match, start_row keeps its
    // value, which is 0 on the first pass.
    for (std::size_t i = 1; i < cells.size(); ++i) {
      if (cells[i][1] + "\\" == chosen) {
        start_row = static_cast<int>(i);
        break;
      }
    }

    w.cls();
    w.color(7);
    w.print_at(10, 2, title + "   < " + listed + " > ");
    int row = start_row;
    INP_COLUMS(3, 4, 3, 10, kRows, 6, headers, pictures, cells, row);
    start_row = row;
    const std::string name = row >= 1 && row < static_cast<int>(cells.size()) ? cells[row][1] : "";
    if (!name.empty()) {
      chosen = name + "\\";
      return;
    }
    // Only the delete title may leave without a folder; any other title shows a notice and lists
    // again.
    if (title == kDeleteTitle) {
      chosen.clear();
      return;
    }
    show_notice("フォルダーを指定してください", 3, 2);
  }
}

// "C:\DATA\" splits into "C:", "DATA" and "", so name is "DATA".
void F_DRVGET(const std::string& path, std::string& name) {
  std::vector<std::string> parts = split_path(path);
  // k backslashes give k + 1 parts; the name is part k (the last but one).
  name = parts.size() >= 2 ? parts[parts.size() - 2] : "";
}

}  // namespace kov
