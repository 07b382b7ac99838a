// The framed vertical menu: numbered entries on a panel, a star on the current entry.
#pragma once

#include <string>
#include <vector>

namespace kov {

// n: entries 1..n of labels, columns and rows (1-based text positions; element 0 unused).
// choice: out, the chosen entry (the star always starts on entry 1).
// colour: set to 6 on entry (callers pass 7; the menu draws with its own colours).
void INP_MENU(int n, int& choice, int& colour, const std::vector<std::string>& labels,
              const std::vector<int>& columns, const std::vector<int>& rows, const std::string& title);

}  // namespace kov
