// The printer service: documents of pages drawn in units of 0.1 mm with the Gothic font, and
// the same drawing onto the main window (WindowCanvas). Implementations: the Qt printer (a
// system printer, or PDF files in PRINTOUT) and the RecordingPrinter of the tests.
//
// Coordinates are 0.1 mm from the top-left corner of the printable area, x to the right, y
// downward; they are rounded to whole units when drawn. Colour numbers 0..15 go through the
// surface's colour table (0 black by default). The current position follows the classic
// printer object: a line or box leaves it at its second point, a circle at its centre, text
// moves it right by the text's width and a line end puts it at x = 0 one line height down;
// starting a page puts it at (0, 0).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/window.h"

namespace kov {

// The folder of the program folder that receives a PDF file for each printed document when
// no system printer is configured.
inline constexpr const char* kPdfFolder = "PRINTOUT";

enum class Orientation { Portrait, Landscape };

// Paper, given in its portrait form.
struct PaperSize {
  std::string name = "A4";  // "A0".."A5", "B4", "B5" (JIS), or "" for a size given in mm
  double width_mm = 210, height_mm = 297;

  static PaperSize a4() { return {}; }
  // A0..A5, B4, B5 (case-blind); nullopt for any other name.
  static std::optional<PaperSize> named(std::string_view name);
  static PaperSize custom(double width_mm, double height_mm) { return {"", width_mm, height_mm}; }
};

struct PageSetup {
  Orientation orientation = Orientation::Portrait;
  PaperSize paper;
};

// The record the print dialog is shown with; the dialog writes its choices back.
struct PageRange {
  int lowest = 0, highest = 0, first = 0, last = 0, copies = 0;
};

// Line styles of lines, boxes and circles.
namespace line_style {
inline constexpr int Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Invisible = 5,
                     InsideFrame = 6;
}

// Margins of the printable area where the device does not say (PDF files, the recorder).
inline constexpr double kDefaultMarginMm = 5;

// A drawing surface in units of 0.1 mm.
class Canvas {
 public:
  Canvas();
  virtual ~Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Attributes: each affects only later drawing.
  void set_line_width(int units);  // whole units of 0.1 mm; 0 (the start) = the thinnest line
  int line_width() const { return width_; }
  void set_line_style(int style);  // line_style::*; any other number draws solid
  int line_style() const { return style_; }
  void set_font_face(std::string_view cp932_face);  // any face is drawn with the Gothic font
  const std::string& font_face() const { return face_; }
  void set_font_size(int points);  // whole points, at least 1
  int font_size() const { return points_; }
  void set_text_color(int color);  // colour number of printed text, 0 (black) at the start
  // One entry of the colour table; components 0..255 (KovError 5 otherwise).
  void set_palette_entry(int n, int red, int green, int blue);
  std::uint32_t palette_entry(int n) const { return palette_[n & 15]; }

  double x() const { return x_; }
  double y() const { return y_; }
  void move_to(double x, double y);

  // Drawing. Colour numbers outside 0..15 draw black.
  void line(double x1, double y1, double x2, double y2, int color = 0);  // both ends drawn
  void line_to(double x2, double y2, int color = 0);                    // from the position
  void box(double x1, double y1, double x2, double y2, int color = 0);   // outline, edges included
  void fill_box(double x1, double y1, double x2, double y2, int color = 0);
  void circle(double cx, double cy, double radius, int color = 0, double aspect = 1);
  // Outline arc counter-clockwise on the page from start_deg to end_deg (degrees counter-
  // clockwise from 3 o'clock); equal angles (mod 360) give the whole circle or ellipse.
  // aspect = vertical / horizontal radius.
  void arc(double cx, double cy, double radius, double start_deg, double end_deg, int color = 0,
           double aspect = 1);
  // The same arc given as two fractions of a full turn, f1 and f2 in 0..1 (1 counts as 0): the
  // point of f lies 360 f degrees clockwise on the page from 3 o'clock, and the arc runs
  // counter-clockwise from the point of f2 to the point of f1; equal fractions: the whole circle.
  void arc_fractions(double cx, double cy, double radius, double f1, double f2, int color = 0,
                     double aspect = 1);
  // Text with the top-left corner of its first character cell at the position, in the text
  // colour on a transparent background; the position moves right by its width.
  void print(std::string_view cp932);
  // print, then the line end: x = 0, y down by one line height.
  void print_line(std::string_view cp932 = {});
  // A picture stretched over the rectangle (x1, y1)-(x2, y2).
  void image(double x1, double y1, double x2, double y2, const Bitmap& picture);

  // Metrics of the current font, in 0.1 mm.
  virtual double text_width(std::string_view cp932) = 0;
  virtual double line_height() = 0;

