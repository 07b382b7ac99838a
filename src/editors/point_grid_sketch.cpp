// INP_COLUM003: a point list beside a sketch read from a file of sketch records.
#include "editors/point_grid_setup.h"
#include "editors/point_grids.h"

namespace kov {

void INP_COLUM003(const std::string& sketch_file, int rows, const std::string& title, const std::string& help1,
                  const std::string& help2, const std::string& help3, GridCells& cells, float scale,
                  float x_offset, float y_offset, KeyName& key) {
  // The X and Y cells show two decimals here; INP_COLUM004 uses three.
  PointGridSetup g = point_grid_setup(rows, "#####.##", cells);
  g.variant.direction_in_label = false;
  g.variant.f11_ends_like_f1 = true;
  const GridTexts texts{title, {help1, help2, help3}, &g.headers, &g.pictures};

  GridHooks hooks;
  // The lambda captures by reference and reads the sketch file anew each time run_grid calls the
  // backdrop.
  hooks.backdrop = [&] { draw_sketch_file(sketch_file, scale, x_offset, y_offset); };
  // F12 ends the grid with key "F12". Every other key gets run_grid's default handling, and
  // f11_ends_like_f1 makes F11 end the grid the way F1 does.
  hooks.on_key = [](KeyName& k) { return k == "F12" ? GridKeyAction::End : GridKeyAction::Default; };
  run_grid(g.variant, g.settings, texts, cells, g.labels, key, hooks);
}

}  // namespace kov
