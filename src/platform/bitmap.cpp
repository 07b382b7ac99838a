// The .BMP reader.
#include "platform/bitmap.h"

#include <bit>
#include <fstream>
#include <iterator>

#include "platform/errors.h"

namespace kov {

namespace {

[[noreturn]] void invalid(const char* why) {
  throw KovError(bitmap_error::InvalidPicture, {}, 0, std::string("invalid picture: ") + why);
}

// Bounds-checked little-endian reads.
struct Bytes {
  const std::vector<unsigned char>& b;
  // Every wider read goes through u8, so any byte past the end throws "truncated" instead of being
  // read.
  std::uint32_t u8(std::size_t at) const {
    if (at >= b.size()) invalid("truncated");
    return b[at];
  }
  // For example, bytes 0x34 then 0x12 give 0x1234.
  std::uint32_t u16(std::size_t at) const { return u8(at) | u8(at + 1) << 8; }
  std::uint32_t u32(std::size_t at) const { return u16(at) | u16(at + 2) << 16; }
  // The signed view lets a negative height mark a top-down picture.
  std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
};

// One colour channel of a bit-field pixel, widened or narrowed to 0..255.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0, bits = 0;
  // shift is the mask's trailing zero count and bits its set-bit count. For example, 0x03E0 gives
  // shift 5 and bits 5.
  explicit Channel(std::uint32_t m = 0) : mask(m) {
    if (m) {
      shift = std::countr_zero(m);
      bits = std::popcount(m);
    }
  }
  std::uint32_t get(std::uint32_t px) const {
    if (!mask) return 0;
    std::uint32_t v = (px & mask) >> shift;
    // Eight or more bits keep only the top 8. Fewer are scaled to 0..255 with rounding: with 5
    // bits, v = 31 gives (7905 + 15) / 31 = 255, and v = 16 gives 4095 / 31 = 132.
    if (bits >= 8) return v >> (bits - 8);
    std::uint32_t max = (1u << bits) - 1;
    return (v * 255 + max / 2) / max;
  }
};

// The cap is 2^26 = 67,108,864 pixels.
constexpr std::int64_t kMaxPixels = 1 << 26;

void decode_rle(const Bytes& in, std::size_t at, int bpp, const std::vector<std::uint32_t>& palette,
                Bitmap& out) {
  auto colour = [&](std::uint32_t index) { return index < palette.size() ? palette[index] : 0; };
  int x = 0, row = 0;  // row 0 is the bottom line
  auto put = [&](std::uint32_t index) {
    // Row 0 is the bottom line, so rows are flipped. Pixels outside the picture are dropped, but x
    // still advances.
    if (x < out.width && row < out.height) out.set_pixel(x, out.height - 1 - row, colour(index));
    ++x;
  };
  for (;;) {
    if (at + 1 >= in.b.size()) invalid("RLE data ends without its end mark");
    std::uint32_t count = in.u8(at), value = in.u8(at + 1);
    at += 2;
    if (count > 0) {
      // In 4-bit runs the high nibble comes first, then the low one, alternating. For example,
      // count 3 with value 0x12 gives 1, 2, 1.
      for (std::uint32_t i = 0; i < count; ++i) put(bpp == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 15));
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++row;
    } else if (value == 1) {  // end of picture
      return;
    } else if (value == 2) {  // delta
      x += static_cast<int>(in.u8(at));
      row += static_cast<int>(in.u8(at + 1));
      at += 2;
    } else {  // absolute run of `value` pixels, padded to a 16-bit boundary
      // An absolute run's data is padded to an even byte count. For example, 5 pixels at 4 bits
      // use 3 bytes and advance 4.
      std::size_t nbytes = bpp == 8 ? value : (value + 1) / 2;
      for (std::uint32_t i = 0; i < value; ++i) {
        std::uint32_t b = in.u8(at + (bpp == 8 ? i : i / 2));
        put(bpp == 8 ? b : (i % 2 == 0 ? b >> 4 : b & 15));
      }
      at += nbytes + (nbytes & 1);
    }
    if (row > out.height) return;  // past the top: nothing more can show
  }
}

}  // namespace

