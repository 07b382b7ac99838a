// Conversions between the program's types (cp932 text, packed colours, pictures) and Qt's.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <string>
#include <string_view>

#include "platform/bitmap.h"

namespace kov {

QString to_qstring(std::string_view cp932);           // lossy: bytes without a character show '?'
std::string to_cp932(const QString& s);                // "" when a character has no cp932 form
inline QColor to_qcolor(std::uint32_t c) { return QColor(int(c & 255), int(c >> 8 & 255), int(c >> 16 & 255)); }
QImage to_qimage(const Bitmap& b);
Bitmap to_bitmap(const QImage& image);

}  // namespace kov
