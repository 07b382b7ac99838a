// Printer service: the drawing state shared by every surface, the printer object's
// document and page order, the main-window canvas and the hard-copy page.
#include "platform/printer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/errors.h"
#include "platform/recording_printer.h"

namespace kov {

namespace {

// Rounds half away from zero, as std::lround does: 2.5 gives 3, -2.5 gives -3.
long units(double v) { return std::lround(v); }

std::string num(double v) { return std::to_string(units(v)); }

// %g drops trailing zeros, so 45.0 traces as 45 and 22.5 as 22.5.
std::string angle_text(double deg) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", deg);
  return buf;
}

// Trace text such as "portrait A4", or "landscape 100x150mm" for a size without a name.
std::string setup_text(const PageSetup& s) {
  return std::string(s.orientation == Orientation::Landscape ? "landscape " : "portrait ") +
         (s.paper.name.empty() ? num(s.paper.width_mm) + "x" + num(s.paper.height_mm) + "mm" : s.paper.name);
}

// Null until a printer is installed; printer() then supplies the recording fallback.
Printer* g_printer = nullptr;

}  // namespace

std::optional<PaperSize> PaperSize::named(std::string_view name) {
  struct Known {
    const char* name;
    double w, h;
  };
  static constexpr Known kKnown[] = {{"A0", 841, 1189}, {"A1", 594, 841}, {"A2", 420, 594}, {"A3", 297, 420},
                                     {"A4", 210, 297},  {"A5", 148, 210}, {"B4", 257, 364}, {"B5", 182, 257}};
  // Upper-cases ASCII letters so "a4" finds A4; the result carries the table's spelling.
  std::string upper;
  for (char c : name) upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  for (const auto& k : kKnown)
    if (upper == k.name) return PaperSize{k.name, k.w, k.h};
  return std::nullopt;
}

// ---- Canvas ----

Canvas::Canvas() { reset_canvas(); }

// Also the start state of a reset printer: the default colour table and the position at (0, 0).
void Canvas::reset_canvas() {
  width_ = 0;
  style_ = 0;
  points_ = 10;
  text_color_ = 0;
  face_.clear();
  palette_ = kDefaultPalette;
  x_ = y_ = 0;
}

Canvas::Stroke Canvas::stroke(int color) const {
  // Colours outside 0..15 take entry 0 of the default table, not the current one, so a changed
  // entry 0 does not reach them.
  std::uint32_t rgb = color >= 0 && color <= 15 ? palette_[color] : kDefaultPalette[0];
  return Stroke{color, rgb, width_, style_};
}

void Canvas::set_line_width(int w) {
  // Negative widths clamp to 0, the thinnest line.
  width_ = std::max(0, w);
  if (tracing()) trace("width " + std::to_string(width_));
}

void Canvas::set_line_style(int style) {
  style_ = style;
  if (tracing()) trace("style " + std::to_string(style));
}

void Canvas::set_font_face(std::string_view face) {
  face_ = std::string(face);
  if (tracing()) trace("font \"" + face_ + "\"");
}

void Canvas::set_font_size(int points) {
  points_ = std::max(1, points);
  if (tracing()) trace("size " + std::to_string(points_));
}

void Canvas::set_text_color(int color) {
  text_color_ = color;
  if (tracing()) trace("text-color " + std::to_string(color));
}

void Canvas::set_palette_entry(int n, int red, int green, int blue) {
  // Only the low four bits of n choose the entry, so 17 writes entry 1; palette_changed lets a
  // surface such as the window follow.
  palette_[n & 15] = palette_colour(n, red, green, blue);
  if (tracing())
    trace("palette " + std::to_string(n) + " " + std::to_string(red) + " " + std::to_string(green) + " " +
          std::to_string(blue));
  palette_changed(n);
}

void Canvas::load_palette_entry(int n, std::uint32_t rgb) { palette_[n & 15] = rgb; }

void Canvas::move_to(double x, double y) {
  x_ = x;
  y_ = y;
  if (tracing()) trace("move " + num(x) + " " + num(y));
}

