// The one check of typed names that become paths (model, folder, design-standard and
// groundwater file names, and such names read back from BACKUP.FDT or NDRIVE.OP), and the
// check of texts that go into quoted records.
#pragma once

#include <string>
#include <string_view>

namespace kov {

// "" when the name may become a path; otherwise the Japanese message to show. Refused: "\"
// as a character (not a second byte), "/", ":", "..", control bytes, a double quote, bytes
// that are not valid cp932, and whatever else the file service refuses in a name.
std::string name_refusal(std::string_view name);
// "" when the text holds no double quote; otherwise the Japanese message to show.
std::string quote_refusal(std::string_view text);

}  // namespace kov
