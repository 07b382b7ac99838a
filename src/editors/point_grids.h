// The point grids: an X/Y point list edited in the table grid at the right of the screen,
// beside the section preview (INP_COLUM004) or beside a sketch (INP_COLUM003).
// Both edit cells(row, 1..2) as text in place and return the name of the ending key.
#pragma once

#include <string>

#include "editors/grid_cells.h"
#include "editors/sketch_records.h"
#include "screen/key_names.h"

namespace kov {

// The point list of a section line beside the section preview of `window`, the grid's own
// polyline and the marks of the points just left drawn in plot colour `colour`.
// key in: "NOLINE" selects the no-line mode (no own polyline, F3 ends, F5 does nothing);
// any other value the line mode (F3 draws the screen again, F5 asks for a stratum number).
// key out: "ESC", "F1", "F2", "F3" (no-line mode) or "Z1".."Z5" (line mode, F5 and a digit).
// rows: N >= 1; the cells are enlarged to N rows and 2 columns when smaller.
void INP_COLUM004(const PreviewFiles& files, int colour, int rows, const DataWindow& window,
                  const std::string& title, const std::string& help1, const std::string& help2,
                  const std::string& help3, GridCells& cells, KeyName& key);

// The point list beside the sketch of a file of sketch records (empty path: no sketch),
// drawn once at scale * k with offsets scale * k * x_offset and scale * k * y_offset mm
// (k = 1.23 in the large layout, else 1). key out: "ESC", "F1", "F2", "F11" or "F12".
void INP_COLUM003(const std::string& sketch_file, int rows, const std::string& title, const std::string& help1,
                  const std::string& help2, const std::string& help3, GridCells& cells, float scale,
                  float x_offset, float y_offset, KeyName& key);

}  // namespace kov
