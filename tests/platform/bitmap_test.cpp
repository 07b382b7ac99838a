// Pixel colours of .BMP files the tests write byte by byte.
#include <gtest/gtest.h>

#include "platform/bitmap.h"
#include "platform/errors.h"
#include "support/test_support.h"

using namespace kov;

namespace {

void put16(std::string& s, unsigned v) {
  s += char(v & 255);
  s += char(v >> 8 & 255);
}
void put32(std::string& s, unsigned v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

// A BMP with a 40-byte header; `extra` (masks, palette) follows the header, then the pixels.
std::string bmp(int width, int height, int bpp, unsigned compression, const std::string& extra,
                const std::string& pixels, unsigned colours_used = 0) {
  std::string s = "BM";
  unsigned offset = 14 + 40 + unsigned(extra.size());
  put32(s, offset + unsigned(pixels.size()));
  put32(s, 0);
  put32(s, offset);
  put32(s, 40);
  put32(s, unsigned(width));
  put32(s, unsigned(height));
  put16(s, 1);
  put16(s, unsigned(bpp));
  put32(s, compression);
  put32(s, unsigned(pixels.size()));
  put32(s, 2835);
  put32(s, 2835);
  put32(s, colours_used);
  put32(s, 0);
  return s + extra + pixels;
}

std::string bgr0(int r, int g, int b) { return {char(b), char(g), char(r), 0}; }

long packed(int r, int g, int b) { return r + 256L * g + 65536L * b; }

}  // namespace

TEST(Bitmap, ReadsTwentyFourBitBottomUpRowsWithPadding) {
  test::TempDir dir;
  // 3 x 2; rows padded to 12 bytes; the bottom row comes first in the file.
  std::string bottom = std::string("\xFF\xFF\xFF", 3) + std::string(3, '\0') + std::string("\x1E\x14\x0A") +
                       std::string(3, '\0');
  std::string top = std::string("\x00\x00\xFF\x00\xFF\x00\xFF\x00\x00", 9) + std::string(3, '\0');
  test::write_bytes("P.BMP", bmp(3, 2, 24, 0, "", bottom + top));
  Bitmap b = read_bmp("P.BMP");
  EXPECT_EQ(b.width, 3);
  EXPECT_EQ(b.height, 2);
  EXPECT_EQ(b.pixel(0, 0), packed(255, 0, 0));
  EXPECT_EQ(b.pixel(1, 0), packed(0, 255, 0));
  EXPECT_EQ(b.pixel(2, 0), packed(0, 0, 255));
  EXPECT_EQ(b.pixel(0, 1), 16777215);
  EXPECT_EQ(b.pixel(1, 1), 0);
  EXPECT_EQ(b.pixel(2, 1), packed(10, 20, 30));
  EXPECT_EQ(b.pixel(3, 0), -1);
  EXPECT_EQ(b.pixel(0, 2), -1);
  EXPECT_EQ(b.pixel(-1, 0), -1);
}

TEST(Bitmap, ReadsPaletteAndBitFieldForms) {
  test::TempDir dir;
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::tuple<int, int, long>> expect;  // x, y, colour
  } cases[] = {
      // 8 bits, top-down (negative height), two palette entries
      {"8-bit top-down", bmp(2, -2, 8, 0, bgr0(1, 2, 3) + bgr0(200, 100, 50), std::string("\0\1\0\0\1\1\0\0", 8), 2),
       {{0, 0, packed(1, 2, 3)}, {1, 0, packed(200, 100, 50)}, {0, 1, packed(200, 100, 50)}}},
      // 1 bit, 9 pixels across two bytes: 1000 0000 1
      {"1-bit", bmp(9, 1, 1, 0, bgr0(0, 0, 0) + bgr0(255, 255, 255), std::string("\x80\x80\0\0", 4)),
       {{0, 0, 16777215}, {1, 0, 0}, {8, 0, 16777215}}},
      // 4 bits: nibbles high first
      {"4-bit", bmp(3, 1, 4, 0, bgr0(0, 0, 0) + bgr0(9, 9, 9) + bgr0(7, 0, 0), std::string("\x12\x00\0\0", 4), 3),
       {{0, 0, packed(9, 9, 9)}, {1, 0, packed(7, 0, 0)}, {2, 0, 0}}},
      // 16 bits 5-5-5: 0x7C00 full red, 0x001F full blue
      {"16-bit", bmp(2, 1, 16, 0, "", std::string("\x00\x7C\x1F\x00", 4)),
       {{0, 0, packed(255, 0, 0)}, {1, 0, packed(0, 0, 255)}}},
      // 32 bits with bit fields after the header (R in the low byte here)
      {"32-bit fields", bmp(1, 1, 32, 3, std::string("\xFF\0\0\0\0\xFF\0\0\0\0\xFF\0", 12), std::string("\x0A\x14\x1E\x00", 4)),
       {{0, 0, packed(10, 20, 30)}}},
      // RLE8: 3 pixels of index 1 on the bottom row, end of line, absolute run 0 1 on the top, end
      {"RLE8", bmp(3, 2, 8, 1, bgr0(0, 0, 0) + bgr0(50, 60, 70), std::string("\x03\x01\x00\x00\x00\x03\x00\x01\x00\x00\x00\x01", 12), 2),
       {{0, 1, packed(50, 60, 70)}, {2, 1, packed(50, 60, 70)}, {0, 0, 0}, {1, 0, packed(50, 60, 70)}, {2, 0, 0}}},
  };
  for (const auto& c : cases) {
    test::write_bytes("C.BMP", c.file);
    Bitmap b = read_bmp("C.BMP");
    for (auto [x, y, colour] : c.expect) EXPECT_EQ(b.pixel(x, y), colour) << c.name << " at " << x << "," << y;
  }
}

