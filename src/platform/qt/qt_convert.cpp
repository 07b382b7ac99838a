// Qt conversions.
#include "platform/qt/qt_convert.h"

#include "platform/cp932.h"

namespace kov {

QString to_qstring(std::string_view cp932) { return QString::fromStdString(cp932_to_utf8_lossy(cp932)); }

std::string to_cp932(const QString& s) {
  auto b = utf8_to_cp932(s.toStdString());
  return b ? *b : std::string();
}

QImage to_qimage(const Bitmap& b) {
  QImage img(b.width, b.height, QImage::Format_RGB32);
  for (int y = 0; y < b.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < b.width; ++x) {
      // Pixels are stored row by row, so (x, y) sits at y*width+x, computed in size_t; a packed
      // colour keeps red in its low byte, then green, then blue, so 0x0080FF gives red 255, green
      // 128, blue 0.
      std::uint32_t c = b.pixels[std::size_t(y) * b.width + x];
      line[x] = qRgb(int(c & 255), int(c >> 8 & 255), int(c >> 16 & 255));
    }
  }
  return img;
}

Bitmap to_bitmap(const QImage& image) {
  // Converting first lets each scanline be read as QRgb whatever the source format, with any alpha
  // dropped.
  QImage img = image.convertToFormat(QImage::Format_RGB32);
  Bitmap b(img.width(), img.height());
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) b.set_pixel(x, y, rgb_colour(qRed(line[x]), qGreen(line[x]), qBlue(line[x])));
  }
  return b;
}

}  // namespace kov
