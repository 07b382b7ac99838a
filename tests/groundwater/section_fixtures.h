// Groundwater sections shared by the tests, with the options and the cells as typed.
#pragma once

#include <string>
#include <vector>

#include "groundwater/seepage_section.h"

namespace kov::test {

// rows: the point table as typed, columns 1..8 of each row.
inline SeepageSection make_section(const std::string& name, const std::vector<std::string>& header2to5,
                                   std::vector<int> options, const std::vector<std::vector<std::string>>& rows) {
  SeepageSection s;
  s.header[1] = name;
  for (int i = 0; i < 4; ++i) s.header[i + 2] = header2to5[i];
  s.aquifer = options[0];
  s.head = options[1];
  s.permeability = options[2];
  s.collection = options[3];
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) s.points(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = rows[r][c];
  return s;
}

// Unconfined, free head, given K, fixed collection of 0.5 l/min in section 3; Q0 0.6, R 5.
inline SeepageSection unconfined_section() {
  return make_section("GWA", {"5", "0.6", "5", "1"}, {1, 1, 1, 1},
                      {{"0", "0", "5", "0.01", "", "", "", "0"},
                       {"20", "1", "5.6", "0.01", "", "", "", "0"},
                       {"50", "2", "6.4", "0.015", "", "", "", "0.5"},
                       {"90", "3", "7.2", "0.01", "", "", "", "0"},
                       {"140", "4", "8.3", "0.01", "", "", "", ""}});
}

// Confined (a layer 10 m thick), free head, given K 0.002 cm/s, no collection; Q0 1, R 4.
inline SeepageSection confined_section() {
  return make_section("GWB", {"4", "1", "4", "1"}, {2, 1, 1, 1},
                      {{"0", "0", "20", "0.002", "", "", "10", ""},
                       {"25", "0.5", "22.1", "0.002", "", "", "10.5", ""},
                       {"60", "1", "24.8", "0.002", "", "", "11", ""},
                       {"100", "1.5", "27.5", "0.002", "", "", "11.5", ""}});
}

}  // namespace kov::test
