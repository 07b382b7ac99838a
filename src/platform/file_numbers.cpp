// Number text, comma records, VAL and the real-to-integer conversions.
#include "platform/file_numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/errors.h"

namespace kov {

namespace {

constexpr int kOverflow = 6;
constexpr int kNotANumber = 58;

void strip_trailing_zeros(DecimalDigits& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  // Zero has no digits and point 0, the same form exact_decimal gives for zero.
  if (d.digits.empty()) d.point = 0;
}

// Keeps the first `keep` digits, rounding half up on the next one.
DecimalDigits round_at(DecimalDigits d, long keep) {
  // A negative keep means every digit lies beyond the rounding place, so the result is zero.
  if (keep < 0) return DecimalDigits{};
  if (static_cast<std::size_t>(keep) >= d.digits.size()) return d;
  bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    long i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      // The carry ran through every digit. Example: "995" with point 3 and keep 2 becomes "00",
      // then "100" with point 4, which is stripped to "1" with point 4, that is 1000.
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    }
  }
  strip_trailing_zeros(d);
  // A value rounded to nothing is written as unsigned zero.
  if (d.digits.empty()) d.negative = false;
  return d;
}

// Trimmed number text with `sig` significant digits; `exp_char` and `exp_digits` give the
// exponent form ("E", 2 or "D", 3). An infinite or undefined value has no digits: "*",
// which no reader takes for a number.
std::string trimmed_text(double v, int sig, char exp_char, int exp_digits) {
  if (!std::isfinite(v)) return "*";
  DecimalDigits d = round_significant(exact_decimal(v), sig);
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  const int nd = static_cast<int>(d.digits.size());
  // e is the scientific exponent: point 1 means d.ddd x 10^0.
  const int e = d.point - 1;
  // For a single, 0.00001 (digits "1", point -4) is plain, since 4 zeros plus 1 digit fit in 6.
  // 0.0000125 needs 4 + 3 = 7, so it becomes "1.25E-05". 1234567 rounds to "123457" with point 7,
  // so e is 6 and the text is "1.23457E+06".
  const bool plain = (e >= 0 && e < sig) || (e < 0 && (-e - 1 + nd) <= sig);
  if (plain) {
    if (d.point >= nd) {
      out += d.digits;
      // Example: digits "12" with point 4 give "1200".
      out.append(d.point - nd, '0');
    } else if (d.point > 0) {
      out += d.digits.substr(0, d.point);
      out += '.';
      out += d.digits.substr(d.point);
    } else {
      // With point at or below zero there is no "0" before the point, and -point zeros follow it:
      // digits "5" with point -1 give ".05".
      out += '.';
      out.append(-d.point, '0');
      out += d.digits;
    }
    return out;
  }
  out += d.digits[0];
  if (nd > 1) {
    out += '.';
    out += d.digits.substr(1);
  }
  out += exp_char;
  out += e < 0 ? '-' : '+';
  std::string ed = std::to_string(e < 0 ? -e : e);
  // Example: exponent 6 with two digits gives "06"; exponent 20 of a double with three digits
  // gives "020".
  if (static_cast<int>(ed.size()) < exp_digits) ed.insert(0, exp_digits - ed.size(), '0');
  out += ed;
  return out;
}

std::string with_sign_column(std::string trimmed) {
  if (!trimmed.empty() && trimmed[0] == '-') return trimmed;
  return " " + trimmed;
}

std::string item_text(const RecordItem& it) {
  // The indexes follow the order of the variant: string, float, int, double.
  switch (it.value.index()) {
    case 0: return "\"" + std::get<0>(it.value) + "\"";
    case 1: return trimmed_number_text(std::get<1>(it.value));
    case 2: return trimmed_number_text(std::get<2>(it.value));
    default: return trimmed_number_text_d(std::get<3>(it.value));
  }
}

