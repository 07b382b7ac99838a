// Small helpers on folder and file paths.
#include "screen/folder_paths.h"

#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/window.h"
#include "screen/data_folder_menu.h"
#include "screen/file_utils.h"
#include "screen/key_names.h"
#include "screen/string_helpers.h"

namespace kov {

// A lead byte carries its next byte with it, so a trail byte equal to "\" never splits: "A\B\"
// gives "A", "B" and "".
std::vector<std::string> split_path(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (is_lead_byte(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
      ++i;  // a double-byte character, whatever its second byte
      continue;
    }
    if (path[i] == '\\') {
      parts.push_back(trim_blanks(path.substr(start, i - start)));
      start = i + 1;
    }
  }
  // The last part is always pushed, so even "" gives one part.
  parts.push_back(trim_blanks(path.substr(start)));
  return parts;
}

void MAKE_FOLDER(const std::string& path) {
  try {
    make_folder(path);
  } catch (const KovError& e) {
    // An existing folder counts as made; other errors are shown before going on.
    if (e.number == file_error::Exists) return;
    Window& w = win();
    w.print("");
    w.print(" DR$ = <" + path + ">");
    w.print(" <12> ERROR =  " + std::to_string(e.number) + " ");
    w.print(" HIT ENTER KEY( このエラー番号を教えて下さい )");
    STOPKEY();
    throw;  // ends the program
  }
}

// Compares path, upper-cased, with current + "\" + name + "\" for each sub-folder that FOLDER_INP
// lists from element 1.
void DR_DFFERENCE(const std::string& path, int16_t& flag) {
  const std::string current = current_folder();
  std::vector<std::string> names;
  int count = 0;
  FOLDER_INP(current + "\\", names, count);
  flag = 0;
  const std::string key = upper_ascii(path);
  for (int i = 1; i <= count; ++i) {
    if (upper_ascii(current + "\\" + names[i] + "\\") == key) {
      flag = 1;
      return;
    }
  }
}

void DR_FS(const std::string& path, std::string& folder, std::string& name) {
  std::vector<std::string> parts = split_path(path);
  // split_path never returns an empty list, so back() exists. A path ending in "\" gives name "",
  // and "C:\DATA\PLAN.DAT" gives folder "C:\DATA\" and name "PLAN.DAT".
  name = parts.back();
  folder.clear();
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) folder += parts[i] + "\\";
}

void F_KFILE3(const std::string& path, int16_t& flag) {
  // The folder part stays local: the program's data folder is not touched.
  std::string folder, file_name;
  DR_FS(path, folder, file_name);
  int16_t count = 0;
  std::vector<std::string> parts;
  MCOUNTER(file_name, ".", count, parts);
  // A file name without "." is looked up with extension "".
  F_KFILE(folder, "", parts[1], count >= 2 ? parts[2] : "", flag);
}

void FCOPYNAME(const std::string& source, const std::string& target, const std::string& mode) {
  int16_t found = 0;
  F_KFILE3(source, found);
  // A missing source copies and deletes nothing.
  if (!found) return;
  copy_file(source, target);
  if (mode == "R") delete_file(source);
}

}  // namespace kov
