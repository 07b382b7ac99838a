// The fixed grid of the two point grids: X and Y columns at the right of the screen (left
// margin 56, header row 3), ten rows a page, F1 and F2 ending, row numbers "####" without
// highlight; labels 1 "前頁", 2 "破棄", 11 "次頁".
#pragma once

#include <string>
#include <vector>

#include "editors/grid_engine.h"

namespace kov {

struct PointGridSetup {
  GridVariant variant;
  GridSettings settings;
  std::vector<std::string> headers, pictures;
  FKeyLabels labels;
};

// For N = max(rows, 1) rows whose two columns show through `picture`; the cells are
// enlarged to N rows and 2 columns when smaller.
PointGridSetup point_grid_setup(int rows, const std::string& picture, GridCells& cells);

}  // namespace kov
