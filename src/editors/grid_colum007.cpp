// The table grid editor with five help lines whose row keys move whole rows.
#include "editors/grid_editors.h"

namespace kov {

void INP_COLUM007(GridSettings& settings, const std::string& title, const std::string& help1,
                  const std::string& help2, const std::string& help3, const std::string& help4,
                  const std::string& help5, const std::vector<std::string>& headers,
                  const std::vector<std::string>& pictures, GridCells& cells, FKeyLabels& labels, KeyName& key) {
  GridVariant v;
  v.help_lines = 5;
  v.row_numbers = RowNumbers::Four;
  v.whole_row_keys = true;
  GridTexts t{title, {help1, help2, help3, help4, help5}, &headers, &pictures};
  run_grid(v, settings, t, cells, labels, key);
}

}  // namespace kov