TEST(Bitmap, MissingAndCorruptFilesGiveNumberedErrors) {
  test::TempDir dir;
  auto error_of = [](const std::string& name) {
    try {
      read_bmp(name);
    } catch (const KovError& e) {
      return e.number;
    }
    return 0;
  };
  EXPECT_EQ(error_of("NONE.BMP"), 53);
  std::filesystem::create_directory("FOLDER.BMP");
  EXPECT_EQ(error_of("FOLDER.BMP"), 53);
  std::string good = bmp(3, 2, 24, 0, "", std::string(24, '\0'));
  struct Case {
    const char* name;
    std::string bytes;
  } corrupt[] = {
      {"empty", ""},
      {"not BM", "XX" + good.substr(2)},
      {"pixels cut short", good.substr(0, good.size() - 5)},
      {"zero width", bmp(0, 2, 24, 0, "", std::string(24, '\0'))},
      {"bit count 7", bmp(3, 2, 7, 0, "", std::string(24, '\0'))},
      {"JPEG inside", bmp(3, 2, 24, 4, "", std::string(24, '\0'))},
      {"huge", bmp(100000, 100000, 24, 0, "", "")},
      {"RLE without end", bmp(2, 1, 8, 1, bgr0(0, 0, 0), std::string("\x02\x00", 2), 1)},
  };
  for (const auto& c : corrupt) {
    test::write_bytes("BAD.BMP", c.bytes);
    EXPECT_EQ(error_of("BAD.BMP"), 481) << c.name;
  }
}

