// The table grid editors: numbered rows, typed columns, paging, a switchable input
// direction after RET, and column and row clipboard keys on F3..F10.
//
// Every member covers the screen, edits the cells in place until an ending key and returns
// that key's name: "ESC", or "F1"/"F2" when element 1/2 of settings.end_flags is -1.
// headers and pictures are read at 1..n (element 0 unused); a picture holding "&" makes a
// text column, any other a number column as wide as the picture. The caller sets labels 1,
// 2 and 11; the editor writes 3 to 10.
// An entry whose value reaches its column's limit (INP_FORMXX) is refused with a beep and
// the cell asked again, the last help line saying why; a cell only passed over keeps its
// value. F2, when it ends the editor, ends it even then, and the refused entry is dropped.
#pragma once

#include <string>
#include <vector>

#include "editors/grid_cells.h"
#include "editors/grid_engine.h"
#include "screen/key_names.h"

namespace kov {

// Three help lines; the row keys move the editable columns only.
void INP_COLUM002(GridSettings& settings, const std::string& title, const std::string& help1,
                  const std::string& help2, const std::string& help3, const std::vector<std::string>& headers,
                  const std::vector<std::string>& pictures, GridCells& cells, FKeyLabels& labels, KeyName& key);

// Four help lines; the row keys move the editable columns only.
void INP_COLUM005(GridSettings& settings, const std::string& title, const std::string& help1,
                  const std::string& help2, const std::string& help3, const std::string& help4,
                  const std::vector<std::string>& headers, const std::vector<std::string>& pictures,
                  GridCells& cells, FKeyLabels& labels, KeyName& key);

// Four help lines; the row keys move whole rows, the columns before the editable ones too.
void INP_COLUM006(GridSettings& settings, const std::string& title, const std::string& help1,
                  const std::string& help2, const std::string& help3, const std::string& help4,
                  const std::vector<std::string>& headers, const std::vector<std::string>& pictures,
                  GridCells& cells, FKeyLabels& labels, KeyName& key);

// Five help lines; the row keys move whole rows.
void INP_COLUM007(GridSettings& settings, const std::string& title, const std::string& help1,
                  const std::string& help2, const std::string& help3, const std::string& help4,
                  const std::string& help5, const std::vector<std::string>& headers,
                  const std::vector<std::string>& pictures, GridCells& cells, FKeyLabels& labels, KeyName& key);

// The first form over single-precision numbers (0 is an empty cell). Label 3 reads "Inp";
// the row keys act only when every column is editable; F11 ends like F1 when its flag is
// set, so key can also be "F11".
void INP_COLUM001(GridSettings& settings, const std::string& title, const std::string& help1,
                  const std::string& help2, const std::string& help3, const std::vector<std::string>& headers,
                  const std::vector<std::string>& pictures, GridNumbers& cells, FKeyLabels& labels, KeyName& key);

}  // namespace kov
