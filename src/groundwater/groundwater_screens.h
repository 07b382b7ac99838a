// The steady groundwater analysis: its entry procedure, the conditions form and the point
// table. No menu calls it.
#pragma once

#include <string>
#include <vector>

#include "editors/grid_cells.h"
#include "groundwater/seepage_section.h"
#include "screen/key_names.h"

namespace kov {

// The whole analysis on the .WT2 files of the data folder: choice of a file, the two screens,
// saving, the solution and its report in the text viewer.
void STEDY_WATER_ANAL(const std::string& folder);

// The conditions form. header: texts 1..6 (1..5 edited). key: "F1" (nothing stored), "F2"
// (discard confirmed) or the key that ended the form (everything stored).
void WAT_SELECT(const std::string& folder, std::vector<std::string>& header, int& aquifer, int& head,
                int& permeability, int& collection, KeyName& key);

// The point table of n rows with the columns the options call for. key: "F2" (discard
// confirmed, nothing stored) or the key that ended the grid (the shown columns stored).
void STED_COLUM(const std::string& folder, int unused, int aquifer, int collection, int permeability, int n,
                GridCells& points, KeyName& key);

}  // namespace kov
