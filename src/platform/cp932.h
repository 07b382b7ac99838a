// Conversion between cp932 byte strings and Unicode (UTF-8), and byte-length helpers
// that never split a double-byte character.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kov {

// cp932 -> UTF-8; nullopt when the bytes are not valid cp932.
std::optional<std::string> cp932_to_utf8(std::string_view cp932);
// UTF-8 -> cp932; nullopt when a character has no cp932 form.
std::optional<std::string> utf8_to_cp932(std::string_view utf8);
// Lossy forms for display: invalid bytes become '?'.
std::string cp932_to_utf8_lossy(std::string_view cp932);

// Length in bytes (1 or 2) of the character that starts at byte i of s; a lead byte at the
// end of s stands alone.
std::size_t cp932_char_length(std::string_view s, std::size_t i);
// The characters of a cp932 text, one or two bytes each (views into s).
std::vector<std::string_view> cp932_chars(std::string_view s);

// Length in bytes of the longest prefix of at most max_bytes that ends on a character boundary.
std::size_t cp932_fit(std::string_view s, std::size_t max_bytes);
// True when byte index i of s is the trail byte of a double-byte character.
bool cp932_is_trail(std::string_view s, std::size_t i);

}  // namespace kov
