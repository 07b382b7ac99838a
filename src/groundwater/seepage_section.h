// The data of one groundwater section and its file (folder + name + ".WT2").
#pragma once

#include <string>
#include <vector>

#include "editors/grid_cells.h"

namespace kov {

inline constexpr int kSectionRows = 1000;  // rows the point table holds
inline constexpr int kSectionColumns = 8;
inline constexpr int kMinSolverPoints = 2;  // one section at least
inline constexpr int kMaxSolverPoints = 99;

// The option integers.
inline constexpr int kUnconfined = 1, kConfined = 2;         // aquifer
inline constexpr int kHeadFree = 1, kHeadFixed = 2;          // mountain-side head
inline constexpr int kGivenK = 1, kBackCalculatedK = 2;      // permeability
inline constexpr int kFixedCollection = 1, kFreeCollection = 2;  // collection

// Columns of the point table.
namespace seepage_col {
inline constexpr int Distance = 1, Base = 2, WaterLevel = 3, Permeability = 4, CollectionLevel = 5,
                     CollectionSection = 6, ConfinedTop = 7, CollectionAmount = 8;
}

struct SeepageSection {
  // 1 file name, 2 number of points N, 3 inflow Q0 (m3/day), 4 rainfall R (mm/day),
  // 5 vertical permeability multiplier, 6 spare (carried through the file); 0 unused.
  std::vector<std::string> header = std::vector<std::string>(7);
  std::string title;  // kept from the file; no screen edits it
  int aquifer = 0, head = 0, permeability = 0, collection = 0;
  GridCells points = GridCells(kSectionRows, kSectionColumns);  // texts as typed, rows 1..N

  // N, the number value of header text 2; -1 when it does not fit a 16-bit integer.
  int point_count() const;
};

// "" when the solver can take n points, else the message to show.
std::string point_count_refusal(int n);

// Reads a section file. On success the section is replaced (rows beyond N are empty) and ""
// is returned; otherwise the section is left as it was and the message to show comes back.
std::string read_section(const std::string& path, SeepageSection& s);

// Writes folder + header text 1 + ".WT2" afresh (the old file stays until the new one is
// complete). The file service's KovError goes to the caller.
void write_section(const std::string& folder, const SeepageSection& s);

}  // namespace kov
