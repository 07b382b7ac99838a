// String helpers on cp932 byte strings.
#include "screen/string_helpers.h"

#include <algorithm>
#include <cmath>

#include "platform/window.h"

namespace kov {

namespace {

// The cap keeps the part count within the int16_t count (at most 32767).
constexpr std::size_t kMaxParts = 32767;

// Checks only the two bytes at i, not whether i starts a character, so callers must test at
// character boundaries.
bool full_blank_at(std::string_view s, std::size_t i) {
  return i + 1 < s.size() && static_cast<unsigned char>(s[i]) == 0x81 && static_cast<unsigned char>(s[i + 1]) == 0x40;
}

// Grows the vector when index lies past its end, so callers' arrays need not be sized in advance.
template <class T>
void store(std::vector<T>& v, std::size_t index, T value) {
  if (v.size() <= index) v.resize(index + 1);
  v[index] = std::move(value);
}

}  // namespace

std::string trim_blanks(std::string_view s) {
  std::size_t b = 0;
  // Leading blanks are skipped by their own width (1 or 2 bytes), so b always stays on a character
  // boundary.
  while (b < s.size()) {
    if (s[b] == ' ') ++b;
    else if (full_blank_at(s, b)) b += 2;
    else break;
  }
  // Walk by characters so that a second byte 0x40 is never taken for a blank.
  std::size_t end = b;
  for (std::size_t i = b; i < s.size();) {
    // A lead byte in the last position counts as a one-byte character.
    std::size_t n = is_lead_byte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
    bool blank = (n == 1 && s[i] == ' ') || (n == 2 && full_blank_at(s, i));
    i += n;
    // end remembers where the last non-blank character ends. For example, " ab" followed by a
    // full-width blank gives "ab".
    if (!blank) end = i;
  }
  return std::string(s.substr(b, end - b));
}

std::string upper_ascii(std::string_view s) {
  std::string out(s);
  for (std::size_t i = 0; i < out.size();) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    // Double-byte characters are skipped whole, so a second byte in the a-z range stays as it is.
    if (is_lead_byte(c) && i + 1 < out.size()) {
      i += 2;
      continue;
    }
    if (c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 'a' + 'A');
    ++i;
  }
  return out;
}

void MCOUNTER(const std::string& text, const std::string& delimiter, int16_t& count,
              std::vector<std::string>& parts) {
  std::vector<std::size_t> cuts;  // byte index of every delimiter
  if (delimiter.size() == 1) {
    // A delimiter of any other length leaves cuts empty, and the whole text becomes part 1.
    // Collection stops after 32766 delimiters.
    for (std::size_t i = 0; i < text.size() && cuts.size() + 1 < kMaxParts; ++i) {
      if (text[i] == delimiter[0]) cuts.push_back(i);
    }
  }
  std::size_t start = 0;
  // Each part is the span between two cuts. For example, "a, b,,c" with "," gives "a", "b", "" and
  // "c", count 4; an empty text gives one empty part.
  for (std::size_t k = 0; k <= cuts.size(); ++k) {
    std::size_t end = k < cuts.size() ? cuts[k] : text.size();
    store(parts, k + 1, trim_blanks(std::string_view(text).substr(start, end - start)));
    start = end + 1;
  }
  count = static_cast<int16_t>(cuts.size() + 1);
}

void MCOUNT_SPACE(const std::string& text, int16_t& count, std::vector<std::string>& words) {
  std::string t = trim_blanks(text);
  std::size_t n = t.size();
  std::string word;
  char previous = 0;
  int c = 0;
  // An empty trimmed text skips the loop and gives count 0.
  for (std::size_t i = 1; i <= n && c < static_cast<int>(kMaxParts); ++i) {
    char b = t[i - 1];
    // The last byte closes the final word. After trimming it is not an ASCII blank, so a one-word
    // text such as "ab" gives count 1.
    if (i == n) {
      store(words, ++c, word + b);
      break;
    }
    if (b != ' ') {
      word += b;
      previous = b;
    } else if (previous != ' ') {
      store(words, ++c, word);
      word.clear();
      previous = ' ';
    }
  }
  count = static_cast<int16_t>(c);
}

void REPLACE(std::string& text, const std::string& searched, const std::string& replacement) {
  if (searched.empty()) return;
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    // Matches are tried only at character starts, because unmatched text advances by whole
    // characters.
    if (text.compare(i, searched.size(), searched) == 0) {
      out += replacement;
      i += searched.size();
      continue;
    }
    std::size_t n = is_lead_byte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    out.append(text, i, n);
    i += n;
  }
  text = std::move(out);
}

void TRIMSTR(const std::string& text, const std::string& delimiter, std::string& result) {
  // Element 0 is unused; store grows parts when there are more than 200 pieces.
  std::vector<std::string> parts(201);
  int16_t count = 0;
  MCOUNTER(text, delimiter, count, parts);
  std::string out;
  for (int k = 1; k <= count; ++k) out += parts[k];
  result = std::move(out);
}

void STR_SORT(std::vector<std::string>& list, float n, float& m) {
  // n is rounded to the nearest integer and capped at the list's last index. A count below 1 sets
  // m to 0 and leaves the list untouched.
  long count = std::lround(n);
  if (count > static_cast<long>(list.size()) - 1) count = static_cast<long>(list.size()) - 1;
  if (count < 1) {
    m = 0;
    return;
  }
  // std::string compares bytes as unsigned values, a prefix first.
  std::sort(list.begin() + 1, list.begin() + 1 + count);
  std::vector<std::string> distinct{list[1]};
  // After sorting, duplicates are adjacent, so comparing with the previous entry is enough.
  // Entries from m + 1 to count keep their sorted values.
  for (long i = 2; i <= count; ++i) {
    if (list[i] != list[i - 1]) distinct.push_back(list[i]);
  }
  for (std::size_t k = 0; k < distinct.size(); ++k) list[k + 1] = distinct[k];
  m = static_cast<float>(distinct.size());
}

}  // namespace kov
