// Sketch records: one line of sixteen fields each ended by "\" (kind, colour, line type,
// text, value, x1, y1, x2, y2, two unused, centre x, centre y, radius, start and end angle).
// XYDATA writes one polyline of the model as a .GR preview file in the millimetres of the
// screen's preview window; OUTDATA draws any list of records through the plotting kit.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace kov {

// A list of records from entry 1 (entry 0 unused); the first empty entry, or the end of
// the vector, ends it. Lists grow as needed.
using SketchList = std::vector<std::string>;

// The names of the preview files of a model: entries 1 to 30 are drawn, an empty entry
// has no file. The workflow keeps 31 entries.
using PreviewFiles = std::vector<std::string>;
inline constexpr int kPreviewFileSlots = 31;
inline constexpr int kDrawnPreviewFiles = 30;

// The model's graph window in metres.
struct DataWindow {
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// The preview window in plot millimetres: x 0..160, y 85..185 (CoverArea 2: 20..200, 60..180).
struct PreviewArea {
  float left = 0, right = 0, bottom = 0, top = 0;
};
PreviewArea preview_area();

// The mapping of the data window onto the preview window with one scale for both axes, its
// lower left corner on the window's lower left corner. A window without a positive width
// (height) is widened by 100 m first, so the scale is always finite and positive.
struct SectionView {
  PreviewArea area;
  DataWindow window;  // as widened
  float k = 1;        // millimetres per metre
  float x(float X) const;
  float y(float Y) const;
  // The writer's one-sided test: the first end against the lower bounds, the second end
  // against the upper bounds; non-finite points are never kept.
  bool keeps_segment(float x1, float y1, float x2, float y2) const;
};
SectionView section_view(const DataWindow& window);

// Writes points 1..n of x and y (element 0 unused; n is held to the arrays) as the preview
// file `file`, one "Line" record per kept segment. A file that cannot be written leaves a
// message on the screen and a wait for a key; the program goes on.
void XYDATA(const std::string& file, int colour, const std::string& line_type, std::span<const float> x,
            std::span<const float> y, int n, const DataWindow& window);

// Draws the records of the list on the screen only: PlotDevice is set to "" and left so.
// A point (x, y) is drawn at (x * scale + x_offset, y * scale + y_offset) mm. Lines with
// fewer than sixteen separators and unknown kinds draw nothing.
void OUTDATA(float scale, float x_offset, float y_offset, const SketchList& list);

// The scale of a sketch beside a form or a grid: scale x 1.23 in the large layout, else scale.
float layout_sketch_scale(float scale);
// Reads a sketch file and draws it with s = layout_sketch_scale(scale) and offsets
// s * x_offset and s * y_offset mm; an empty path reads and draws nothing (PlotDevice stays).
void draw_sketch_file(const std::string& path, float scale, float x_offset, float y_offset);

// Reads a sketch file line by line into entries 1.. of the list (the list is replaced); a
// file that cannot be read leaves the lines read so far, none when it cannot be opened.
void read_sketch_file(const std::string& path, SketchList& list);

}  // namespace kov