void Canvas::line(double x1, double y1, double x2, double y2, int color) {
  before_drawing();
  if (tracing()) trace("line " + num(x1) + " " + num(y1) + " " + num(x2) + " " + num(y2) + " c" + std::to_string(color));
  // Each end is rounded on its own; the position keeps the unrounded second point.
  draw_line({int(units(x1)), int(units(y1))}, {int(units(x2)), int(units(y2))}, stroke(color));
  x_ = x2;
  y_ = y2;
}

void Canvas::line_to(double x2, double y2, int color) { line(x_, y_, x2, y2, color); }

void Canvas::rectangle(const char* name, double x1, double y1, double x2, double y2, int color, bool filled) {
  before_drawing();
  if (tracing())
    trace(std::string(name) + " " + num(x1) + " " + num(y1) + " " + num(x2) + " " + num(y2) + " c" + std::to_string(color));
  int ax = int(units(x1)), ay = int(units(y1)), bx = int(units(x2)), by = int(units(y2));
  // Corners are ordered for draw_box: (50, 40)-(10, 20) draws from (10, 20) to (50, 40), while the
  // position is left at the second point as given.
  draw_box({std::min(ax, bx), std::min(ay, by)}, {std::max(ax, bx), std::max(ay, by)}, stroke(color), filled);
  x_ = x2;
  y_ = y2;
}

void Canvas::box(double x1, double y1, double x2, double y2, int color) { rectangle("box", x1, y1, x2, y2, color, false); }

void Canvas::fill_box(double x1, double y1, double x2, double y2, int color) {
  rectangle("fill", x1, y1, x2, y2, color, true);
}

void Canvas::circle(double cx, double cy, double r, int color, double aspect) {
  before_drawing();
  if (tracing())
    trace("circle " + num(cx) + " " + num(cy) + " r" + num(r) + " c" + std::to_string(color) +
          (aspect != 1 ? " aspect " + angle_text(aspect) : ""));
  // Radii are absolute values, the vertical one r times aspect: r 100 with aspect 0.5 gives rx
  // 100, ry 50.
  int rx = int(units(std::fabs(r))), ry = int(units(std::fabs(r * aspect)));
  draw_arc({int(units(cx)), int(units(cy))}, rx, ry, 0, 360, stroke(color));
  x_ = cx;
  y_ = cy;
}

void Canvas::arc(double cx, double cy, double r, double a1, double a2, int color, double aspect) {
  before_drawing();
  if (tracing())
    trace("arc " + num(cx) + " " + num(cy) + " r" + num(r) + " " + angle_text(a1) + " " + angle_text(a2) + " c" +
          std::to_string(color) + (aspect != 1 ? " aspect " + angle_text(aspect) : ""));
  // Both angles are brought into 0..360: a1 -30, a2 60 give start 330, span 90; a span within 1e-9
  // of 0 or 360, as a1 10, a2 370, draws the whole figure.
  double start = std::fmod(a1, 360.0);
  if (start < 0) start += 360;
  double span = std::fmod(a2 - a1, 360.0);
  if (span < 0) span += 360;
  if (span < 1e-9 || span > 360 - 1e-9) span = 360;
  int rx = int(units(std::fabs(r))), ry = int(units(std::fabs(r * aspect)));
  draw_arc({int(units(cx)), int(units(cy))}, rx, ry, start, span, stroke(color));
  x_ = cx;
  y_ = cy;
}

void Canvas::arc_fractions(double cx, double cy, double r, double f1, double f2, int color, double aspect) {
  // A fraction of 1 counts as 0, so 0 and 1 are equal and draw a whole circle.
  if (f1 == 1) f1 = 0;
  if (f2 == 1) f2 = 0;
  if (f1 == f2) {
    circle(cx, cy, r, color, aspect);
    return;
  }
  // Fractions turn clockwise and angles counter-clockwise, hence 1 - f: f1 0.25, f2 0.75 give
  // start 90 and end 270, a half turn.
  arc(cx, cy, r, std::fmod(360 * (1 - f2), 360.0), std::fmod(360 * (1 - f1), 360.0), color, aspect);
}