template <class Items>
std::string join_record(const Items& items) {
  std::string out;
  bool first = true;
  for (const RecordItem& it : items) {
    if (!first) out += ',';
    first = false;
    out += item_text(it);
  }
  return out;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

struct Scan {
  double value = 0;
  bool has_digits = false;
  std::size_t end = 0;  // the byte after the number
};

// Reads the number at the start of the text (after blanks).
Scan scan_number(std::string_view s) {
  Scan r;
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && s[i] == '&') {
    // "&" at the end, or followed by a letter other than H or O, reads as no number: value 0.
    if (i + 1 >= s.size()) return r;
    char kind = s[i + 1];
    int base = (kind == 'H' || kind == 'h') ? 16 : (kind == 'O' || kind == 'o') ? 8 : 0;
    if (base == 0) return r;
    i += 2;
    uint64_t v = 0;
    bool big = false;
    for (; i < s.size(); ++i) {
      char c = s[i];
      int dv;
      if (is_digit(c)) dv = c - '0';
      else if (base == 16 && c >= 'A' && c <= 'F') dv = c - 'A' + 10;
      else if (base == 16 && c >= 'a' && c <= 'f') dv = c - 'a' + 10;
      else break;
      // A digit too large for the base ends the number, e.g. '8' after &O.
      if (dv >= base) break;
      r.has_digits = true;
      // Past this bound the next multiply could wrap 64 bits. The value is then given as 2^64.
      if (v > (UINT64_MAX >> 4)) big = true;
      v = v * base + dv;
    }
    if (!r.has_digits) return r;
    r.end = i;
    // Up to 16 bits: a signed 16-bit value; up to 32 bits: a signed 32-bit value.
    if (big) r.value = std::ldexp(1.0, 64);
    else if (v <= 0xFFFF) r.value = static_cast<int16_t>(static_cast<uint16_t>(v));
    else if (v <= 0xFFFFFFFFull) r.value = static_cast<int32_t>(static_cast<uint32_t>(v));
    else r.value = static_cast<double>(v);
    return r;
  }
  std::string canon;
  // canon holds only the accepted characters, so strtod never sees the bytes after the number.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) canon += s[i++];
  bool point = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (is_digit(c)) {
      r.has_digits = true;
      canon += c;
    } else if (c == '.' && !point) {
      point = true;
      canon += c;
    } else {
      break;
    }
  }
  if (!r.has_digits) return r;
  // strtod does not read a D exponent, so any of the four letters becomes 'e'. A letter without
  // exponent digits is not consumed: "12E" reads 12, and end stays on the 'E'.
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exp = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
    bool exp_digits = false;
    while (j < s.size() && is_digit(s[j])) {
      exp += s[j++];
      exp_digits = true;
    }
    if (exp_digits) {
      canon += exp;
      i = j;
    }
  }
  r.end = i;
  // A magnitude beyond a double comes back from strtod as infinity. The field readers check for
  // that.
  r.value = std::strtod(canon.c_str(), nullptr);
  return r;
}

int64_t checked_round(double v, double lo, double hi, bool half_even) {
  // nearbyint rounds in the current mode, by default to nearest with ties to even. std::round
  // rounds halves away from zero.
  double r = half_even ? std::nearbyint(v) : std::round(v);
  // The negated test also rejects NaN, for which both comparisons are false.
  if (!(r >= lo && r <= hi)) throw KovError(kOverflow, {}, 0, "overflow");
  return static_cast<int64_t>(r);
}

}  // namespace

