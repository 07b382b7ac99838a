// The splitter of figure records: sixteen fields each ended by "\" (found byte by byte),
// converted to their types.
#pragma once

#include <cstdint>
#include <string>

namespace kov {

// The sixteen fields of a figure record as the splitter gives them.
struct FigureFields {
  std::string kind;       // field 1, trimmed ("Line", "Box1", "Cir2", "Moji", "Num", ...)
  int16_t colour = 0;     // field 2, nearest integer, ties to even
  int16_t style = 0;      // field 3, likewise
  std::string text;       // field 4, trimmed
  float value = 0;        // field 5
  float x1 = 0, y1 = 0;   // fields 6, 7
  float x2 = 0, y2 = 0;   // fields 8, 9
  float unused10 = 0, unused11 = 0;
  float cx = 0, cy = 0;   // fields 12, 13: circle centre
  float radius = 0;       // field 14
  float start_angle = 0;  // field 15
  float end_angle = 0;    // field 16
};

// Splits the record and writes every output. Fields missing from a malformed record are
// empty; the bytes after the last separator count as the next field only when no closed
// field follows. Colour and style outside the 16-bit range are clamped.
void DATAC_CHANGER(const std::string& record, FigureFields& out);

}  // namespace kov
