// The folder chooser: one sub-folder of the current folder from a scrolling list.
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"

namespace kov {

// title: shown in the title line; the title "削除フォルダの選択" also lets the user leave on
// an empty row (chosen = ""); under any other title a folder must be chosen.
// drive: "" (the current drive). listed: out, the current folder followed by "\".
// chosen: in, the folder the cursor starts on ("NAME\", compared exactly); out, the chosen
// folder's name followed by "\".
// Only folders are listed (counts_as_folder); neither the program's own folders, nor those
// named in hidden (compared case-blind), nor those whose names cannot be used are offered.
// The last, and folders whose names have no cp932 form, are named with the reason on one
// notice before the first list of a call.
void FOLDAR_IO(const std::string& title, const std::string& drive, std::string& listed, std::string& chosen,
               const std::vector<std::string>& hidden = {});
// The program folder's own sub-folders, which are never data folders: the design standards
// (設計基準) and the PDF output (PRINTOUT).
const std::vector<std::string>& program_own_folders();
// True when name (trimmed, case-blind) is one of them.
bool is_program_own_folder(const std::string& name);

// A listing entry that counts as a folder: one with the folder attribute whose trimmed name
// holds no "." (so neither "." nor ".." nor "OLD.BAK" is a folder, nor a file without a dot).
bool counts_as_folder(const FolderEntry& e);
// The longest folder name (cp932 bytes) that can be a data or working folder: the folder,
// "\" and the longest file name the program writes there stay within the file service's
// 260 bytes. That name is a model name of 17 bytes (the width of its field) with the
// longest suffix of a drawing named after it, "_cad_Hane10.dxf" (15 bytes).
inline constexpr std::size_t kMaxFolderNameBytes = kMaxPathBytes - 1 - (17 + 15);
// "" when a folder's name (as listed, untrimmed) can be a data or working folder; otherwise
// the Japanese reason: a name the file service refuses, blanks at an end, which the
// folder's path would lose, or a name so long that the paths of its files would be refused.
std::string folder_name_refusal(const std::string& name);
// A folder name as a notice shows it: at most 40 bytes, a longer one cut and marked "…".
std::string shown_folder_name(const std::string& name);

// The last folder name of a folder path ("DATA\" gives DATA; a path without "\" gives "").
void F_DRVGET(const std::string& path, std::string& name);

}  // namespace kov