TEST(Bitmap, SparseRunLengthPicturesAreRead) {
  // Deltas, line ends and the picture's end skip pixels without data: a few bytes may hold
  // a large picture. Skipped pixels keep palette entry 0 (black here).
  const std::string palette = bgr0(0, 0, 0) + bgr0(50, 60, 70) + bgr0(200, 100, 50) + bgr0(1, 2, 3);
  const long c1 = packed(50, 60, 70), c2 = packed(200, 100, 50), c3 = packed(1, 2, 3);
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::tuple<int, int, long>> expect;  // x, y, colour
  } cases[] = {
      // 200 x 100 from 28 bytes: delta to (5, row 3), 2 x index 1, end of line, delta to x 199,
      // index 2, end of line, delta up 94 rows to the top, absolute 1 2 1 (padded), end.
      {"RLE8",
       bmp(200, 100, 8, 1, palette,
           std::string("\x00\x02\x05\x03\x02\x01\x00\x00\x00\x02\xC7\x00\x01\x02\x00\x00"
                       "\x00\x02\x00\x5E\x00\x03\x01\x02\x01\x00\x00\x01",
                       28),
           4),
       {{4, 96, 0}, {5, 96, c1}, {6, 96, c1}, {7, 96, 0}, {199, 95, c2}, {198, 95, 0},
        {0, 0, c1}, {1, 0, c2}, {2, 0, c1}, {3, 0, 0}, {0, 99, 0}, {199, 1, 0}}},
      // 200 x 100 from 14 bytes: delta to (10, row 50), 3 pixels 1 2 1, end of line, absolute
      // 1 2 3, end.
      {"RLE4",
       bmp(200, 100, 4, 2, palette, std::string("\x00\x02\x0A\x32\x03\x12\x00\x00\x00\x03\x12\x30\x00\x01", 14), 4),
       {{9, 49, 0}, {10, 49, c1}, {11, 49, c2}, {12, 49, c1}, {13, 49, 0},
        {0, 48, c1}, {1, 48, c2}, {2, 48, c3}, {3, 48, 0}, {0, 0, 0}, {199, 99, 0}}},
  };
  for (const auto& c : cases) {
    Bitmap b;
    try {
      b = decode_bmp(std::vector<unsigned char>(c.file.begin(), c.file.end()));
    } catch (const KovError& e) {
      ADD_FAILURE() << c.name << " refused: " << e.what();
      continue;
    }
    EXPECT_EQ(b.width, 200) << c.name;
    EXPECT_EQ(b.height, 100) << c.name;
    for (auto [x, y, colour] : c.expect) EXPECT_EQ(b.pixel(x, y), colour) << c.name << " at " << x << "," << y;
  }
}

TEST(Bitmap, APictureBeyondItsDataOrThePixelCapIsRefused) {
  // Uncompressed rows must all be in the file; a run-length picture, whose escapes may skip
  // any number of pixels, is bounded by the pixel cap (8192 x 8192) alone. Either is refused
  // before any pixel is kept.
  auto runs = [](const std::string& pair, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += pair;
    return s + std::string("\x00\x01", 2);
  };
  const std::string palette = bgr0(0, 0, 0) + bgr0(9, 9, 9);
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"RLE8 of 1 KB claiming 8192 x 8193", bmp(8192, 8193, 8, 1, palette, runs(std::string("\xFF\x01", 2), 480), 2)},
      {"RLE4 claiming 4 x 16777217",
       bmp(4, 16777217, 4, 2, palette, runs(std::string("\x04\x11\x00\x00", 4), 30), 2)},
      {"RLE8 with only its end claiming 65536 x 1025", bmp(65536, 1025, 8, 1, palette, runs("", 0), 2)},
      {"24 bits claiming 4096 x 4096 in 1 KB", bmp(4096, 4096, 24, 0, "", std::string(1000, '\0'))},
  };
  for (const auto& c : cases) {
    try {
      decode_bmp(std::vector<unsigned char>(c.bytes.begin(), c.bytes.end()));
      ADD_FAILURE() << c.name << " was read";
    } catch (const KovError& e) {
      EXPECT_EQ(e.number, 481) << c.name;
    }
  }
  // Two full runs and the end mark fill a line of 510 pixels.
  const std::string full = bmp(510, 1, 8, 1, palette, runs(std::string("\xFF\x01", 2), 2), 2);
  const Bitmap b = decode_bmp(std::vector<unsigned char>(full.begin(), full.end()));
  EXPECT_EQ(b.pixel(509, 0), packed(9, 9, 9));
}
