// cp932 conversions through iconv.
#include "platform/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

#include "platform/window.h"

namespace kov {

namespace {
// One conversion descriptor per direction and thread, opened on first use: every path the
// file service maps goes through here.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  // iconv_open signals failure with (iconv_t)-1. convert checks ok() before any use, so a system
  // without a CP932 converter yields nullopt instead of a crash.
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() {
    // Calls with null buffers return the descriptor to its initial state, so a conversion that
    // stopped on bad input cannot affect the next one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    return cd_;
  }

 private:
  iconv_t cd_;
};

std::optional<std::string> convert(Converter& c, std::string_view in) {
  if (!c.ok()) return std::nullopt;
  iconv_t cd = c.get();
  std::string out;
  // The buffer allows four output bytes for each input byte, plus slack. If the output still does
  // not fit, iconv reports E2BIG. The converted part is then appended and the loop refills the
  // buffer from its start.
  std::vector<char> buf(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  std::size_t src_left = in.size();
  while (src_left > 0) {
    char* dst = buf.data();
    std::size_t dst_left = buf.size();
    std::size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    out.append(buf.data(), dst - buf.data());
    if (r == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      // Any other failure, such as an invalid or incomplete sequence, drops the partial output.
      return std::nullopt;
    }
  }
  return out;
}
}  // namespace

std::optional<std::string> cp932_to_utf8(std::string_view s) {
  // thread_local because a descriptor carries conversion state. Each thread opens its own on its
  // first call.
  thread_local Converter c("UTF-8", "CP932");
  return convert(c, s);
}

std::optional<std::string> utf8_to_cp932(std::string_view s) {
  thread_local Converter c("CP932", "UTF-8");
  return convert(c, s);
}

std::string cp932_to_utf8_lossy(std::string_view s) {
  if (auto whole = cp932_to_utf8(s)) return *whole;
  std::string out;
  // Each character is converted on its own, so one bad character costs one '?' and not the whole
  // text.
  for (auto c : cp932_chars(s)) {
    auto u = cp932_to_utf8(c);
    out += u ? *u : std::string("?");
  }
  return out;
}

std::size_t cp932_char_length(std::string_view s, std::size_t i) {
  return is_lead_byte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

std::vector<std::string_view> cp932_chars(std::string_view s) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = cp932_char_length(s, i);
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

std::size_t cp932_fit(std::string_view s, std::size_t max_bytes) {
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t n = cp932_char_length(s, i);
    // Example: "a" followed by a double-byte character, with max_bytes 2. After 'a', i is 1, and
    // the next character would end at 3, so the result is 1.
    if (i + n > max_bytes) break;
    i += n;
  }
  return i;
}

bool cp932_is_trail(std::string_view s, std::size_t i) {
  std::size_t p = 0;
  while (p < i) {
    std::size_t n = cp932_char_length(s, p);
    // The walk starts at byte 0 because a trail byte can have the value of a lead or single byte.
    // Only character boundaries found from the start tell them apart.
    if (p + n > i) return true;
    p += n;
  }
  return false;
}

}  // namespace kov
