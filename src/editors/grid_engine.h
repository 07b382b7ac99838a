// The one table grid engine behind every member of the grid editor family: numbered rows,
// typed columns, paging, input direction, column and row clipboard keys. Each member sets
// a GridVariant; screens built on the grid add their drawing and keys through GridHooks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editors/grid_cells.h"
#include "screen/key_names.h"

namespace kov {

// How a member numbers its rows.
enum class RowNumbers {
  Widening,  // "#### "; from 10000 rows "##### " with the frame two text columns wider
  Four,      // "#### "; from 10000 rows "#####" (five digits, no blank)
  Bare,      // "####"; from 10000 rows "#####"
};

// The settings in which the members of the family differ.
struct GridVariant {
  int help_lines = 3;                       // 3, 4 or 5, on rows 21 - help_lines .. 20
  RowNumbers row_numbers = RowNumbers::Widening;
  bool highlight_row_number = true;         // current row number in colour base + 8 (one editable column, the last)
  bool whole_row_keys = false;              // F7..F10 move columns 1..n instead of the editable ones
  bool row_keys_need_first_column_1 = false;  // F7..F10 act only when every column is editable
  bool direction_in_label = true;           // label 3 "Inp→"/"Inp↓" at the start, else "Inp"
  bool f11_ends_like_f1 = false;            // F11 ends the editor when F1's flag is set
};

// What a screen's own key handling asks of the grid.
enum class GridKeyAction {
  Default,  // the grid acts on the key by its own table
  Stay,     // nothing more: the page is drawn again and the same cell edited
  End,      // the grid returns; the key (as the hook left it) goes to the caller
  Rebuild,  // the whole screen is drawn again and the cursor goes to the first cell
};

// Drawing and keys that a screen adds to the grid; every member may be empty.
struct GridHooks {
  std::function<void(FKeyLabels&)> labels;    // after the grid wrote labels 3..10, before the bar is drawn
  std::function<void()> backdrop;             // after the function-key bar, before the title
  std::function<void()> beside;               // after the help lines, before the grid frame
  std::function<void(int row, int col)> stored;  // after a cell's entry was stored
  std::function<GridKeyAction(KeyName& key)> on_key;  // first say on every key that ended a cell edit
};

// The texts of a grid call: headers and pictures at 1..n (element 0 unused); help lines in order.
struct GridTexts {
  std::string title;
  std::vector<std::string> help;
  const std::vector<std::string>* headers = nullptr;
  const std::vector<std::string>* pictures = nullptr;
};

// One blocking call of the grid over text cells or numbers.
void run_grid(const GridVariant& variant, GridSettings& settings, const GridTexts& texts, GridCells& cells,
              FKeyLabels& labels, KeyName& key, const GridHooks& hooks = {});
void run_grid(const GridVariant& variant, GridSettings& settings, const GridTexts& texts, GridNumbers& cells,
              FKeyLabels& labels, KeyName& key, const GridHooks& hooks = {});

// From a column picture: scale = 10^(bytes after the first "."), 1 without one; limit =
// 10^(bytes before the first "." - 1), or 10^(length - 1) without one. The picture is
// trimmed of half- and full-width blanks first.
void INP_FORMXX(const std::string& picture, float& scale, float& limit);

}  // namespace kov
