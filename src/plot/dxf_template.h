// The fixed lines of every DXF drawing, held as constant data in dxf_template_data.cpp.
#pragma once

namespace kov {

inline constexpr int kDxfHeaderLineCount = 1684;
inline constexpr int kDxfHandseedLine = 496;   // value line of $HANDSEED (1-based)
inline constexpr int kDxfFontFileLine = 1382;  // font file of the text style STANDARD
inline constexpr int kDxfClosingLineCount = 90;  // "  0" "ENDSEC" .. "  0" "EOF"

// Header lines 1..1684 at index 0..1683; the two variable lines hold "".
extern const char* const kDxfHeaderLines[kDxfHeaderLineCount];
extern const char* const kDxfClosingLines[kDxfClosingLineCount];

}  // namespace kov
