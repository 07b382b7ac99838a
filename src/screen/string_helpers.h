// String helpers: splitting at a delimiter or at blanks, replacing, trimming, sorting.
// Array results fill elements 1..count (element 0 unused); an array too small for the
// result grows to hold it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kov {

// Removes blanks and full-width blanks (0x81 0x40) at both ends; blanks inside stay.
std::string trim_blanks(std::string_view s);
// Turns a-z into A-Z in single-byte characters only (second bytes stay as they are).
std::string upper_ascii(std::string_view s);

// Splits the text at every byte equal to the one-byte delimiter; count = delimiters + 1,
// every part trimmed. A delimiter that is not one byte long never matches.
void MCOUNTER(const std::string& text, const std::string& delimiter, int16_t& count,
              std::vector<std::string>& parts);
// Splits the trimmed text into words separated by blanks.
void MCOUNT_SPACE(const std::string& text, int16_t& count, std::vector<std::string>& words);
// Replaces every occurrence (starting on a character) from left to right; an inserted
// replacement is not searched again. An empty searched text changes nothing.
void REPLACE(std::string& text, const std::string& searched, const std::string& replacement);
// The text without its delimiters, every part trimmed.
void TRIMSTR(const std::string& text, const std::string& delimiter, std::string& result);
// Sorts list(1..n) byte-wise ascending and writes the distinct strings to list(1..m).
void STR_SORT(std::vector<std::string>& list, float n, float& m);

}  // namespace kov
