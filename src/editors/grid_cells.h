// The tables the grid editors edit in place, and the settings of a grid call.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace kov {

// A two-dimensional table addressed (row, column), both counted from 1.
template <class T>
class GridTable {
 public:
  GridTable() = default;
  GridTable(int rows, int cols) { resize(rows, cols); }

  int rows() const { return rows_; }
  int cols() const { return cols_; }

  T& operator()(int row, int col) { return cells_[index(row, col)]; }
  const T& operator()(int row, int col) const { return cells_[index(row, col)]; }

  // Changes the size; the cells that stay inside keep their values.
  void resize(int rows, int cols) {
    rows = rows < 0 ? 0 : rows;
    cols = cols < 0 ? 0 : cols;
    std::vector<T> next(static_cast<std::size_t>(rows) * cols);
    for (int r = 1; r <= rows && r <= rows_; ++r)
      for (int c = 1; c <= cols && c <= cols_; ++c)
        next[static_cast<std::size_t>(r - 1) * cols + (c - 1)] = (*this)(r, c);
    cells_.swap(next);
    rows_ = rows;
    cols_ = cols;
  }

 private:
  std::size_t index(int row, int col) const {
    if (row < 1 || row > rows_ || col < 1 || col > cols_) throw std::out_of_range("grid cell outside the table");
    return static_cast<std::size_t>(row - 1) * cols_ + (col - 1);
  }

  int rows_ = 0, cols_ = 0;
  std::vector<T> cells_;
};

// Cells as text: numeric columns hold the text of a number, "" is an empty cell.
using GridCells = GridTable<std::string>;
// Cells as single-precision numbers: 0 is an empty cell.
using GridNumbers = GridTable<float>;

// The numbers of a grid call. The editor clamps first_column and page_rows and toggles
// direction; the caller reads them back. left and header_row are never changed.
struct GridSettings {
  int direction = 0;     // after RET: 0 along the row ("Inp→"), any other value down the column ("Inp↓")
  int left = 0;          // m: row numbers at text column m + 1, the first grid column at m + 6
  int header_row = 3;    // r: text row of the header line; page row i is text row r + i
  int first_column = 1;  // first editable column; 1 when outside 1..columns
  int columns = 1;       // n, 1 to 19
  int page_rows = 10;    // rows per page, lowered to rows
  int rows = 1;          // N
  int color_base = 7;    // with a single editable column, the last, the current row number is in color_base + 8
  std::vector<int> end_flags;  // element 1 (2) equal to -1 lets F1 (F2) end the editor; element 0 unused
};

}  // namespace kov
