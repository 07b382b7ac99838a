// Name and quoted-text checks.
#include "screen/name_check.h"

#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/window.h"

namespace kov {

namespace {
bool trail_byte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }
}  // namespace

std::string name_refusal(std::string_view name) {
  static const std::string kMessage = "名前に \\ / : * ? \" < > | .. や制御文字は使えません";
  if (name.find("..") != std::string_view::npos) return kMessage;
  for (std::size_t i = 0; i < name.size();) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (is_lead_byte(c) && i + 1 < name.size() && trail_byte(static_cast<unsigned char>(name[i + 1]))) {
      i += 2;  // a second byte 0x5C belongs to its character
      continue;
    }
    if (c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':' || c == '"') return kMessage;
    ++i;
  }
  if (!cp932_to_utf8(name)) return "名前に使えない文字が含まれています";
  if (!file_name_accepted(name)) return kMessage;
  return {};
}

std::string quote_refusal(std::string_view text) {
  // A double quote is never the second byte of a character, also not after a lone lead byte.
  if (text.find('"') != std::string_view::npos) return "文字列に \" は使えません";
  return {};
}

}  // namespace kov
