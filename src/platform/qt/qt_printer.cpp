// Qt printer: QPrinter and QPainter, or PDF files where no printer is configured.
#include "platform/qt/qt_printer.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdio>

#include "platform/clock.h"
#include "platform/cp932.h"
#include "platform/errors.h"
#include "platform/qt/qt_convert.h"

namespace kov {

namespace {

constexpr int kPrinterError = 482;

QColor colour(std::uint32_t c) { return to_qcolor(c); }

QPageSize page_size(const PaperSize& p) { return QPageSize(QSizeF(p.width_mm, p.height_mm), QPageSize::Millimeter); }

// A page within 1 mm of a named size in both width and height takes that size, the first match in
// list order winning; any other size becomes a custom paper of the measured millimetres.
PaperSize paper_of(const QPageSize& ps) {
  QSizeF mm = ps.size(QPageSize::Millimeter);
  for (const char* n : {"A0", "A1", "A2", "A3", "A4", "A5", "B4", "B5"}) {
    PaperSize p = *PaperSize::named(n);
    if (std::abs(p.width_mm - mm.width()) < 1 && std::abs(p.height_mm - mm.height()) < 1) return p;
  }
  return PaperSize::custom(mm.width(), mm.height());
}

void configure(QPrinter& q, const PageSetup& s) {
  q.setPageSize(page_size(s.paper));
  q.setPageOrientation(s.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

Qt::PenStyle pen_style(int style) {
  switch (style) {
    case line_style::Dash: return Qt::DashLine;
    case line_style::Dot: return Qt::DotLine;
    case line_style::DashDot: return Qt::DashDotLine;
    case line_style::DashDotDot: return Qt::DashDotDotLine;
    case line_style::Invisible: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

}  // namespace

// device_open sets pdf and system_name; run_print_dialog may set dialog_file, which the next
// device_begin_document consumes; device lives from device_begin_document to device_end_document,
// and painter is active only once a page has begun.
struct QtPrinter::Impl {
  bool pdf = true;          // the open printer is a PDF file
  QString system_name;      // else: the system printer
  QString dialog_file;      // a file chosen in the print dialog for the next document
  std::unique_ptr<QPrinter> device;  // the open document
  QPainter painter;
  std::filesystem::path pdf_path;
  std::unique_ptr<QPrinter> metrics;  // font metrics outside a document
  int wait_cursors = 0;

  // An open document is preferred so that text is measured at the resolution the drawing uses;
  // otherwise a high-resolution PDF printer is made once and kept for measuring.
  QPaintDevice* metrics_device() {
    if (device) return device.get();
    if (!metrics) {
      metrics = std::make_unique<QPrinter>(QPrinter::HighResolution);
      metrics->setOutputFormat(QPrinter::PdfFormat);
    }
    return metrics.get();
  }
  double resolution() { return metrics_device()->logicalDpiX(); }
  // Converts 0.1 mm units to device pixels through 254 tenths of a millimetre per inch: 100 units
  // (10 mm) at 1200 dpi give 100 × 1200 / 254 ≈ 472.4 pixels.
  double dev(double units) { return units * resolution() / 254.0; }
  QPointF dev(int x, int y) { return QPointF(dev(double(x)), dev(double(y))); }
};

QtPrinter::QtPrinter(std::filesystem::path pdf_folder, Mode mode)
    : d_(std::make_unique<Impl>()), folder_(std::move(pdf_folder)), mode_(mode) {}

// Pops each wait cursor still pushed, so override cursors pushed here do not outlive the printer.
QtPrinter::~QtPrinter() {
  if (d_->painter.isActive()) d_->painter.end();
  while (d_->wait_cursors-- > 0) QGuiApplication::restoreOverrideCursor();
}

namespace {
QFont gothic(int points) {
  QFont f(QStringLiteral("IPAGothic"));
  f.setPointSize(points);
  f.setKerning(false);
  return f;
}
}  // namespace

// The advance comes in device pixels and is turned back into 0.1 mm by the inverse of dev: pixels
// × 254 / dpi.
double QtPrinter::text_width(std::string_view s) {
  QFontMetricsF fm(gothic(font_size()), d_->metrics_device());
  return fm.horizontalAdvance(to_qstring(s)) * 254.0 / d_->resolution();
}

// An empty name always counts as the default; in PdfOnly mode no named printer does, since only
// PDF output is used there.
bool QtPrinter::is_default_printer(std::string_view name) const {
  if (name.empty()) return true;
  if (mode_ == Mode::PdfOnly) return false;
  QPrinterInfo def = QPrinterInfo::defaultPrinter();
  return !def.isNull() && def.printerName() == to_qstring(name);
}

// A file picked in the print dialog, or PdfOnly mode, forces PDF and ignores the name; an empty
// name takes the system default, or PDF when there is none; an unknown name throws.
void QtPrinter::device_open(const std::string& name) {
  if (!d_->dialog_file.isEmpty() || mode_ == Mode::PdfOnly) {
    d_->pdf = true;
    return;
  }
  if (name.empty()) {
    QPrinterInfo def = QPrinterInfo::defaultPrinter();
    d_->pdf = def.isNull();
    d_->system_name = d_->pdf ? QString() : def.printerName();
    return;
  }
  QPrinterInfo info = QPrinterInfo::printerInfo(to_qstring(name));
  if (info.isNull()) throw KovError(kPrinterError, {}, 0, "no such printer: " + name);
  d_->pdf = false;
  d_->system_name = info.printerName();
}

// For a system printer a throwaway QPrinter with the same paper and orientation reports its page
// rectangle, which leaves out the printer's margins.
std::pair<double, double> QtPrinter::printable_mm(const PageSetup& s) const {
  if (d_->pdf) return Printer::printable_mm(s);
  QPrinter q(QPrinter::HighResolution);
  q.setPrinterName(d_->system_name);
  configure(q, s);
  QRectF r = q.pageRect(QPrinter::Millimeter);
  return {r.width(), r.height()};
}

// On cancel the setup is left untouched and false returned; on acceptance orientation and paper
// are copied back from the dialog's layout.
bool QtPrinter::run_setup_dialog(PageSetup& s) {
  QPrinter q(QPrinter::HighResolution);
  if (d_->pdf || mode_ == Mode::PdfOnly)
    q.setOutputFormat(QPrinter::PdfFormat);
  else
    q.setPrinterName(d_->system_name);
  configure(q, s);
  QPageSetupDialog dlg(&q, QApplication::activeWindow());
  if (dlg.exec() != QDialog::Accepted) return false;
  QPageLayout layout = q.pageLayout();
  s.orientation = layout.orientation() == QPageLayout::Landscape ? Orientation::Landscape : Orientation::Portrait;
  s.paper = paper_of(layout.pageSize());
  return true;
}

// Copies are raised to at least 1; the allowed page span is set only when highest is positive, and
// the chosen span only when first..last is a valid range.
bool QtPrinter::run_print_dialog(PageRange& range, std::string& name, PageSetup& s) {
  QPrinter q(QPrinter::HighResolution);
  if (!d_->pdf && mode_ != Mode::PdfOnly) q.setPrinterName(d_->system_name);
  configure(q, s);
  q.setCopyCount(std::max(1, range.copies));
  QPrintDialog dlg(&q, QApplication::activeWindow());
  if (range.highest > 0) dlg.setMinMax(std::max(1, range.lowest), range.highest);
  if (range.first > 0 && range.last >= range.first) q.setFromTo(range.first, range.last);
  if (dlg.exec() != QDialog::Accepted) return false;
  range.first = q.fromPage();
  range.last = q.toPage();
  range.copies = q.copyCount();
  // A PDF file picked in the dialog is kept and the name cleared; because device_open checks
  // dialog_file first, the next document then goes to that file.
  if (q.outputFormat() == QPrinter::PdfFormat && !q.outputFileName().isEmpty()) {
    d_->dialog_file = q.outputFileName();
    name.clear();
  } else {
    name = to_cp932(q.printerName());
  }
  QPageLayout layout = q.pageLayout();
  s.orientation = layout.orientation() == QPageLayout::Landscape ? Orientation::Landscape : Orientation::Portrait;
  s.paper = paper_of(layout.pageSize());
  return true;
}

void QtPrinter::device_begin_document(const std::string& name, const PageSetup& s) {
  auto& q = d_->device;
  q = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (d_->pdf) {
    q->setOutputFormat(QPrinter::PdfFormat);
    if (!d_->dialog_file.isEmpty()) {
      d_->pdf_path = std::filesystem::path(d_->dialog_file.toStdString());
      d_->dialog_file.clear();
    } else {
      // PRINTOUT/<date>-<time>-<counter>.pdf
      static int counter = 0;
      DateTime t = now();
      char stem[40];
      std::snprintf(stem, sizeof stem, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                    t.second);
      std::error_code ec;
      // The counter is shared by every QtPrinter and only grows; names are tried until one is
      // free, and a failed existence check ends the loop as if the name were free.
      do {
        char file[64];
        std::snprintf(file, sizeof file, "%s-%03d.pdf", stem, ++counter);
        d_->pdf_path = folder_ / file;
      } while (std::filesystem::exists(d_->pdf_path, ec));
    }
    q->setOutputFileName(QString::fromStdString(d_->pdf_path.string()));
    q->setPageMargins(QMarginsF(kDefaultMarginMm, kDefaultMarginMm, kDefaultMarginMm, kDefaultMarginMm),
                      QPageLayout::Millimeter);
  } else {
    q->setPrinterName(d_->system_name);
  }
  q->setDocName(to_qstring(name));
  q->setCreator(QStringLiteral("KOV-FsⅡ"));
  configure(*q, s);
  // With fullPage off the painter's origin is the corner of the printable area, not of the paper.
  q->setFullPage(false);
}

// The first page starts the painter, which opens the output; later pages only move on with
// newPage; the page number is not used.
void QtPrinter::device_begin_page(int) {
  if (d_->painter.isActive()) {
    if (!d_->device->newPage()) throw KovError(kPrinterError, {}, 0, "the printer cannot start a page");
    return;
  }
  if (d_->pdf) {
    std::error_code ec;
    std::filesystem::create_directories(d_->pdf_path.parent_path(), ec);
  }
  if (!d_->painter.begin(d_->device.get()))
    throw KovError(kPrinterError, {}, 0,
                   d_->pdf ? "cannot write " + d_->pdf_path.string() : std::string("the printer cannot be reached"));
  d_->painter.setRenderHint(QPainter::Antialiasing, true);
  d_->painter.setRenderHint(QPainter::TextAntialiasing, true);
}

// A document in which no page was begun reports no PDF; the printer is dropped either way, so the
// next document starts from a fresh one.
void QtPrinter::device_end_document() {
  bool printed = d_->painter.isActive();
  if (printed) d_->painter.end();
  d_->device.reset();
  if (printed && d_->pdf) {
    last_pdf_ = d_->pdf_path;
    if (on_pdf_written) on_pdf_written(last_pdf_);
  }
}

// Each 'on' pushes a cursor and is counted; an 'off' pops only while the count is positive, so
// surplus offs are ignored.
void QtPrinter::device_wait_cursor(bool on) {
  if (on) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ++d_->wait_cursors;
  } else if (d_->wait_cursors > 0) {
    QGuiApplication::restoreOverrideCursor();
    --d_->wait_cursors;
  }
}

namespace {
QPen make_pen(const QColor& c, double width, int style) {
  QPen pen(c, width, pen_style(style), Qt::SquareCap, Qt::MiterJoin);
  // A width of zero or less makes a cosmetic pen, drawn one device pixel wide at any resolution.
  if (width <= 0) pen.setCosmetic(true);
  return pen;
}
}  // namespace

void QtPrinter::draw_line(Point a, Point b, const Stroke& s) {
  QPainter& p = d_->painter;
  p.setPen(make_pen(colour(s.rgb), d_->dev(double(s.width)), s.style));
  if (a.x == b.x && a.y == b.y)
    p.drawPoint(d_->dev(a.x, a.y));
  else
    p.drawLine(d_->dev(a.x, a.y), d_->dev(b.x, b.y));
}

void QtPrinter::draw_box(Point a, Point b, const Stroke& s, bool filled) {
  QPainter& p = d_->painter;
  QColor c = colour(s.rgb);
  // A filled box gets a solid outline so its edge matches the fill; the brush is cleared
  // afterwards so later shapes are not filled.
  p.setPen(make_pen(c, d_->dev(double(s.width)), filled ? line_style::Solid : s.style));
  p.setBrush(filled ? QBrush(c) : QBrush(Qt::NoBrush));
  p.drawRect(QRectF(d_->dev(a.x, a.y), d_->dev(b.x, b.y)));
  p.setBrush(Qt::NoBrush);
}

void QtPrinter::draw_arc(Point c, int rx, int ry, double start, double span, const Stroke& s) {
  QPainter& p = d_->painter;
  p.setPen(make_pen(colour(s.rgb), d_->dev(double(s.width)), s.style));
  p.setBrush(Qt::NoBrush);
  QPointF centre = d_->dev(c.x, c.y);
  double w = d_->dev(double(rx)), h = d_->dev(double(ry));
  QRectF r(centre.x() - w, centre.y() - h, 2 * w, 2 * h);
  // Qt measures angles in sixteenths of a degree, so 90° becomes 1440; a span of 360° or more
  // draws the whole ellipse.
  if (span >= 360)
    p.drawEllipse(r);
  else
    p.drawArc(r, int(std::lround(start * 16)), int(std::lround(span * 16)));
}

void QtPrinter::draw_text(Point at, std::string_view text, const Stroke& s) {
  QPainter& p = d_->painter;
  QFont f = gothic(font_size());
  p.setFont(f);
  p.setPen(colour(s.rgb));
  QFontMetricsF fm(f, d_->device.get());
  QPointF o = d_->dev(at.x, at.y);
  // The point given is the text's top-left, so the font's ascent moves it down to the baseline Qt
  // draws from.
  p.drawText(QPointF(o.x(), o.y() + fm.ascent()), to_qstring(text));
}

void QtPrinter::draw_image(Point a, Point b, const Bitmap& picture) {
  if (picture.width <= 0 || picture.height <= 0) return;
  d_->painter.drawImage(QRectF(d_->dev(a.x, a.y), d_->dev(b.x, b.y)), to_qimage(picture));
}

}  // namespace kov
