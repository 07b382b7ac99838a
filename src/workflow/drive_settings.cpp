// NDRIVE.OP.
#include "workflow/drive_settings.h"

#include "platform/cp932.h"
#include "platform/files.h"
#include "screen/folder_chooser.h"
#include "screen/string_helpers.h"

namespace kov {

bool read_drive_settings(std::vector<std::string>& lines) {
  // Element 0 is unused. The vector is reset before any check, so a false return always leaves
  // eight empty lines.
  lines.assign(kDriveLinesRead + 1, "");
  // A folder bearing the file's name counts as a missing file.
  if (!path_exists(kDriveFile) || folder_exists(kDriveFile)) return false;
  int ch = 0;
  try {
    ch = free_file_number();
    open_file(kDriveFile, ch, FileMode::Input);
    // A short file leaves its remaining lines empty.
    for (int i = 1; i <= kDriveLinesRead && !at_end_of_file(ch); ++i) lines[i] = read_line(ch);
    close_file(ch);
  } catch (const KovError&) {
    if (ch > 0 && file_is_open(ch)) abandon_file(ch);
    lines.assign(kDriveLinesRead + 1, "");
    return false;
  }
  return true;
}

bool write_drive_settings(const std::vector<std::string>& lines) {
  int ch = 0;
  try {
    ch = free_file_number();
    open_file(kDriveFile, ch, FileMode::Output, WriteSafety::ReplaceByRename);
    for (int i = 1; i <= kDriveLines; ++i)
      print_line(ch, i < static_cast<int>(lines.size()) ? lines[i] : std::string());
    close_file(ch);
  } catch (const KovError&) {
    if (ch > 0 && file_is_open(ch)) abandon_file(ch);
    return false;
  }
  return true;
}

std::string folder_line_refusal(const std::string& line) {
  std::string name = trim_blanks(line);
  // the final "\" of a folder line (not the second byte of a character)
  if (!name.empty() && name.back() == '\\' && !cp932_is_trail(name, name.size() - 1)) name.pop_back();
  if (name.empty()) return "フォルダーが設定されていません。";
  const std::string why = folder_name_refusal(name);
  // The message shows the line as given, not the trimmed name.
  return why.empty() ? "" : "フォルダー " + shown_folder_name(line) + " は使えません（" + why + "）。";
}

}  // namespace kov
