// Printed lines, the picture formatter and hexadecimal text.
#include "screen/number_text.h"

#include <cmath>
#include <vector>

#include "platform/cp932.h"
#include "platform/errors.h"
#include "platform/window.h"

namespace kov {

namespace {

constexpr int kIllegalCall = 5;
constexpr int kTypeMismatch = 13;

// Number is a numeric field, TextFixed an & ... & field of fixed width, TextAll a lone & showing
// the whole text, and TextFirst a ! showing one character.
enum class FieldKind { Number, TextFixed, TextAll, TextFirst };

struct Field {
  FieldKind kind = FieldKind::Number;
  int width = 0;  // W: "#", "*", "," and a leading "+" before the point; text: field width
  int decimals = 0;
  bool point = false;
  bool commas = false;
  bool stars = false;
  bool lead_plus = false;
  bool trail_plus = false;
  bool trail_minus = false;
  bool exponent = false;
};

// parse_picture splits a picture into these; only the last segment may hold literal text without a
// field.
struct Segment {
  std::string literal;  // text before the field
  bool has_field = false;
  Field field;
};

bool at(std::string_view s, std::size_t i, char c) { return i < s.size() && s[i] == c; }

// Parses a numeric field starting at i; returns the index after it.
std::size_t parse_number_field(std::string_view s, std::size_t i, Field& f) {
  f.kind = FieldKind::Number;
  // A leading '+' takes one width position and rules out a trailing sign.
  if (at(s, i, '+')) {
    f.lead_plus = true;
    ++f.width;
    ++i;
  }
  // "**" takes two width positions and makes the padding '*' instead of blanks.
  if (at(s, i, '*') && at(s, i + 1, '*')) {
    f.stars = true;
    f.width += 2;
    i += 2;
  }
  while (i < s.size()) {
    if (s[i] == '#') {
      ++f.width;
      ++i;
    } else if (s[i] == ',' && (at(s, i + 1, '#') || at(s, i + 1, ',') || at(s, i + 1, '.'))) {
      f.commas = true;
      ++f.width;
      ++i;
    } else {
      break;
    }
  }
  if (at(s, i, '.')) {
    f.point = true;
    ++i;
    while (at(s, i, '#')) {
      ++f.decimals;
      ++i;
    }
  }
  if (s.substr(i, 4) == "^^^^") {
    f.exponent = true;
    i += 4;
  }
  if (!f.lead_plus && at(s, i, '+')) {
    f.trail_plus = true;
    ++i;
  } else if (!f.lead_plus && at(s, i, '-')) {
    f.trail_minus = true;
    ++i;
  }
  return i;
}

std::vector<Segment> parse_picture(std::string_view s) {
  std::vector<Segment> out;
  Segment cur;
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // Two-byte characters go into the literal whole, so a second byte that equals '#', '&' or '!'
    // is never taken as a field.
    if (is_lead_byte(b) && i + 1 < s.size()) {
      cur.literal.append(s.substr(i, 2));
      i += 2;
      continue;
    }
    char c = s[i];
    // A field starts at '#', ".#", "+#" or "**"; a lone '.', '+' or '*' is literal text.
    bool number_start = c == '#' || (c == '.' && at(s, i + 1, '#')) || (c == '+' && at(s, i + 1, '#')) ||
                        (c == '*' && at(s, i + 1, '*'));
    if (number_start) {
      i = parse_number_field(s, i, cur.field);
    } else if (c == '&') {
      // & followed by blanks and another & is a fixed field whose width counts both ampersands, so
      // "&   &" has width 5. Without the closing &, only the first & is consumed, and any blanks
      // after it become literal text.
      std::size_t j = i + 1;
      while (at(s, j, ' ')) ++j;
      if (at(s, j, '&')) {
        cur.field.kind = FieldKind::TextFixed;
        cur.field.width = static_cast<int>(j - i + 1);
        i = j + 1;
      } else {
        cur.field.kind = FieldKind::TextAll;
        i += 1;
      }
    } else if (c == '!') {
      cur.field.kind = FieldKind::TextFirst;
      i += 1;
    } else {
      cur.literal += c;
      ++i;
      continue;
    }
    cur.has_field = true;
    out.push_back(std::move(cur));
    cur = Segment{};
  }
  // An empty picture still yields one empty segment, so format_using can read front().
  if (!cur.literal.empty() || out.empty()) out.push_back(std::move(cur));
  return out;
}

// The number as the field shows it; false when it does not fit.
bool format_fixed(const Field& f, double v, std::string& out) {
  // Rounds to the field's decimals first. A rounded result with no digits is taken as
  // non-negative, so zero never gets a minus sign.
  DecimalDigits d = round_decimals(exact_decimal(v), f.decimals);
  const bool neg = d.negative && !d.digits.empty();
  std::string int_digits;
  // The first d.point digits stand before the point, padded with zeros: digits "12" with point 4
  // give "1200".
  if (d.point > 0) {
    int_digits = d.digits.substr(0, std::min<std::size_t>(d.point, d.digits.size()));
    if (static_cast<int>(int_digits.size()) < d.point) int_digits.append(d.point - int_digits.size(), '0');
  }
  std::string frac;
  for (int k = 0; k < f.decimals; ++k) {
    // A negative idx gives leading zeros after the point: digits "5" with point -1 and two
    // decimals give "05".
    int idx = d.point + k;  // index into digits of the k-th decimal
    frac += (idx >= 0 && idx < static_cast<int>(d.digits.size())) ? d.digits[idx] : '0';
  }
  // Commas are inserted every three digits from the right, so "1234567" becomes "1,234,567". The
  // commas then count against the width.
  if (f.commas && int_digits.size() > 3) {
    std::string grouped;
    int n = static_cast<int>(int_digits.size());
    for (int k = 0; k < n; ++k) {
      if (k > 0 && (n - k) % 3 == 0) grouped += ',';
      grouped += int_digits[k];
    }
    int_digits = grouped;
  }
  std::string sign;
  // A leading '+' always shows a sign. With a trailing sign the sign goes after the number;
  // otherwise only negatives get '-', inside the width.
  if (f.lead_plus) sign = neg ? "-" : "+";
  else if (!f.trail_plus && !f.trail_minus && neg) sign = "-";
  std::string left = sign + int_digits;
  // Too wide returns false, and format_item then falls back to '%' and the plain number text.
  if (static_cast<int>(left.size()) > f.width) return false;
  // A zero goes before the point when there are no integer digits and room remains: 0.5 in "##.#"
  // gives " 0.5".
  if (int_digits.empty() && static_cast<int>(left.size()) < f.width) left += '0';
  out.assign(f.width - left.size(), f.stars ? '*' : ' ');
  out += left;
  if (f.point) out += '.' + frac;
  if (f.trail_plus) out += neg ? '-' : '+';
  if (f.trail_minus) out += neg ? '-' : ' ';
  return true;
}

std::string format_exponent(const Field& f, double v) {
  const bool trailing = f.trail_plus || f.trail_minus;
  // Without a trailing sign, one width position is kept for the sign. The k integer digits plus
  // the decimals give n significant digits. Example: "##.##^^^^" gives k 1 and n 3, and 1234.5
  // becomes " 1.23E+03".
  int k = trailing ? f.width : f.width - 1;  // integer digits
  if (k < 0) k = 0;
  int n = k + f.decimals;
  DecimalDigits d = exact_decimal(v);
  int exp = 0;
  std::string digits;
  if (n > 0 && !d.digits.empty()) {
    d = round_significant(d, n);
    // The exponent is chosen so the mantissa has exactly k digits before the point.
    exp = d.point - k;
  }
  const bool neg = d.negative && !d.digits.empty();
  digits = d.digits;
  // Pads with zeros or cuts to n digits. A value with no digits keeps exponent 0.
  digits.resize(n, '0');
  std::string out;
  if (f.lead_plus) out += neg ? '-' : '+';
  else if (!trailing) out += neg ? '-' : ' ';
  out += digits.substr(0, k);
  if (f.point) out += '.' + digits.substr(k);
  out += 'E';
  out += exp < 0 ? '-' : '+';
  int a = exp < 0 ? -exp : exp;
  // The exponent always shows at least two digits: E+03, E-12.
  if (a < 10) out += '0';
  out += std::to_string(a);
  if (f.trail_plus) out += neg ? '-' : '+';
  if (f.trail_minus) out += neg ? '-' : ' ';
  return out;
}

std::string format_text_field(const Field& f, std::string_view text) {
  switch (f.kind) {
    case FieldKind::TextAll:
      return std::string(text);
    case FieldKind::TextFirst: {
      // When cp932_fit(text, 1) gives 0, the prefix that fits two bytes is taken, so a two-byte
      // first character is kept whole.
      if (text.empty()) return " ";
      return std::string(text.substr(0, cp932_fit(text, 1) ? 1 : cp932_fit(text, 2)));
    }
    default: {
      // The text is cut to what cp932_fit allows within the width, then padded with blanks to
      // exactly the width.
      std::string out(text.substr(0, cp932_fit(text, f.width)));
      out.append(f.width - out.size(), ' ');
      return out;
    }
  }
}

// Alternative 0 is text and needs a text field; alternatives 1..3 are numbers and need a numeric
// field. Any other pairing throws the type-mismatch error.
std::string format_item(const Field& f, const UsingItem& item) {
  const bool text_field = f.kind != FieldKind::Number;
  if (item.value.index() == 0) {
    if (!text_field) throw KovError(kTypeMismatch, {}, 0, "type mismatch");
    return format_text_field(f, std::get<0>(item.value));
  }
  if (text_field) throw KovError(kTypeMismatch, {}, 0, "type mismatch");
  double v = item.value.index() == 1   ? std::get<1>(item.value)
             : item.value.index() == 2 ? std::get<2>(item.value)
                                       : std::get<3>(item.value);
  std::string out;
  if (!std::isfinite(v)) {
    // No digits to show: stars over the width the field takes, so columns stay in place.
    if (f.exponent) out = format_exponent(f, 0);
    else format_fixed(f, 0, out);  // zero always fits
    return std::string(out.size(), '*');
  }
  if (f.exponent) return format_exponent(f, v);
  if (format_fixed(f, v, out)) return out;
  // Does not fit: "%" and the number text.
  switch (item.value.index()) {
    case 1: return "%" + number_text(std::get<1>(item.value));
    case 2: return "%" + number_text(std::get<2>(item.value));
    default: return "%" + number_text_d(std::get<3>(item.value));
  }
}

}  // namespace

