// The stroke font's glyph table: each entry's keys and its run of strokes, in lookup order.
#pragma once

#include <cstdint>
#include <string_view>

namespace kov {

// One straight stroke in glyph-cell units (origin lower left, y up, cell 6 high).
struct GlyphStroke {
    float x1, y1, x2, y2;
};

// One glyph: its keys (cp932 bytes; the second is empty when there is one key) and its
// strokes kGlyphStrokes[first] .. kGlyphStrokes[first + count - 1], in drawing order.
struct GlyphEntry {
    std::string_view keys[2];
    std::uint16_t first;
    std::uint8_t count;
};

inline constexpr int kGlyphEntryCount = 95;
inline constexpr int kGlyphStrokeCount = 856;

extern const GlyphEntry kGlyphEntries[kGlyphEntryCount];
extern const GlyphStroke kGlyphStrokes[kGlyphStrokeCount];

}  // namespace kov
