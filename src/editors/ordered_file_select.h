// DATA_PRNSORT: the data files of one extension in a folder, each a row of the grid with
// help block; the user numbers the files to output and gets them back sorted by number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/key_names.h"

namespace kov {

inline constexpr int kMaxChosenFiles = 60;

// folder: ends in "\". header: of the name column; an empty one becomes " 計 器 名 ".
// count, names, comments, numbers: in, the caller's list (entries 1..count), shown again;
// out, the chosen files (names upper case) sorted by their numbers, count 0..60; with
// nothing chosen count is 0 and names and numbers stay. The comments are only read. The
// list stays as passed when no file is found (key "NO") and when the user abandons (key
// "F2", also after a refused choice of more than 60 files). Otherwise key is "F1" or "ESC".
// The vectors grow as needed.
void DATA_PRNSORT(const std::string& folder, const std::string& title, std::string& header,
                  const std::string& extension, int16_t& count, std::vector<std::string>& names,
                  const std::vector<std::string>& comments, std::vector<float>& numbers, KeyName& key);

// Sorts numbers 1..n ascending, moving names with them; equal numbers keep their order.
void D_PRNSORT(std::vector<float>& numbers, std::vector<std::string>& names, int n, int unused);

}  // namespace kov
