// Pictures in memory and the .BMP file reader: pixel colours as red + 256 * green + 65536 * blue.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kov {

struct Bitmap {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // row by row from the top; red + 256 * green + 65536 * blue

  Bitmap() = default;
  Bitmap(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
  // The colour of pixel (x, y), or -1 for a point the picture does not have.
  long pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    return static_cast<long>(pixels[std::size_t(y) * width + x]);
  }
  void set_pixel(int x, int y, std::uint32_t colour) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[std::size_t(y) * width + x] = colour;
  }
};

inline constexpr std::uint32_t rgb_colour(int red, int green, int blue) {
  return std::uint32_t(red & 255) | std::uint32_t(green & 255) << 8 | std::uint32_t(blue & 255) << 16;
}

// Error numbers of the picture reader (KovError::number).
namespace bitmap_error {
inline constexpr int FileNotFound = 53;
inline constexpr int InvalidPicture = 481;
}  // namespace bitmap_error

// Reads a .BMP file (1, 4, 8, 16, 24 or 32 bits a pixel; uncompressed, bit fields, RLE4 or
// RLE8; bottom-up or top-down). A missing or unreadable file throws KovError 53, a file that
// is not such a picture KovError 481; so does a picture of more than 8192 x 8192 pixels or
// one whose uncompressed rows are not all in the file. The path is a host path (programs map
// theirs first).
Bitmap read_bmp(const std::filesystem::path& path);
// The same from the file's bytes.
Bitmap decode_bmp(const std::vector<unsigned char>& bytes);

}  // namespace kov