void Canvas::print(std::string_view text) {
  // Empty text returns before before_drawing, so it starts no page and leaves the position.
  if (text.empty()) return;
  before_drawing();
  if (tracing()) trace("text " + num(x_) + " " + num(y_) + " \"" + std::string(text) + "\"");
  draw_text({int(units(x_)), int(units(y_))}, text, stroke(text_color_));
  // Only x advances, by the surface's own text metric, unrounded.
  x_ += text_width(text);
}

void Canvas::print_line(std::string_view text) {
  print(text);
  // Runs even for empty text, so a bare line end moves the position without starting a page.
  x_ = 0;
  y_ += line_height();
  if (tracing()) trace("newline " + num(x_) + " " + num(y_));
}

void Canvas::image(double x1, double y1, double x2, double y2, const Bitmap& picture) {
  before_drawing();
  if (tracing())
    trace("image " + num(x1) + " " + num(y1) + " " + num(x2) + " " + num(y2) + " " + std::to_string(picture.width) +
          "x" + std::to_string(picture.height));
  int ax = int(units(x1)), ay = int(units(y1)), bx = int(units(x2)), by = int(units(y2));
  draw_image({std::min(ax, bx), std::min(ay, by)}, {std::max(ax, bx), std::max(ay, by)}, picture);
  x_ = x2;
  y_ = y2;
}

// ---- Printer ----

std::pair<double, double> Printer::printable_mm(const PageSetup& s) const {
  double w = s.paper.width_mm, h = s.paper.height_mm;
  // Landscape swaps the sides: A4 becomes 297 x 210 mm, 287 x 200 after 5 mm on each side, so
  // page_width and page_height give 2870 and 2000 units.
  if (s.orientation == Orientation::Landscape) std::swap(w, h);
  return {w - 2 * kDefaultMarginMm, h - 2 * kDefaultMarginMm};
}

// A point is 254/72 tenths of a millimetre: 10 points give about 35.28 units.
double Printer::line_height() { return font_size() * 254.0 / 72.0; }

double Printer::page_width() const { return printable_mm(setup_).first * 10; }
double Printer::page_height() const { return printable_mm(setup_).second * 10; }

void Printer::reset() {
  // Closing first lets the device see the document and the printer end before the settings go
  // back.
  if (is_open_ || in_document_) close();
  if (wait_cursor_) set_wait_cursor(false);
  setup_ = PageSetup{};
  prepared_ = false;
  name_.clear();
  page_count_ = 0;
  reset_canvas();
  if (tracing()) trace("reset");
}

void Printer::prepare(const PageSetup& s) {
  setup_ = s;
  prepared_ = true;
  if (tracing()) trace("prepare " + setup_text(s));
}

bool Printer::page_setup_dialog() {
  PageSetup s = setup_;
  bool ok = run_setup_dialog(s);
  if (ok) {
    setup_ = s;
    prepared_ = true;
  }
  if (tracing()) trace(ok ? "setup-dialog ok " + setup_text(s) : std::string("setup-dialog cancel"));
  return ok;
}

bool Printer::print_dialog(PageRange& range) {
  // The dialog works on copies, so a cancel leaves the name and settings as they were.
  std::string name = name_;
  PageSetup s = setup_;
  bool ok = run_print_dialog(range, name, s);
  if (tracing()) trace(ok ? "print-dialog ok \"" + name + "\"" : std::string("print-dialog cancel"));
  if (!ok) return false;
  if (is_open_) close();
  // open may reset the settings for a printer that is not the default, so the dialog's settings
  // are assigned after it.
  open(name);
  setup_ = s;  // the dialog's settings belong to the printer chosen there
  return true;
}

