// The .BMP reader: a picture that reads must hold width x height pixels; its corners and
// the points beyond them are looked up. Pictures that claim more than a million pixels are
// passed over: a few bytes of run-length data can claim one up to the reader's cap, and filling
// it under the sanitizers takes seconds, which afl-fuzz would save as a hang. The cap itself is
// checked by the unit tests.
#include "harness.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/bitmap.h"

using namespace kov;

namespace {

bool claims_a_large_picture(std::string_view data) {
  if (data.size() < 26) return false;
  int32_t w = 0, h = 0;
  std::memcpy(&w, data.data() + 18, 4);
  std::memcpy(&h, data.data() + 22, 4);
  const long long pixels = std::llabs(static_cast<long long>(w)) * std::llabs(static_cast<long long>(h));
  return pixels > (1LL << 20);
}

}  // namespace

void fuzz_one(std::string_view data) {
  if (claims_a_large_picture(data)) return;
  fuzz::put("FUZZ.BMP", data);
  Bitmap b = read_bmp(fuzz::scratch() / "FUZZ.BMP");
  if (b.width < 0 || b.height < 0 || b.pixels.size() != std::size_t(b.width) * std::size_t(b.height)) std::abort();
  for (int y : {-1, 0, b.height / 2, b.height - 1, b.height})
    for (int x : {-1, 0, b.width / 2, b.width - 1, b.width}) b.pixel(x, y);
}
