// The folder chooser: one sub-folder of the current folder from a scrolling list.
#pragma once

#include <string>
#include <vector>

namespace kov {

// title: shown in the title line; the title "削除フォルダの選択" also lets the user leave on
// an empty row (chosen = ""); under any other title a folder must be chosen.
// drive: "" (the current drive). listed: out, the current folder followed by "\".
// chosen: in, the folder the cursor starts on ("NAME\", compared exactly); out, the chosen
// folder's name followed by "\".
// Only folders are listed (a name with a dot included, a file without one not); neither
// the program's own folders nor those named in hidden (compared case-blind) are offered.
void FOLDAR_IO(const std::string& title, const std::string& drive, std::string& listed, std::string& chosen,
               const std::vector<std::string>& hidden = {});
// The program folder's own sub-folders, which are never data folders: the design standards
// (設計基準) and the PDF output (PRINTOUT).
const std::vector<std::string>& program_own_folders();
// True when name (trimmed, case-blind) is one of them.
bool is_program_own_folder(const std::string& name);

// The last folder name of a folder path ("DATA\" gives DATA; a path without "\" gives "").
void F_DRVGET(const std::string& path, std::string& name);

}  // namespace kov
