// INP_COLUM003: a point list beside a sketch read from a file of sketch records.
#include <algorithm>

#include "editors/grid_engine.h"
#include "editors/point_grids.h"
#include "platform/program_state.h"

namespace kov {

void INP_COLUM003(const std::string& sketch_file, int rows, const std::string& title, const std::string& help1,
                  const std::string& help2, const std::string& help3, GridCells& cells, float scale,
                  float x_offset, float y_offset, KeyName& key) {
  const int N = std::max(rows, 1);
  if (cells.rows() < N || cells.cols() < 2) cells.resize(std::max(cells.rows(), N), std::max(cells.cols(), 2));

  GridVariant variant;
  variant.help_lines = 3;
  variant.row_numbers = RowNumbers::Bare;
  variant.highlight_row_number = false;
  variant.direction_in_label = false;
  variant.f11_ends_like_f1 = true;
  GridSettings s;
  s.direction = 0;
  s.left = 56;
  s.header_row = 3;
  s.first_column = 1;
  s.columns = 2;
  s.page_rows = 10;
  s.rows = N;
  s.color_base = 7;
  s.end_flags = {0, -1, -1};
  const std::vector<std::string> headers = {"", "   X", "   Y"};
  const std::vector<std::string> pictures = {"", "#####.##", "#####.##"};
  const GridTexts texts{title, {help1, help2, help3}, &headers, &pictures};
  FKeyLabels labels(13);
  labels[1] = "前頁";
  labels[2] = "破棄";
  labels[11] = "次頁";

  GridHooks hooks;
  hooks.backdrop = [&] {
    if (sketch_file.empty()) return;
    SketchList list;
    read_sketch_file(sketch_file, list);
    const float s = scale * (CoverArea == 2 ? 1.23f : 1.0f);
    OUTDATA(s, s * x_offset, s * y_offset, list);
  };
  hooks.on_key = [](KeyName& k) { return k == "F12" ? GridKeyAction::End : GridKeyAction::Default; };
  run_grid(variant, s, texts, cells, labels, key, hooks);
}

}  // namespace kov
