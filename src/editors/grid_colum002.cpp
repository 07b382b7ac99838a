// The table grid editor with three help lines.
#include "editors/grid_editors.h"

namespace kov {

// Runs the shared grid over text cells with three help lines and "#### " row numbers, which become
// "##### " with a frame two text columns wider from 10000 rows; the other settings keep the
// GridVariant defaults.
void INP_COLUM002(GridSettings& settings, const std::string& title, const std::string& help1,
                  const std::string& help2, const std::string& help3, const std::vector<std::string>& headers,
                  const std::vector<std::string>& pictures, GridCells& cells, FKeyLabels& labels, KeyName& key) {
  GridVariant v;
  v.help_lines = 3;
  v.row_numbers = RowNumbers::Widening;
  GridTexts t{title, {help1, help2, help3}, &headers, &pictures};
  run_grid(v, settings, t, cells, labels, key);
}

}  // namespace kov
