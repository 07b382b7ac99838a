// The replay of the printer display list shared by the graph printing procedures: reading
// the records, the extents of the drawing, where a paper point lands on the page, the
// drawing itself and the progress texts on the text screen.
#pragma once

#include <cstddef>
#include <string>

#include "platform/printer.h"

namespace kov::print_detail {

// One record of the display list as read back.
struct ReplayRecord {
  std::string tag;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, size = 0;
  int colour = 0;
  float a = 0, b = 0;
  std::string text;
  int style = 0;
  float pen = 0;
};

// Reads the records after the header line; a record cut short at the end ends the list.
class DisplayListReader {
 public:
  explicit DisplayListReader(const std::string& path);
  ~DisplayListReader();
  DisplayListReader(const DisplayListReader&) = delete;
  DisplayListReader& operator=(const DisplayListReader&) = delete;
  bool next(ReplayRecord& r);

 private:
  int file_;
  bool at_end_ = false;
};

// The box of the points that count: (x1, y1) of "M", "L", "B", "B2" and (x2, y2) of "L",
// "B", "B2". Without any such point the box is the single point (0, 0).
struct Extents {
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  float dx() const { return xmax - xmin; }
  float dy() const { return ymax - ymin; }
};
Extents display_extents(const std::string& path);
// The same for folder + stem + ".$$$"; a list that cannot be read (a record with a text or an
// out-of-range value for a number) is told on the text screen, which then waits for a key,
// and false comes back.
bool readable_extents(const std::string& folder, const std::string& stem, Extents& e);

// The smaller of width / dx and height / dy. An extent without width or height takes the
// ratio of the other side alone, and a single point is drawn at 1:1, so nothing is divided
// by zero.
float fit_scale(const Extents& e, float width, float height);

// Page point (0.1 mm) of a paper point (mm): X = 10 (ox + (x - xmin) s) + shift_x,
// Y = 10 (oy - (y - ymin) s) + shift_y.
struct Placement {
  float xmin = 0, ymin = 0, s = 1, ox = 0, oy = 0, shift_x = 0, shift_y = 0;
  float X(float x) const { return 10 * (ox + (x - xmin) * s) + shift_x; }
  float Y(float y) const { return 10 * (oy - (y - ymin) * s) + shift_y; }
};

// The drawing centred in a window width x height (mm) whose left edge lies margin_x across
// and whose bottom lies base_y - margin_y down, at s = enlarge * fit_scale.
Placement centred_placement(const Extents& e, float width, float height, float margin_x, float base_y,
                            float margin_y, float enlarge = 1);

// The window of the colour and form-event replays: portrait for orientation 1 (170 x 270 mm
// above the line 280 mm down), else landscape (255 x 170 mm above 190 mm), margins 45 and 5.
Placement oriented_placement(const Extents& e, int orientation);

struct ReplayStyle {
  bool own_colours = false;  // else everything black; with own colours 15 prints black
  bool filled_b2 = false;    // "B2" filled with a black border; else three sides of the box
  bool draw_b3 = false;      // "B3" as an outline box; else nothing
  float text_factor = 1;     // font size = INT(text_factor * height * 72 / base)
  float pen_width = 1;       // the remembered pen width before the first "P" record
  float text_base = 50;
};

// Draws every record onto the target.
void replay(Canvas& target, const std::string& path, const Placement& at, const ReplayStyle& style);

// The page of a graph print on a printer whose document has been started: the font face, the
// size notice, the page, the records placed by `place` from the extents, then the end of the
// page, the document and the printer object. A list that cannot be read prints no page: the
// document is ended and closed, and the reading error is raised.
void print_replay_page(Printer& p, const std::string& folder, const std::string& stem,
                       Placement (*place)(const Extents&, int), int place_arg, const ReplayStyle& style);

// GraphTextBase, or 25 when it is 0 or less.
float text_base();

// "PRINTING NOW ・・・ " at the top of a cleared text screen, in colour 7.
void show_printing_now();
// The size of folder + stem + ".$$$" in kilobytes in row 2 and the wait notice in row 3.
void show_list_size(const std::string& folder, const std::string& stem);

// Lets the main window process its events on every 256th step of a long print (the Qt
// window then also shows where a PDF went).
void keep_window_alive(std::size_t step);

// Raises the file service's error 63 when the display list is missing, before a printer
// document is started for it.
void require_display_list(const std::string& path);

}  // namespace kov::print_detail