Bitmap decode_bmp(const std::vector<unsigned char>& bytes) {
  Bytes in{bytes};
  // The first check makes sure both header size fields can be read before the signature is
  // trusted.
  if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') invalid("no BM signature");
  std::uint32_t data_at = in.u32(10);
  std::uint32_t header = in.u32(14);
  std::int64_t width = 0, height = 0;
  std::uint32_t bpp = 0, compression = 0, colours_used = 0;
  std::size_t palette_entry = 4;
  std::size_t after_header = 14 + std::size_t(header);
  std::uint32_t masks[3] = {0, 0, 0};
  // A 12-byte header holds 16-bit sizes and uses 3-byte palette entries.
  if (header == 12) {
    width = in.u16(18);
    height = in.u16(20);
    bpp = in.u16(24);
    palette_entry = 3;
  } else if (header >= 40 && header <= 124) {
    width = in.i32(18);
    height = in.i32(22);
    bpp = in.u16(28);
    compression = in.u32(30);
    colours_used = in.u32(46);
    if (compression == 3 || compression == 6) {
      // A header of 52 bytes or more holds the masks at offset 54, right after the 14-byte file
      // header and 40 info bytes. A shorter header has them after it, which moves the palette by
      // 12 or 16 bytes.
      std::size_t m = header >= 52 ? 54 : after_header;  // masks inside a V2+ header, else after it
      masks[0] = in.u32(m);
      masks[1] = in.u32(m + 4);
      masks[2] = in.u32(m + 8);
      if (header < 52) after_header += compression == 6 ? 16 : 12;
    }
  } else {
    invalid("unknown header size");
  }
  bool top_down = height < 0;
  if (top_down) height = -height;
  // Both sizes fit in 32 bits, so their product in 64 bits cannot overflow before the cap check.
  if (width <= 0 || height <= 0 || width * height > kMaxPixels) invalid("bad picture size");
  bool rle = compression == 1 || compression == 2;
  if (compression == 1 && bpp != 8) invalid("RLE8 needs 8 bits a pixel");
  if (compression == 2 && bpp != 4) invalid("RLE4 needs 4 bits a pixel");
  if ((compression == 3 || compression == 6) && bpp != 16 && bpp != 32) invalid("bit fields need 16 or 32 bits");
  if (compression > 3 && compression != 6) invalid("unsupported compression");
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) invalid("bad bit count");
  if (rle && top_down) invalid("top-down RLE picture");

  std::vector<std::uint32_t> palette;
  if (bpp <= 8) {
    // colours_used = 0 means a full 2^bpp palette. For example, bpp 8 gives 256 entries.
    std::size_t n = colours_used ? colours_used : (1u << bpp);
    if (n > 256) invalid("palette too large");
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t p = after_header + i * palette_entry;
      if (p + palette_entry > data_at) break;  // short palette: missing entries are black
      // Palette entries are stored blue, green, red.
      palette.push_back(rgb_colour(int(in.u8(p + 2)), int(in.u8(p + 1)), int(in.u8(p))));
    }
  }

  // Uncompressed rows must all be in the file. RLE escapes skip any number of pixels without
  // data, so there only the pixel cap bounds the picture.
  const std::size_t stride = (std::size_t(width) * bpp + 31) / 32 * 4;
  // Rows are padded to 4 bytes. For example, a width of 3 at 24 bits has used = 9 and stride = 12.
  // The last row needs only its used bytes.
  const std::size_t used = (std::size_t(width) * bpp + 7) / 8;
  if (!rle && std::uint64_t(data_at) + stride * std::uint64_t(height - 1) + used > bytes.size()) invalid("truncated");

  // Pixels that RLE skips keep this fill: palette entry 0, or 0 without a palette.
  Bitmap out(static_cast<int>(width), static_cast<int>(height), palette.empty() ? 0 : palette[0]);
  if (rle) {
    decode_rle(in, data_at, int(bpp), palette, out);
    return out;
  }
  // Uncompressed 16-bit pixels use 5-5-5 masks, and 32-bit pixels use 8-8-8 masks with the top
  // byte ignored.
  if (compression == 0 && bpp == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  if (compression == 0 && bpp == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  Channel r(masks[0]), g(masks[1]), b(masks[2]);
  for (int row = 0; row < height; ++row) {
    const unsigned char* line = bytes.data() + data_at + stride * std::size_t(row);
    int y = top_down ? row : static_cast<int>(height) - 1 - row;
    for (int x = 0; x < width; ++x) {
      std::uint32_t c = 0;
      switch (bpp) {
        case 1:
        case 4:
        case 8: {
          std::size_t bit = std::size_t(x) * bpp;
          // Pixels pack from the high bits. For example, at 4 bits, x = 0 shifts by 4 and x = 1 by
          // 0.
          std::uint32_t index = (line[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
          c = index < palette.size() ? palette[index] : 0;
          break;
        }
        case 16: {
          std::uint32_t px = line[x * 2] | line[x * 2 + 1] << 8;
          c = rgb_colour(int(r.get(px)), int(g.get(px)), int(b.get(px)));
          break;
        }
        case 24:
          c = rgb_colour(line[x * 3 + 2], line[x * 3 + 1], line[x * 3]);
          break;
        case 32: {
          std::uint32_t px = line[x * 4] | line[x * 4 + 1] << 8 | line[x * 4 + 2] << 16 |
                             std::uint32_t(line[x * 4 + 3]) << 24;
          c = rgb_colour(int(r.get(px)), int(g.get(px)), int(b.get(px)));
          break;
        }
      }
      out.pixels[std::size_t(y) * out.width + x] = c;
    }
  }
  return out;
}

Bitmap read_bmp(const std::filesystem::path& path) {
  std::error_code ec;
  std::ifstream f;
  // A missing path or a non-file leaves the stream closed and gives FileNotFound; ec only keeps
  // the check from throwing.
  if (std::filesystem::is_regular_file(path, ec)) f.open(path, std::ios::binary);
  if (!f.is_open()) throw KovError(bitmap_error::FileNotFound, {}, 0, "file not found: " + path.string());
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return decode_bmp(bytes);
}

}  // namespace kov
