// A grid call with its arguments, shared by the grid editor tests.
#pragma once

#include <string>
#include <vector>

#include "editors/grid_editors.h"
#include "screen/screen_test.h"

namespace kov::test {

// The arguments of one grid call, filled column by column.
template <class Table>
struct GridArgs {
  GridSettings s;
  std::string title = "テスト表";
  std::vector<std::string> help = {"", "説明１", "説明２", "説明３", "説明４", "説明５"};  // 1..5
  std::vector<std::string> headers{""}, pictures{""};
  Table cells;
  FKeyLabels labels = {"", "前頁", "破棄", "", "", "", "", "", "", "", "", "次頁", ""};
  KeyName key;

  GridArgs(int left = 5, int first_column = 1, int direction = 0) {
    s.left = left;
    s.header_row = 3;
    s.first_column = first_column;
    s.direction = direction;
    s.columns = 0;
    s.color_base = 7;
    s.end_flags = {0, 0, 0};
  }
  GridArgs& column(const std::string& header, const std::string& picture) {
    headers.push_back(header);
    pictures.push_back(picture);
    s.columns = static_cast<int>(pictures.size()) - 1;
    return *this;
  }
  // N rows, p of them a page.
  GridArgs& rows(int n, int page_rows) {
    s.rows = n;
    s.page_rows = page_rows;
    cells.resize(n > 0 ? n : 0, s.columns);
    return *this;
  }
};

using TextGrid = GridArgs<GridCells>;
using NumberGrid = GridArgs<GridNumbers>;

// One column of a text table, rows 1..N joined by "," (as UTF-8).
inline std::string column_text(const GridCells& c, int col) {
  std::string s;
  for (int r = 1; r <= c.rows(); ++r) s += (r > 1 ? "," : "") + utf(c(r, col));
  return s;
}

inline void fill_column(GridCells& c, int col, const std::vector<std::string>& values) {
  for (int r = 1; r <= static_cast<int>(values.size()) && r <= c.rows(); ++r) c(r, col) = values[r - 1];
}

// The text cell that holds `mark`, as "row,col"; "" when none does.
inline std::string where(const GridCells& c, const std::string& mark) {
  for (int r = 1; r <= c.rows(); ++r)
    for (int k = 1; k <= c.cols(); ++k)
      if (c(r, k) == mark) return std::to_string(r) + "," + std::to_string(k);
  return "";
}

inline bool has_line(const Window& w, int x1, int y1, int x2, int y2, int color) {
  return has_box(w, Primitive::Kind::Line, x1, y1, x2, y2, color);
}

}  // namespace kov::test
