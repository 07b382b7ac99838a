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
// hidden: names of folders that are not offered (compared case-blind).
void FOLDAR_IO(const std::string& title, const std::string& drive, std::string& listed, std::string& chosen,
               const std::vector<std::string>& hidden = {});
// The last folder name of a folder path ("DATA\" gives DATA; a path without "\" gives "").
void F_DRVGET(const std::string& path, std::string& name);

}  // namespace kov
