// The scrolling list chooser: a framed table of rows with a highlighted cursor row,
// moved line by line and page by page; any closing key chooses the row under the cursor.
#pragma once

#include <string>
#include <vector>

namespace kov {

// cells[row][column], rows and columns from 1 (element 0 unused); rows or cells that the
// table does not hold show empty.
using CellTable = std::vector<std::vector<std::string>>;

// left: the row numbers stand from text column left + 1, the first data column from
// left + 6; header_row: headers on that text row, data rows below it.
// n columns (1..19), p rows a page, N rows that can be reached, row colour 0..7 (the
// current row is shown in colour + 8). A picture holding "&" makes a text column.
// row: in, the preset current row; out, the row under the cursor when a closing key
// (RET, ESC, F1..F5, F8..F12) ended the choice.
void INP_COLUMS(int left, int header_row, int n, int p, int N, int row_color,
                const std::vector<std::string>& headers, const std::vector<std::string>& pictures,
                const CellTable& cells, int& row);

}  // namespace kov
