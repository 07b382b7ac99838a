// The first form of the table grid editor, over single-precision numbers.
#include "editors/grid_editors.h"

namespace kov {

// Runs the shared grid over single-precision cells with three help lines and bare "####" row
// numbers, no row-number highlight, a fixed "Inp" label, and F11 ending like F1. F7..F10 act only
// while the first editable column is 1.
void INP_COLUM001(GridSettings& settings, const std::string& title, const std::string& help1,
                  const std::string& help2, const std::string& help3, const std::vector<std::string>& headers,
                  const std::vector<std::string>& pictures, GridNumbers& cells, FKeyLabels& labels, KeyName& key) {
  GridVariant v;
  v.help_lines = 3;
  v.row_numbers = RowNumbers::Bare;
  v.highlight_row_number = false;
  v.row_keys_need_first_column_1 = true;
  v.direction_in_label = false;
  v.f11_ends_like_f1 = true;
  GridTexts t{title, {help1, help2, help3}, &headers, &pictures};
  run_grid(v, settings, t, cells, labels, key);
}

}  // namespace kov
