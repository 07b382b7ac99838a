// Figure record splitter.
#include "screen/figure_record.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "platform/file_numbers.h"
#include "screen/string_helpers.h"

namespace kov {

namespace {

constexpr std::size_t kMaxSeparators = 20;
constexpr int kFields = 16;

int16_t to_int16_clamped(double v) {
  double r = std::nearbyint(v);
  // NaN fails the comparison and lands on -32768.
  if (!(r >= -32768)) return -32768;  // also NaN
  if (r > 32767) return 32767;
  return static_cast<int16_t>(r);
}

}  // namespace

void DATAC_CHANGER(const std::string& record, FigureFields& out) {
  const std::size_t len = record.size();
  std::vector<std::size_t> seps;  // 0-based positions of the separators
  std::size_t start = 0;
  // Only the first 20 separators are recorded. Fields after them are not split out.
  while (start < len && seps.size() < kMaxSeparators) {
    std::size_t p = record.find('\\', start);
    if (p == std::string::npos) break;
    seps.push_back(p);
    start = p + 1;
    // Once a separator sits at or next to the last byte, the remaining bytes form the trailing
    // open field.
    if (start + 1 >= len) break;  // the next search would start at the last byte or later
  }
  std::string_view r(record);
  auto field = [&](int k) -> std::string_view {  // k = 1..16
    // Field k starts after separator k-1. For "Line\3\", field 1 is "Line", field 2 is "3", and
    // field 3 starts at the end and comes out empty.
    std::size_t from = k == 1 ? 0 : (static_cast<std::size_t>(k - 1) <= seps.size() ? seps[k - 2] + 1 : len);
    if (static_cast<std::size_t>(k) <= seps.size()) return r.substr(from, seps[k - 1] - from);
    if (static_cast<std::size_t>(k - 1) == seps.size() && from <= len) return r.substr(from);
    return {};
  };
  out.kind = trim_blanks(field(1));
  out.colour = to_int16_clamped(text_value(field(2)));
  out.style = to_int16_clamped(text_value(field(3)));
  out.text = trim_blanks(field(4));
  float* numbers[] = {&out.value, &out.x1,       &out.y1, &out.x2, &out.y2,          &out.unused10,
                      &out.unused11, &out.cx,    &out.cy, &out.radius, &out.start_angle, &out.end_angle};
  // Fields 5 to 16 fill the numbers in this order. Fields 10 and 11 are read into the unused
  // members.
  for (int k = 5; k <= kFields; ++k) *numbers[k - 5] = static_cast<float>(text_value(field(k)));
}

}  // namespace kov
