// NDRIVE.OP of the program folder: read, every folder line checked as the menus check it,
// then written again and read back, which must give the same lines.
#include "harness.h"

#include "platform/files.h"
#include "workflow/drive_settings.h"

using namespace kov;

void fuzz_one(std::string_view data) {
  fuzz::put("NDRIVE.OP", data);
  std::vector<std::string> lines;
  if (!read_drive_settings(lines)) return;
  for (const std::string& l : lines) folder_line_refusal(l);
  if (!write_drive_settings(lines)) return;
  std::vector<std::string> again;
  std::string first_text, again_text;
  if (!read_drive_settings(again)) again_text = "(unreadable)";
  for (const std::string& l : lines) first_text += l + "\n";
  for (const std::string& l : again) again_text += l + "\n";
  fuzz::expect_same("NDRIVE.OP read back", first_text, again_text);
}
