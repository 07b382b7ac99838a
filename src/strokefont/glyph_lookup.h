// Stroke glyph lookup: one character in, its strokes in the glyph cell out.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kov {

// Highest stroke index a caller's arrays hold; no glyph has more than 23 strokes.
inline constexpr int kStrokeArrayBound = 30;

// The caller's stroke arrays, indexed from 1 (element 0 is never written): stroke k runs
// from (X1[k], Y1[k]) to (X2[k], Y2[k]). A caller reuses them for every character of a
// text; a lookup writes elements 1..n only, so elements above n keep earlier strokes.
struct StrokeArrays {
    std::array<float, kStrokeArrayBound + 1> X1{};
    std::array<float, kStrokeArrayBound + 1> Y1{};
    std::array<float, kStrokeArrayBound + 1> X2{};
    std::array<float, kStrokeArrayBound + 1> Y2{};
};

// Looks up one character (cp932 bytes, compared whole and byte for byte; no width or case
// folding). Returns the stroke count n and writes strokes 1..n; returns 0 and writes
// nothing when no key matches (empty text, two characters, a lone lead byte, no glyph).
std::int16_t NUMBECTOR(std::string_view ch, StrokeArrays& strokes);

}  // namespace kov
