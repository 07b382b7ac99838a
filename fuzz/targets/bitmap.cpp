// The .BMP reader: a picture that reads must hold width x height pixels; its corners and
// the points beyond them are looked up.
#include "harness.h"

#include <cstdlib>

#include "platform/bitmap.h"

using namespace kov;

void fuzz_one(std::string_view data) {
  fuzz::put("FUZZ.BMP", data);
  Bitmap b = read_bmp(fuzz::scratch() / "FUZZ.BMP");
  if (b.width < 0 || b.height < 0 || b.pixels.size() != std::size_t(b.width) * std::size_t(b.height)) std::abort();
  for (int y : {-1, 0, b.height / 2, b.height - 1, b.height})
    for (int x : {-1, 0, b.width / 2, b.width - 1, b.width}) b.pixel(x, y);
}