void Printer::open(std::string_view printer_name) {
  if (is_open_) close();
  name_ = std::string(printer_name);
  if (tracing()) trace("open \"" + name_ + "\"");
  // Only the default printer keeps what prepare or the set-up dialog gave; any other name starts
  // from A4 portrait.
  if (!is_default_printer(name_)) {
    setup_ = PageSetup{};
    prepared_ = false;
  }
  device_open(name_);
  is_open_ = true;
}

void Printer::start_document(std::string_view name) {
  // Opens the default printer when none is open and ends a running document, so callers may skip
  // those steps.
  if (!is_open_) open("");
  if (in_document_) end_document();
  if (tracing()) trace("document \"" + std::string(name) + "\" " + setup_text(setup_));
  page_count_ = 0;
  device_begin_document(std::string(name), setup_);
  in_document_ = true;
}

void Printer::start_page() {
  if (!in_document_) start_document("");
  if (in_page_) end_page();
  ++page_count_;
  if (tracing()) trace("page " + std::to_string(page_count_));
  device_begin_page(page_count_);
  in_page_ = true;
  // Every page starts with the position at (0, 0).
  set_position(0, 0);
}

void Printer::end_page() {
  if (tracing()) trace("end-page");
  if (!in_page_) return;
  device_end_page();
  in_page_ = false;
}

void Printer::end_document() {
  if (tracing()) trace("end-document");
  // An open page is ended through the device hook directly, so no separate end-page line is
  // traced.
  if (in_page_) {
    device_end_page();
    in_page_ = false;
  }
  if (!in_document_) return;
  in_document_ = false;
  device_end_document();
}

void Printer::close() {
  // Closing ends a running document first, its open page included.
  if (in_document_) end_document();
  if (tracing()) trace("close");
  if (!is_open_) return;
  is_open_ = false;
  device_close();
}

void Printer::set_wait_cursor(bool on) {
  if (tracing()) trace(on ? "wait-cursor on" : "wait-cursor off");
  wait_cursor_ = on;
  device_wait_cursor(on);
}

// The position is saved because start_page puts it back to (0, 0).
void Printer::before_drawing() {
  if (in_page_) return;
  // A page started by drawing keeps the position the caller set.
  double x = this->x(), y = this->y();
  start_page();
  set_position(x, y);
}

Printer& printer() {
  // Without an installed printer the first call installs a function-local recording printer, which
  // then stays in g_printer.
  if (!g_printer) {
    static RecordingPrinter fallback;
    g_printer = &fallback;
  }
  return *g_printer;
}

void set_printer(Printer* p) { g_printer = p; }

// Restores the printer it replaced on destruction, so nested scopes unwind in reverse order.
ScopedPrinter::ScopedPrinter(Printer& p) : previous_(g_printer) { g_printer = &p; }
ScopedPrinter::~ScopedPrinter() { g_printer = previous_; }

// ---- the main window in 0.1 mm ----

namespace {
// 96 pixels an inch over 254 units an inch, about 0.378 pixels a unit: 2870 units round to 1085
// pixels.
constexpr double kPixelsPerUnit = 96.0 / 254.0;
}

// Starts from the window's own colour table, loaded without trace or hook so nothing is written
// back to the window.
WindowCanvas::WindowCanvas(Window& w) : w_(w) {
  for (int n = 0; n < 16; ++n) load_palette_entry(n, w.palette(n));
}

int WindowCanvas::to_pixels(double u) { return int(std::lround(u * kPixelsPerUnit)); }

// Points at 96 pixels an inch, rounded, at least 1: 10 points give 13 pixels.
int WindowCanvas::pixel_font_height() const { return std::max(1, int(std::lround(font_size() * 96.0 / 72.0))); }

// Each byte is half a cell wide: two bytes at 13 pixels take 13 pixels, about 34.4 units.
double WindowCanvas::text_width(std::string_view s) { return s.size() * pixel_font_height() / 2.0 / kPixelsPerUnit; }

// The rounded pixel height back in units, so 10 points give about 34.4 units here against 35.28 on
// a printer.
double WindowCanvas::line_height() { return pixel_font_height() / kPixelsPerUnit; }

