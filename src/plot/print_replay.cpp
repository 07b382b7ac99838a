// Display-list replay shared by the graph printing procedures.
#include "plot/print_replay.h"

#include <algorithm>
#include <cmath>

#include "platform/files.h"
#include "platform/window.h"
#include "plot/print_procedures.h"
#include "screen/file_utils.h"
#include "screen/number_text.h"

namespace kov {

// Restores the start values: base 50, which text_base returns as it stands instead of its fallback
// 25, and an empty flag and document name.
void reset_print_state() {
  GraphTextBase = 50;
  PrintSetupFlag.clear();
  PrintDocName.clear();
}

namespace print_detail {

// An empty file sets at_end_ at once, so next returns false without reading anything; otherwise
// the header line is consumed here, so the first call of next starts at the first record.
DisplayListReader::DisplayListReader(const std::string& path) : file_(free_file_number()) {
  open_file(path, file_, FileMode::Input);
  if (at_end_of_file(file_))
    at_end_ = true;
  else
    read_line(file_);  // the header line
}

// Any failure of the close is swallowed because a destructor must not throw, least of all while a
// reading error raised in next may already be unwinding through it.
DisplayListReader::~DisplayListReader() {
  try {
    close_file(file_);
  } catch (...) {
    // an input file closes without a failure worth reporting
  }
}

// Reads the twelve fields in their fixed order. Only PastEnd counts as the end of the list; any
// other reading error, such as a non-number or an overflow, goes on to the caller. Once at_end_ is
// set, every later call returns false.
bool DisplayListReader::next(ReplayRecord& r) {
  if (at_end_ || at_end_of_file(file_)) return false;
  try {
    r.tag = read_text_field(file_);
    r.x1 = read_single_field(file_);
    r.y1 = read_single_field(file_);
    r.x2 = read_single_field(file_);
    r.y2 = read_single_field(file_);
    r.size = read_single_field(file_);
    r.colour = read_int_field(file_);
    r.a = read_single_field(file_);
    r.b = read_single_field(file_);
    r.text = read_text_field(file_);
    r.style = read_int_field(file_);
    r.pen = read_single_field(file_);
  } catch (const KovError& e) {
    if (e.number != file_error::PastEnd) throw;
    at_end_ = true;  // a record cut short (or blank lines) at the end
    return false;
  }
  return true;
}

Extents display_extents(const std::string& path) {
  // The start values are inverted so that the first point taken sets all four bounds. If no point
  // is taken, xmin stays above xmax, and the check below turns that into the empty Extents at (0,
  // 0).
  float xmin = 1e9f, xmax = -1e9f, ymin = 1e9f, ymax = -1e9f;
  auto take = [&](float x, float y) {
    xmin = std::min(xmin, x), xmax = std::max(xmax, x);
    ymin = std::min(ymin, y), ymax = std::max(ymax, y);
  };
  DisplayListReader list(path);
  ReplayRecord r;
  while (list.next(r)) {
    // Only lines and boxes give both corners, and an "M" text gives its anchor alone; radii, text
    // sizes and the other tags do not widen the box.
    bool lines = r.tag == "L" || r.tag == "B" || r.tag == "B2";
    if (lines || r.tag == "M") take(r.x1, r.y1);
    if (lines) take(r.x2, r.y2);
  }
  if (xmin > xmax) return {};
  return {xmin, xmax, ymin, ymax};
}

// Example: extents 100 x 50 in a window 165 x 255 give sx 1.65 and sy 5.1, so 1.65, and the
// drawing fills the width.
float fit_scale(const Extents& e, float width, float height) {
  const float dx = e.dx(), dy = e.dy();
  if (dx > 0 && dy > 0) {
    float sx = width / dx, sy = height / dy;
    return sx > sy ? sy : sx;
  }
  if (dx > 0) return width / dx;
  if (dy > 0) return height / dy;
  return 1;
}

// The room left after scaling is split in half on both sides. Example: width 145, height 245, dx
// 100, dy 50 give s 1.45, so ox = margin_x and oy = base_y - (245 - 72.5) / 2 - margin_y = base_y
// - 86.25 - margin_y; Y subtracts from oy, so oy is the bottom of the drawing.
Placement centred_placement(const Extents& e, float width, float height, float margin_x, float base_y,
                            float margin_y, float enlarge) {
  Placement at;
  at.xmin = e.xmin;
  at.ymin = e.ymin;
  at.s = fit_scale(e, width, height) * enlarge;
  at.ox = (width - e.dx() * at.s) / 2 + margin_x;
  at.oy = base_y - (height - e.dy() * at.s) / 2 - margin_y;
  return at;
}

namespace {

// Line widths are whole units, halves away from zero.
int width_units(float w) { return static_cast<int>(std::lround(std::clamp(w, -1e6f, 1e6f))); }

// Floored, then held to 0..2000 points; e.g. factor 1, height 5 and base 50 give INT(7.2) = 7.
int font_points(float factor, float height, float base) {
  float points = std::floor(factor * height * 72 / base);
  return static_cast<int>(std::clamp(points, 0.0f, 2000.0f));
}

}  // namespace

// pen_width is a local copy, so a "P" record changes the width only for the rest of this replay. n
// starts at 1, so the window is pumped at record 256, 512 and so on.
void replay(Canvas& t, const std::string& path, const Placement& at, const ReplayStyle& style) {
  float pen_width = style.pen_width;
  DisplayListReader list(path);
  ReplayRecord r;
  for (std::size_t n = 1; list.next(r); ++n) {
    keep_window_alive(n);
    // Colour 15, the colour of the dots that place texts, prints as 0 even with own colours;
    // without own colours every record prints as 0.
    const int colour = style.own_colours && r.colour != 15 ? r.colour : 0;
    const float X1 = at.X(r.x1), Y1 = at.Y(r.y1), X2 = at.X(r.x2), Y2 = at.Y(r.y2);
    const std::string& tag = r.tag;
    if (tag == "L") {
      t.set_line_style(r.style);
      t.line(X1, Y1, X2, Y2, colour);
    } else if (tag == "B" || (tag == "B3" && style.draw_b3)) {
      t.set_line_style(r.style);
      t.box(X1, Y1, X2, Y2, colour);
    } else if (tag == "B2") {
      t.set_line_style(r.style);
      if (style.filled_b2) {
        t.fill_box(X1, Y1, X2, Y2, colour);
        t.set_line_style(line_style::Solid);  // the border is solid black whatever the style
        t.box(X1, Y1, X2, Y2, 0);
        t.set_line_style(r.style);
      } else {  // open on its y1 side
        t.box(X1, Y1, X1, Y2, colour);
        t.box(X1, Y2, X2, Y2, colour);
        t.box(X2, Y2, X2, Y1, colour);
      }
    } else if (tag == "LP") {
      t.set_line_width(2);
      t.set_line_style(r.style);
      t.line(X1, Y1, X2, Y2, colour);
      // Restores the width in force before this "LP" record, which may be a width set by an
      // earlier "P" record and not style.pen_width.
      t.set_line_width(width_units(pen_width));
    } else if (tag == "C") {
      t.set_line_style(r.style);
      // size is in mm; the factor 10 and the scale bring it into page units in the same way as X
      // and Y.
      const float radius = r.size * 10 * at.s;
      // x2 = 1 - end / 360 and y2 = 1 - start / 360; a fraction of exactly 1 counts as 0.
      const float end = r.x2 == 1 ? 0 : r.x2, start = r.y2 == 1 ? 0 : r.y2;
      // Example: y2 0.75 and x2 0.5 draw an arc from 90 to 180 degrees; end 1 with start 0 counts
      // as equal and gives a full circle.
      if (end == start)
        t.circle(X1, Y1, radius, colour);
      else
        t.arc(X1, Y1, radius, 360 * (1 - r.y2), 360 * (1 - r.x2), colour);
    } else if (tag == "M" || tag == "PC") {
      // A negative height counts as 1; the print position lies 10 s to the right of the anchor and
      // 10 b s up the page from it.
      const float b = r.b < 0 ? 1 : r.b;
      t.set_font_size(font_points(style.text_factor, b, style.text_base));
      const float x = X1 + 10 * at.s, y = Y1 - 10 * b * at.s;
      t.line(x, y, x, y, 15);  // places the text (a white dot)
      t.print(r.text);
    } else if (tag == "P") {
      // Sets the pen for the records that follow: pen 0 gives width 1, otherwise three times the
      // pen, e.g. pen 2 gives 6.
      pen_width = r.pen == 0 ? 1 : 3 * r.pen;
      t.set_line_width(width_units(pen_width));
    }
  }
}

bool readable_extents(const std::string& folder, const std::string& stem, Extents& e) {
  try {
    e = display_extents(folder + stem + ".$$$");
    return true;
  } catch (const KovError& error) {
    // Bad numbers and overflows are reported in words and any other KovError by its number. The
    // message stays until a key is hit, and false then tells the caller to skip the graph; errors
    // other than KovError pass through.
    const bool number = error.number == file_error::NotANumber || error.number == file_error::Overflow;
    const std::string why = number ? std::string("数値が正しくありません") : "エラー " + std::to_string(error.number);
    Window& w = win();
    w.color(6);
    w.locate(0, 4);
    w.print("グラフデータ " + stem + ".$$$ が読めません（" + why + "）。");
    w.print("このグラフは印刷しません。  <<Hit AnyKey!>>");
    w.wait_key();
    return false;
  }
}

void print_replay_page(Printer& p, const std::string& folder, const std::string& stem,
                       Placement (*place)(const Extents&, int), int place_arg, const ReplayStyle& style) {
  const std::string path = folder + stem + ".$$$";
  p.set_font_face(kPrintFontFace);
  show_list_size(folder, stem);
  // The first pass reads every record, so a broken list is found before a page starts: the
  // document ends empty and the error goes to the caller, which tells it.
  Extents e;
  try {
    e = display_extents(path);
  } catch (const KovError&) {
    p.end_document();
    p.close();
    throw;
  }
  // The list is opened a second time for the drawing pass; the placement comes from the extents of
  // the first pass.
  p.start_page();
  const Placement at = place(e, place_arg);
  replay(p, path, at, style);
  p.end_page();
  p.end_document();
  p.close();
  // Step 0 is a multiple of 256, so this always pumps the window once after the print.
  keep_window_alive(0);
}

float text_base() { return GraphTextBase <= 0 ? 25 : GraphTextBase; }

void show_printing_now() {
  Window& w = win();
  w.cls();
  w.locate(0, 0);
  w.color(7);
  w.print("PRINTING NOW ・・・ ");
}

void show_list_size(const std::string& folder, const std::string& stem) {
  float kilobytes = 0;
  int16_t found = 0;
  F_BYTE(folder, stem, "$$$", kilobytes, found);
  Window& w = win();
  w.locate(0, 1);
  w.print("デ－タ BYTE = " + printed_number_text(kilobytes) + "kbyte");
  w.locate(0, 2);
  w.color(6);
  // More than 500 kilobytes gives the warning of a long wait instead of the plain wait notice.
  w.print(kilobytes > 500 ? "データ量が多いので時間がかかります" : "しばらくお待ちください");
}

void keep_window_alive(std::size_t step) {
  if (step % 256 == 0) win().pump();
}

void require_display_list(const std::string& path) {
  if (!path_exists(path)) throw KovError(file_error::Missing, {}, 0, "display list missing: " + path);
}

}  // namespace print_detail
}  // namespace kov