// Each printed number is followed by one blank.
std::string printed_number_text(float v) { return number_text(v) + " "; }
std::string printed_number_text(int v) { return number_text(v) + " "; }
std::string printed_number_text_d(double v) { return number_text_d(v) + " "; }

PrintedLine& PrintedLine::text(std::string_view s) {
  line_ += s;
  return *this;
}
PrintedLine& PrintedLine::number(float v) {
  line_ += printed_number_text(v);
  return *this;
}
PrintedLine& PrintedLine::number(int v) {
  line_ += printed_number_text(v);
  return *this;
}
PrintedLine& PrintedLine::number_d(double v) {
  line_ += printed_number_text_d(v);
  return *this;
}
PrintedLine& PrintedLine::zone() {
  // Pads to the next multiple of 14 and always adds at least one blank: length 3 becomes 14,
  // length 14 becomes 28.
  std::size_t next = (line_.size() / 14 + 1) * 14;
  line_.append(next - line_.size(), ' ');
  return *this;
}

// The picture is repeated until the items run out. It stops at the first field left without an
// item, still adding that segment's literal. Example: "A# " with items 1 and 2 gives "A1 A2 ".
std::string format_using(std::string_view picture, std::initializer_list<UsingItem> items) {
  std::vector<Segment> segs = parse_picture(picture);
  bool any_field = false;
  for (auto& s : segs) any_field = any_field || s.has_field;
  // A picture without a field shows its text once.
  if (!any_field) return segs.front().literal;
  std::string out;
  auto it = items.begin();
  // A picture that has fields needs at least one item.
  if (it == items.end()) throw KovError(kIllegalCall, {}, 0, "no value for the picture");
  while (true) {
    for (const Segment& s : segs) {
      if (s.has_field && it == items.end()) return out + s.literal;
      out += s.literal;
      if (s.has_field) out += format_item(s.field, *it++);
    }
    if (it == items.end()) return out;
  }
}