 protected:
  struct Point {
    int x, y;
  };
  struct Stroke {
    int color;          // colour number as asked
    std::uint32_t rgb;  // through the colour table: red + 256 * green + 65536 * blue
    int width;          // 0.1 mm, 0 = thinnest
    int style;
  };
  // Every call in its log form ("line 300 220 1920 220 c0"); only asked for when tracing().
  virtual bool tracing() const { return false; }
  virtual void trace(const std::string&) {}
  // Called before anything is drawn (a printer opens its page here).
  virtual void before_drawing() {}
  // The drawing itself, coordinates rounded to whole units.
  virtual void draw_line(Point a, Point b, const Stroke& s) = 0;
  virtual void draw_box(Point a, Point b, const Stroke& s, bool filled) = 0;  // a <= b
  virtual void draw_arc(Point centre, int rx, int ry, double start_deg, double span_deg,
                        const Stroke& s) = 0;  // span 360 = whole
  virtual void draw_text(Point top_left, std::string_view cp932, const Stroke& s) = 0;
  virtual void draw_image(Point a, Point b, const Bitmap& picture) = 0;
  virtual void palette_changed(int) {}
  // Start values of the attributes, position and colour table.
  void reset_canvas();
  // Sets a colour-table entry without a trace or hook (a surface loading its own table).
  void load_palette_entry(int n, std::uint32_t rgb);
  void set_position(double x, double y) {
    x_ = x;
    y_ = y;
  }
  Stroke stroke(int color) const;

 private:
  void rectangle(const char* name, double x1, double y1, double x2, double y2, int color, bool filled);
  int width_ = 0, style_ = 0, points_ = 10, text_color_ = 0;
  std::string face_;
  std::array<std::uint32_t, 16> palette_;
  double x_ = 0, y_ = 0;
};

// A printer object. The service is used in the classic order: reset (a fresh object),
// optionally prepare or page_setup_dialog, open (or print_dialog), start_document, pages,
// end_document, close. Pages start lazily: a document without a page prints nothing; drawing
// while no page is open starts one (and a document, and the default printer, as needed).
class Printer : public Canvas {
 public:
  // A fresh printer object: the default printer's settings (A4 portrait), start attributes.
  void reset();
  // Page settings for the default printer, without a dialog.
  void prepare(const PageSetup& setup);
  // The printer set-up dialog; true when confirmed (its settings then apply).
  bool page_setup_dialog();
  // The print dialog; when confirmed, the printer chosen there is open with its settings.
  bool print_dialog(PageRange& range);
  // Opens the named printer ("" = the default). Settings prepared for the default printer are
  // not used for another one.
  void open(std::string_view printer_name = {});
  void start_document(std::string_view name);
  void start_page();
  void end_page();
  void end_document();
  void close();
  // The hourglass mouse pointer over the main window while a document prints.
  void set_wait_cursor(bool on);

  // Settings in force for the next (or the open) document.
  const PageSetup& setup() const { return setup_; }
  // Size of the printable area in 0.1 mm for those settings.
  double page_width() const;
  double page_height() const;
  bool document_open() const { return in_document_; }
  bool page_open() const { return in_page_; }
  int pages() const { return page_count_; }  // pages of the open or last document

  // The character cell of the Gothic font is one em high, so a line end moves down by the font
  // size (points * 254 / 72 units) on every device, whatever leading its font metrics add.
  double line_height() final;

 protected:
  // Device hooks.
  virtual bool is_default_printer(std::string_view name) const { return name.empty(); }
  virtual bool run_setup_dialog(PageSetup&) { return false; }
  // On confirmation, `printer_name` and `setup` hold the printer and settings chosen.
  virtual bool run_print_dialog(PageRange&, std::string& /*printer_name*/, PageSetup&) { return false; }
  virtual void device_open(const std::string& /*printer_name*/) {}
  virtual void device_begin_document(const std::string& /*name*/, const PageSetup&) {}
  virtual void device_begin_page(int /*number*/) {}
  virtual void device_end_page() {}
  virtual void device_end_document() {}
  virtual void device_close() {}
  virtual void device_wait_cursor(bool) {}
  // Printable area in mm (width, height as oriented); default: the paper less kDefaultMarginMm.
  virtual std::pair<double, double> printable_mm(const PageSetup& setup) const;

  void before_drawing() override;
  const std::string& printer_name() const { return name_; }

 private:
  PageSetup setup_;
  bool prepared_ = false, is_open_ = false, in_document_ = false, in_page_ = false;
  std::string name_;
  int page_count_ = 0;
  bool wait_cursor_ = false;
};

// The program's printer (installed by main and by tests; a recording printer until then).
Printer& printer();
void set_printer(Printer* p);

// Installs a printer as the program's printer while it lives.
class ScopedPrinter {
 public:
  explicit ScopedPrinter(Printer& p);
  ~ScopedPrinter();
  ScopedPrinter(const ScopedPrinter&) = delete;
  ScopedPrinter& operator=(const ScopedPrinter&) = delete;

 private:
  Printer* previous_;
};

// Drawing in 0.1 mm onto the main window (96 pixels an inch), as primitives of the window.
class WindowCanvas : public Canvas {
 public:
  explicit WindowCanvas(Window& w);
  double text_width(std::string_view cp932) override;
  double line_height() override;
  static int to_pixels(double units);

 protected:
  void draw_line(Point a, Point b, const Stroke& s) override;
  void draw_box(Point a, Point b, const Stroke& s, bool filled) override;
  void draw_arc(Point centre, int rx, int ry, double start_deg, double span_deg, const Stroke& s) override;
  void draw_text(Point top_left, std::string_view cp932, const Stroke& s) override;
  void draw_image(Point a, Point b, const Bitmap& picture) override;
  void palette_changed(int n) override;

 private:
  int pixel_font_height() const;
  Window& w_;
};

// Hard copy: the window image on one landscape A4 page of the printer, as large as fits,
// centred, in a document of its own.
void print_window_image(Printer& p, const Bitmap& image, std::string_view document_name);

}  // namespace kov