namespace {
// Window primitives know styles 0..4; "inside frame" draws solid.
int window_style(int style) { return style >= 0 && style <= 4 ? style : 0; }
}  // namespace

void WindowCanvas::draw_line(Point a, Point b, const Stroke& s) {
  if (s.style == line_style::Invisible) return;
  // The window gets the colour number's low four bits and a width of at least one pixel; styles
  // beyond 4 draw solid.
  w_.line(to_pixels(a.x), to_pixels(a.y), to_pixels(b.x), to_pixels(b.y), s.color & 15,
          std::max(1, to_pixels(s.width)), window_style(s.style));
}

void WindowCanvas::draw_box(Point a, Point b, const Stroke& s, bool filled) {
  // A filled box is drawn whatever the line style; only the outline is skipped for Invisible.
  if (filled) {
    w_.fill_box(to_pixels(a.x), to_pixels(a.y), to_pixels(b.x), to_pixels(b.y), s.color & 15);
  } else if (s.style != line_style::Invisible) {
    w_.box(to_pixels(a.x), to_pixels(a.y), to_pixels(b.x), to_pixels(b.y), s.color & 15,
           std::max(1, to_pixels(s.width)), window_style(s.style));
  }
}

void WindowCanvas::draw_arc(Point c, int rx, int, double start, double span, const Stroke& s) {
  if (s.style == line_style::Invisible) return;
  int width = std::max(1, to_pixels(s.width));
  // The window gets one radius, rx converted to pixels without rounding.
  double r = rx * kPixelsPerUnit;
  // A full span draws a circle; otherwise the end is start plus span and may pass 360, as 330 to
  // 420.
  if (span >= 360)
    w_.circle(to_pixels(c.x), to_pixels(c.y), r, s.color & 15, width, window_style(s.style));
  else
    w_.arc(to_pixels(c.x), to_pixels(c.y), r, start, start + span, s.color & 15, width, window_style(s.style));
}

void WindowCanvas::draw_text(Point p, std::string_view text, const Stroke& s) {
  w_.text(to_pixels(p.x), to_pixels(p.y), text, s.color & 15, font_face(), pixel_font_height());
}

void WindowCanvas::draw_image(Point a, Point b, const Bitmap& picture) {
  // make_shared copies the bitmap, so the window holds its own picture.
  w_.image(to_pixels(a.x), to_pixels(a.y), to_pixels(b.x), to_pixels(b.y), std::make_shared<Bitmap>(picture));
}

void WindowCanvas::palette_changed(int n) {
  std::uint32_t c = palette_entry(n);
  // Splits the entry, laid out as red + 256 * green + 65536 * blue, into its three components.
  w_.set_palette(n, int(c & 255), int(c >> 8 & 255), int(c >> 16 & 255));
}

// ---- hard copy ----

void print_window_image(Printer& p, const Bitmap& image, std::string_view document_name) {
  // Resetting first keeps attributes and settings of earlier printing out; the landscape A4
  // prepared next survives open while "" counts as the default printer.
  p.reset();
  p.prepare(PageSetup{Orientation::Landscape, PaperSize::a4()});
  p.open("");
  p.set_wait_cursor(true);
  // Turns the wait cursor off however the function leaves, an exception included.
  struct CursorBack {
    Printer& p;
    ~CursorBack() { p.set_wait_cursor(false); }
  } cursor_back{p};
  p.start_document(document_name);
  // The page is started explicitly, so an empty image still yields one blank page.
  p.start_page();
  if (image.width > 0 && image.height > 0) {
    double pw = p.page_width(), ph = p.page_height();
    // The largest scale that fits both ways: 640 x 400 on 2870 x 2000 units scales by 4.484375,
    // giving 2870 x 1793.75 placed at x 0, y 103.125.
    double scale = std::min(pw / image.width, ph / image.height);
    double w = image.width * scale, h = image.height * scale;
    double x = (pw - w) / 2, y = (ph - h) / 2;
    p.image(x, y, x + w, y + h, image);
  }
  p.end_page();
  p.end_document();
  p.close();
}

}  // namespace kov
