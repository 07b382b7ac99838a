// The fixed grid of the two point grids.
#include "editors/point_grid_setup.h"

#include <algorithm>

namespace kov {

PointGridSetup point_grid_setup(int rows, const std::string& picture, GridCells& cells) {
  // rows of 0 or less still give a one-row grid.
  const int n = std::max(rows, 1);
  // The cells only grow and never shrink. Cells of 5 rows by 1 column with rows 3 become 5 by 2.
  if (cells.rows() < n || cells.cols() < 2) cells.resize(std::max(cells.rows(), n), std::max(cells.cols(), 2));
  PointGridSetup g;
  g.variant.help_lines = 3;
  g.variant.row_numbers = RowNumbers::Bare;
  g.variant.highlight_row_number = false;
  GridSettings& s = g.settings;
  s.direction = 0;
  s.left = 56;
  s.header_row = 3;
  s.first_column = 1;
  s.columns = 2;
  s.page_rows = 10;
  s.rows = n;
  s.color_base = 7;
  s.end_flags = {0, -1, -1};
  g.headers = {"", "   X", "   Y"};
  g.pictures = {"", picture, picture};
  // Thirteen labels make indices 1..12 usable; entry 0 is unused.
  g.labels.assign(13, "");
  g.labels[1] = "前頁";
  g.labels[2] = "破棄";
  g.labels[11] = "次頁";
  return g;
}

}  // namespace kov
