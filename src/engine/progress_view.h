// The progress view the engines show while they calculate: the section window fitted
// into the screen box with one scale, its frame, HWL and LWL, the metre grid, each slice as
// it is formed, the status texts of row 4, the result panel at column 70 and the
// hard-copy question. Drawn on the screen device of the plotting kit.
#pragma once

#include <span>
#include <string>

#include "engine/plane_geometry.h"

namespace kov {

// The screen box of the view in paper millimetres.
inline constexpr ScreenBox kProgressBox{-10, 190, 0, 161};

// G_CHG of the window into the box: xmax or ymax is widened to the box's proportions.
SectionWindow fit_progress_view(float xmin, float ymin, float& xmax, float& ymax);

// INT((ymax - ymin) / 5) metres; 0 or less for a window under 5 m high.
float progress_grid_step(float ymin, float ymax);

// The fitted window and the levels drawn across it.
struct ProgressWindow {
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// The frame P_BOX(-10, 0, 190, 161) in line type 0, colour 2.
void draw_progress_box();
// HWL and LWL from xmin + 2 to xmax - 2 in line type 4, colour 5.
void draw_progress_levels(const SectionWindow& v, const ProgressWindow& w, float hwl, float lwl);
// Vertical lines at xmin + k·step while below xmax (from ymax down to ymin) and horizontal
// lines at ymin + k·step while below ymax (from xmax to xmin), line type 1, colour 2. A step
// of 0 or less draws none; at most 1000 lines each way.
void draw_progress_grid(const SectionWindow& v, const ProgressWindow& w, float step);

// Title at column 1, row 1 and " 《" comment "》" at column 1, row 3.
void show_progress_titles(const std::string& title, const std::string& comment);

// One slice: ground (0, 7), the stratum tops but the top one (2, 6), the computed water
// levels and the water line (4, 3), the slip surface (0, 4) and the right side (0, 1).
struct SliceDrawing {
  float xl = 0, xr = 0;
  float gl = 0, gr = 0;    // ground
  float ysl = 0, ysr = 0;  // slip surface
  float hl = 0, hr = 0;    // computed water levels
  float wl = 0, wr = 0;    // groundwater line
  std::span<const float> top_l, top_r;  // strata 1..N
};
void draw_progress_slice(const SectionWindow& v, const SliceDrawing& s);

// Status texts of row 4: a step text at column 1, the slice count at column 22.
void show_progress_step(const std::string& text);
void show_slice_count(int n);
// Prints a text at a cell in a colour and puts the caller's colours back.
void progress_print(int col, int row, const std::string& text, int colour);
// Blanks `width` columns of a row from a column.
void blank_progress_row(int col, int row, int width);

// The result panel at column 70: heading rows 1 to 3 and "(##)" with k at row k + 3;
// the case's result text at column 75 of that row.
void show_result_panel(int k);
void show_case_result(int k, const std::string& text);
// A line of text below the section box (index 0, 1, ...), in colour 2.
void show_progress_message(int index, const std::string& text);

// Lets the window process its events during a calculation (every eighth call), so that a
// long run is spent computing.
void progress_pump();

// "ハードコピー（Y/N）" at column 66, row 20, answered only by Y, y, N or n; Y or y prints a
// hard copy of the window. Returns true when a copy was printed.
bool offer_hard_copy();

}  // namespace kov
