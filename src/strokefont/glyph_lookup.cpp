// Stroke glyph lookup over the constant glyph table.
#include "strokefont/glyph_lookup.h"

#include "strokefont/glyph_table.h"

namespace kov {

namespace {

bool matches(const GlyphEntry& entry, std::string_view ch) {
    for (std::string_view key : entry.keys) {
        // An absent second key is empty and must not answer the empty string.
        if (!key.empty() && key == ch) return true;
    }
    return false;
}

}  // namespace

std::int16_t NUMBECTOR(std::string_view ch, StrokeArrays& strokes) {
    // Entries are tried in table order; the first match wins.
    for (const GlyphEntry& entry : kGlyphEntries) {
        if (!matches(entry, ch)) continue;
        for (int k = 1; k <= entry.count; ++k) {
            const GlyphStroke& s = kGlyphStrokes[entry.first + k - 1];
            strokes.X1[k] = s.x1;
            strokes.Y1[k] = s.y1;
            strokes.X2[k] = s.x2;
            strokes.Y2[k] = s.y2;
        }
        return entry.count;
    }
    return 0;
}

}  // namespace kov
