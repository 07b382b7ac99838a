// FSELECT_ALL: the data files of one extension in a folder, each a row of the table grid
// with its title, date and time; the user marks the files of a batch output with Y.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/key_names.h"

namespace kov {

inline constexpr int kMaxListedFiles = 1000;

// folder: ends in "\". title_text: shown before "//デ－タ一括出力   選択(Y/N) ".
// extension: without its point. names: in, elements 1.. name the files marked at the start;
// out, elements 1..count the files of the marked rows in screen order, each once (later
// elements keep their contents; the vector grows when needed). count and names stay as
// passed when no file is found (key "NO FILE") or when the user abandons the list (key
// "F2"); otherwise key is the grid's ending key, "F1" or "ESC". A folder with more than
// 1000 such files lists the first 1000 after a message.
void FSELECT_ALL(const std::string& folder, const std::string& title_text, const std::string& extension,
                 int16_t& count, std::vector<std::string>& names, KeyName& key);

// The listed files of the extension (base names from element 1, with their dates and
// times), at most kMaxListedFiles; the user is told when more were found.
struct ListedFiles {
  int count = 0;
  std::vector<std::string> names, dates, times;
};
ListedFiles list_data_files(const std::string& folder, const std::string& extension);

}  // namespace kov