std::string format_picture(std::string_view picture, float v) { return format_using(picture, {v}); }
std::string format_picture(std::string_view picture, int v) { return format_using(picture, {v}); }
std::string format_picture_d(std::string_view picture, double v) {
  return format_using(picture, {UsingItem::d(v)});
}
std::string format_picture_text(std::string_view picture, std::string_view text) {
  return format_using(picture, {text});
}

// The kind of the first field decides; a picture without fields is not a text picture.
bool is_text_picture(std::string_view picture) {
  for (const Segment& s : parse_picture(picture)) {
    if (s.has_field) return s.field.kind != FieldKind::Number;
  }
  return false;
}

std::string hex_text(int16_t v) {
  char buf[8];
  // Shows the 16-bit two's-complement pattern: -1 gives "FFFF".
  std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(static_cast<uint16_t>(v)));
  return buf;
}

std::string hex_text(int32_t v) {
  char buf[12];
  // Shows the 32-bit pattern: -1 gives "FFFFFFFF".
  std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(static_cast<uint32_t>(v)));
  return buf;
}

std::optional<int> typed_int16(std::string_view text) {
  const double v = text_value(text);
  // Empty when the typed value does not fit an int16; otherwise it is converted by to_int16.
  if (!fits_int16(v)) return std::nullopt;
  return to_int16(v);
}

std::optional<int> typed_int16_in(std::string_view text, int lo, int hi) {
  const std::optional<int> n = typed_int16(text);
  // Both bounds are inclusive; a value that does not fit an int16 also fails.
  if (!n || *n < lo || *n > hi) return std::nullopt;
  return n;
}

bool number_text_fits(std::string_view text) {
  // Also refuses any double quote, carriage return or line feed in the text.
  return fits_single(text_value(text)) && text.find_first_of("\"\r\n") == std::string_view::npos;
}

}  // namespace kov