DecimalDigits exact_decimal(double v) {
  DecimalDigits d;
  d.negative = std::signbit(v);
  if (v == 0 || !std::isfinite(v)) return d;
  double a = std::fabs(v);
  int e2 = 0;
  std::frexp(a, &e2);
  // a = M * 2^(e2 - 53) with an integer M; that many fraction digits print it exactly.
  int frac = 53 - e2;
  if (frac < 0) frac = 0;
  // The 400 extra bytes cover the integer part, which for a double has at most 309 digits.
  std::vector<char> buf(static_cast<std::size_t>(frac) + 400);
  int n = std::snprintf(buf.data(), buf.size(), "%.*f", frac, a);
  std::string s(buf.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
  std::size_t dot = s.find('.');
  std::string ip = dot == std::string::npos ? s : s.substr(0, dot);
  std::string fp = dot == std::string::npos ? "" : s.substr(dot + 1);
  // Example: 12.5 gives ip "12", so digits "125" with point 2. 0.0625 has no nonzero integer
  // digit, so the fraction branch gives digits "625" with point -1.
  std::size_t lead = ip.find_first_not_of('0');
  if (lead != std::string::npos) {
    d.digits = ip.substr(lead) + fp;
    d.point = static_cast<int>(ip.size() - lead);
  } else {
    std::size_t z = fp.find_first_not_of('0');
    if (z == std::string::npos) return DecimalDigits{};
    d.digits = fp.substr(z);
    d.point = -static_cast<int>(z);
  }
  strip_trailing_zeros(d);
  return d;
}

DecimalDigits round_significant(DecimalDigits d, int count) { return round_at(std::move(d), count); }

DecimalDigits round_decimals(DecimalDigits d, int decimals) {
  if (d.digits.empty()) return d;
  // keep counts the digits before the point plus the decimals: 12.345 (point 2) to 2 decimals
  // keeps 4 digits.
  long keep = static_cast<long>(d.point) + decimals;
  return round_at(std::move(d), keep);
}

// Example: 0.1f is exactly 0.100000001490116..., which rounds to 6 digits as "1" with point 0 and
// is written ".1".
std::string trimmed_number_text(float v) { return trimmed_text(v, 6, 'E', 2); }
std::string trimmed_number_text(int v) { return std::to_string(v); }
std::string trimmed_number_text_d(double v) { return trimmed_text(v, 15, 'D', 3); }

std::string number_text(float v) { return with_sign_column(trimmed_number_text(v)); }
std::string number_text(int v) { return with_sign_column(trimmed_number_text(v)); }
std::string number_text_d(double v) { return with_sign_column(trimmed_number_text_d(v)); }

std::string record_line(std::initializer_list<RecordItem> items) { return join_record(items); }
std::string record_line(const std::vector<RecordItem>& items) { return join_record(items); }

// Text without a number leaves the Scan default of 0.
double text_value(std::string_view text) { return scan_number(text).value; }

double field_value(std::string_view text) {
  const Scan r = scan_number(text);
  // Older programs wrote "1.#INF", "1.#IND" or "-1.#QNAN" for a value without a number;
  // read up to the "#" it would become 1.
  if (!r.has_digits || (r.end < text.size() && text[r.end] == '#'))
    throw KovError(kNotANumber, {}, 0, "number field without a number");
  return r.value;
}

bool starts_with_number(std::string_view text) { return scan_number(text).has_digits; }

int16_t to_int16(double v) { return static_cast<int16_t>(checked_round(v, -32768, 32767, true)); }
int16_t to_int16_arg(double v) { return static_cast<int16_t>(checked_round(v, -32768, 32767, false)); }
int32_t to_int32(double v) {
  return static_cast<int32_t>(checked_round(v, -2147483648.0, 2147483647.0, true));
}
int32_t to_int32_arg(double v) {
  return static_cast<int32_t>(checked_round(v, -2147483648.0, 2147483647.0, false));
}
bool fits_int16(double v) {
  // This uses the same rounding as to_int16 but does not throw. NaN fails both comparisons and so
  // does not fit.
  double r = std::nearbyint(v);
  return r >= -32768 && r <= 32767;
}

// NaN fails the comparison, and an infinity exceeds the maximum, so neither fits.
bool fits_single(double v) { return std::fabs(v) <= std::numeric_limits<float>::max(); }

}  // namespace kov
