// Qt main window.
#include <algorithm>
#include "platform/qt/qt_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/cp932.h"
#include "platform/printer.h"
#include "platform/qt/qt_convert.h"

namespace kov {

namespace {

QColor colour(std::uint32_t c) { return to_qcolor(c); }

// Second byte of a double-byte pair: 0x40 to 0xFC, except 0x7F.
bool is_trail_byte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// The grid font: IPAGothic at the pixel size whose half-width advance is one cell.
const QFont& cell_font(int cell_height) {
  // One font per cell height, built on first use and kept for the program's life; a 22-pixel cell
  // gets a 20-pixel font, any other height 16 pixels.
  static std::map<int, QFont> fonts;
  auto it = fonts.find(cell_height);
  if (it == fonts.end()) {
    QFont f(QStringLiteral("IPAGothic"));
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(cell_height == 22 ? 20 : 16);
    f.setKerning(false);
    it = fonts.emplace(cell_height, f).first;
  }
  return it->second;
}

QFont pixel_font(const Primitive& p, int cell_height) {
  if (p.size <= 0) return cell_font(cell_height);
  QFont f(QStringLiteral("IPAGothic"));
  f.setPixelSize(p.size);
  f.setKerning(false);
  return f;
}

// cp932 code (one or two bytes) -> its glyph text.
const QString& glyph(unsigned code) {
  static std::unordered_map<unsigned, QString> cache;
  auto it = cache.find(code);
  // A code above 0xFF is split into lead and trail bytes, e.g. 0x8140 into 0x81 then 0x40; a code
  // cp932 cannot decode shows as '?', and the result is cached either way.
  if (it == cache.end()) {
    std::string bytes;
    if (code > 0xFF) bytes.push_back(static_cast<char>(code >> 8));
    bytes.push_back(static_cast<char>(code & 0xFF));
    auto u = cp932_to_utf8(bytes);
    it = cache.emplace(code, u ? QString::fromStdString(*u) : QStringLiteral("?")).first;
  }
  return it->second;
}

Qt::PenStyle pen_style(int style) {
  switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

const QImage& cached_image(const std::shared_ptr<const Bitmap>& b) {
  static std::map<const Bitmap*, std::pair<std::weak_ptr<const Bitmap>, QImage>> cache;
  // Entries whose bitmap has gone are swept on every call before the lookup, so a new bitmap at a
  // freed address never finds the old picture.
  for (auto it = cache.begin(); it != cache.end();) it = it->second.first.expired() ? cache.erase(it) : std::next(it);
  auto it = cache.find(b.get());
  if (it == cache.end()) it = cache.emplace(b.get(), std::make_pair(std::weak_ptr<const Bitmap>(b), to_qimage(*b))).first;
  return it->second.second;
}

void paint_primitive(QPainter& p, const Primitive& pr, int cell_height) {
  QColor c = colour(pr.rgb);
  // Pens are at least one pixel wide, even for a width of zero.
  QPen pen(c, std::max(1, pr.width), pen_style(pr.style), Qt::SquareCap, Qt::MiterJoin);
  switch (pr.kind) {
    case Primitive::Kind::Line:
      p.setPen(pen);
      if (pr.x1 == pr.x2 && pr.y1 == pr.y2)
        p.drawPoint(pr.x1, pr.y1);
      else
        p.drawLine(pr.x1, pr.y1, pr.x2, pr.y2);
      break;
    case Primitive::Kind::Box: {
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      QRect r = QRect(QPoint(pr.x1, pr.y1), QPoint(pr.x2, pr.y2)).normalized();
      // QRect from two points includes both corners, so (0,0)-(9,9) is 10 wide; drawing 9 wide
      // keeps the outline on pixels 0 to 9, the same area a FillBox would cover.
      p.drawRect(r.x(), r.y(), r.width() - 1, r.height() - 1);
      break;
    }
    case Primitive::Kind::FillBox:
      p.fillRect(QRect(QPoint(pr.x1, pr.y1), QPoint(pr.x2, pr.y2)).normalized(), c);
      break;
    case Primitive::Kind::Circle:
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPointF(pr.x1, pr.y1), pr.radius, pr.radius);
      break;
    case Primitive::Kind::FillCircle:
      p.setPen(QPen(c, 1));
      p.setBrush(c);
      p.drawEllipse(QPointF(pr.x1, pr.y1), pr.radius, pr.radius);
      p.setBrush(Qt::NoBrush);
      break;
    case Primitive::Kind::Arc: {
      p.setPen(pen);
      // The span runs counter-clockwise from start to end: start 300, end 60 gives -240, plus 360
      // is 120; equal angles give 0, which becomes a full 360.
      double span = std::fmod(pr.end_deg - pr.start_deg, 360.0);
      if (span <= 0) span += 360;
      QRectF r(pr.x1 - pr.radius, pr.y1 - pr.radius, 2 * pr.radius, 2 * pr.radius);
      p.drawArc(r, int(std::lround(pr.start_deg * 16)), int(std::lround(span * 16)));
      break;
    }
    case Primitive::Kind::Pixel:
      p.setPen(QPen(c, 1));
      p.drawPoint(pr.x1, pr.y1);
      break;
    case Primitive::Kind::Text: {
      QFont f = pixel_font(pr, cell_height);
      p.setFont(f);
      p.setPen(c);
      QFontMetrics fm(f);
      p.drawText(QPointF(pr.x1, pr.y1 + fm.ascent()), to_qstring(pr.text));
      break;
    }
    case Primitive::Kind::Image:
      if (pr.image && pr.image->width > 0 && pr.image->height > 0)
        p.drawImage(QRect(QPoint(pr.x1, pr.y1), QPoint(pr.x2, pr.y2)).normalized(), cached_image(pr.image));
      break;
  }
}

}  // namespace

void paint_window(QPainter& p, const Window& w) {
  const int cw = w.cell_width(), ch = w.cell_height(), cols = w.cols(), rows = w.rows();
  const Cell& last = w.cell(cols - 1, rows - 1);
  // The whole viewport, including any margin beyond the grid, first takes the background of the
  // bottom-right cell.
  p.fillRect(p.viewport(), colour(kDefaultPalette[last.bg & 15]));

  auto cell_bg = [](const Cell& c) {
    return c.fg >= 8 ? kTextPalette[c.fg & 7] : kDefaultPalette[c.bg & 15];
  };
  // Colours 8..15 show reversed: the hue as background, black text (white on a black hue).
  auto cell_fg = [](const Cell& c) {
    if (c.fg < 8) return kTextPalette[c.fg & 7];
    return (c.fg & 7) == 0 ? kTextPalette[7] : kTextPalette[0];
  };

  const QFont& font = cell_font(ch);
  QFontMetrics fm(font);
  // Centres the font's height in the cell, then adds the ascent: with a cell 22 high and a font
  // height of 20, the baseline lies at 1 plus the ascent.
  const int baseline = (ch - fm.height()) / 2 + fm.ascent();
  p.setFont(font);
  p.setRenderHint(QPainter::TextAntialiasing, true);

  // Width of the character starting at a cell: 2 for a double-byte pair.
  auto width_at = [&](int c, int r) {
    const Cell& cell = w.cell(c, r);
    // A lead byte counts as a pair only when the next cell in the same row holds a trail byte; at
    // the last column it stands alone.
    return is_lead_byte(cell.ch) && c + 1 < cols && is_trail_byte(w.cell(c + 1, r).ch) ? 2 : 1;
  };
  auto paint_cell = [&](int c, int r, int width) {
    const Cell& cell = w.cell(c, r);
    // The background is filled across both cells of a pair, even when no glyph is drawn.
    p.fillRect(c * cw, r * ch, width * cw, ch, colour(cell_bg(cell)));
    unsigned code = cell.ch;
    if (width == 2) code = unsigned(cell.ch) << 8 | w.cell(c + 1, r).ch;
    else if (is_lead_byte(cell.ch)) code = ' ';  // a lone lead byte shows blank
    if (code > ' ' && code != 0x7F) {
      p.setPen(colour(cell_fg(cell)));
      p.drawText(QPointF(c * cw, r * ch + baseline), glyph(code));
    }
  };

  // Text and pixel drawing share one surface: what was drawn later lies on top. Cells not
  // printed since the last clear lie under every primitive; printed cells take their turn
  // between the primitives by their drawing order.
  struct Printed {
    std::uint32_t seq;
    int c, r, width;
  };
  // Cells never printed since the last clear (seq 0) are painted at once; the rest wait to be
  // merged with the primitives by seq.
  std::vector<Printed> printed;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols;) {
      int width = width_at(c, r);
      if (w.cell(c, r).seq == 0) paint_cell(c, r, width);
      else printed.push_back({w.cell(c, r).seq, c, r, width});
      c += width;
    }
  }
  // A stable sort keeps cells with equal seq in row-major order.
  std::stable_sort(printed.begin(), printed.end(),
                   [](const Printed& a, const Printed& b) { return a.seq < b.seq; });
  std::size_t next = 0;
  // next is shared across calls, so each deferred cell is painted once, just before the first
  // primitive with a larger seq.
  auto paint_printed_before = [&](std::uint32_t seq) {
    for (; next < printed.size() && printed[next].seq < seq; ++next) {
      p.setRenderHint(QPainter::Antialiasing, false);
      paint_cell(printed[next].c, printed[next].r, printed[next].width);
    }
  };
  for (const auto& pr : w.primitives()) {
    paint_printed_before(pr.seq);
    p.setRenderHint(QPainter::Antialiasing, false);
    paint_primitive(p, pr, ch);
    // A Text primitive changes the painter's font, so the grid font is restored for the cells that
    // follow.
    p.setFont(font);
  }
  paint_printed_before(~std::uint32_t(0));
  if (w.cursor_visible()) {
    const Cell& at = w.cell(w.cursor_col(), w.cursor_row());
    // The cursor is a 2-pixel bar along the cell's bottom, in the cell's text colour.
    p.fillRect(w.cursor_col() * cw, w.cursor_row() * ch + ch - 2, cw, 2, colour(cell_fg(at)));
  }
}

std::string key_text_bytes(const QString& text, int* dropped) {
  std::string out;
  // Walks code points: a surrogate pair is joined into one character and consumed as two QChars.
  for (qsizetype i = 0; i < text.size();) {
    char32_t u = text.at(i).unicode();
    qsizetype n = 1;
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      u = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
      n = 2;
    }
    QString one = text.mid(i, n);
    i += n;
    if (u < 0x20 || u == 0x7F) continue;  // control characters come as key codes
    // Each character is converted alone, so one without a cp932 form is counted in dropped and
    // skipped while the rest still get through.
    auto b = utf8_to_cp932(one.toStdString());
    if (b && !b->empty()) {
      out += *b;
    } else if (dropped) {
      ++*dropped;
    }
  }
  return out;
}

// ---- the widget ----

class ScreenWidget : public QWidget {
 public:
  explicit ScreenWidget(Window& w) : w_(w) {
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    // The widget repaints from a 16 ms poll of the model's state in tick.
    timer_.setInterval(16);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    timer_.start();
  }

  bool closed() const { return closed_; }

  // width and height include the window frame; the frame is measured only while visible, so before
  // showing it counts as zero and tick refits once the real frame appears.
  void apply_outer_size(int width, int height) {
    outer_ = QSize(width, height);
    QSize frame = frameGeometry().size() - geometry().size();
    if (!isVisible()) frame = QSize(0, 0);
    frame_ = frame;
    resize(std::max(1, width - frame.width()), std::max(1, height - frame.height()));
  }

  void show_notice(const QString& text) {
    notice_ = text;
    notice_clock_.start();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paint_window(p, w_);
    // Recording the painted state lets tick skip repaints until the generation or cursor changes;
    // preedit and notice are drawn over the model and are not part of it.
    painted_ = state();
    if (!preedit_.isEmpty()) paint_preedit(p);
    if (!notice_.isEmpty()) paint_notice(p);
  }

  void keyPressEvent(QKeyEvent* e) override {
    int key = e->key();
    Qt::KeyboardModifiers mods = e->modifiers();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
      // F1 to F12 go to the window as function keys 1 to 12.
      w_.press_function_key(key - Qt::Key_F1 + 1);
      return;
    }
    int code = -1;
    switch (key) {
      case Qt::Key_Up: code = keycode::Up; break;
      case Qt::Key_Down: code = keycode::Down; break;
      case Qt::Key_Left: code = keycode::Left; break;
      case Qt::Key_Right: code = keycode::Right; break;
      case Qt::Key_PageDown: code = keycode::PageDown; break;
      case Qt::Key_PageUp: code = keycode::PageUp; break;
      case Qt::Key_Home: code = mods & Qt::ShiftModifier ? keycode::ShiftHome : keycode::Home; break;
      case Qt::Key_Clear: code = keycode::Clear; break;
      case Qt::Key_End: code = keycode::End; break;
      case Qt::Key_Insert: code = keycode::Insert; break;
      case Qt::Key_Delete: code = keycode::Delete; break;
      case Qt::Key_Return:
      case Qt::Key_Enter: code = keycode::Enter; break;
      case Qt::Key_Escape: code = keycode::Esc; break;
      case Qt::Key_Backspace: code = keycode::Backspace; break;
      case Qt::Key_Tab:
      case Qt::Key_Backtab: code = keycode::Tab; break;
      default: break;
    }
    // Ctrl with a letter and without Alt gives a control code: Ctrl+A is 1, Ctrl+Z 26.
    if (code < 0 && (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A &&
        key <= Qt::Key_Z)
      code = key - Qt::Key_A + 1;
    if (code >= 0) {
      // Each special key goes to the queue as one byte holding its code.
      w_.queue_key(std::string(1, static_cast<char>(code)));
      return;
    }
    queue_text(e->text());
  }

  void inputMethodEvent(QInputMethodEvent* e) override {
    // Committed text is queued like typed text; the preedit is only shown, at the cursor, until
    // the next event replaces or clears it.
    if (!e->commitString().isEmpty()) queue_text(e->commitString());
    preedit_ = e->preeditString();
    update();
    e->accept();
  }

  QVariant inputMethodQuery(Qt::InputMethodQuery q) const override {
    switch (q) {
      case Qt::ImEnabled: return true;
      case Qt::ImCursorRectangle:
        // Reports the cursor cell so the input method can place its window next to it.
        return QRect(w_.cursor_col() * w_.cell_width(), w_.cursor_row() * w_.cell_height(), w_.cell_width(),
                     w_.cell_height());
      case Qt::ImFont: return cell_font(w_.cell_height());
      default: return QWidget::inputMethodQuery(q);
    }
  }

  bool focusNextPrevChild(bool) override { return false; }  // Tab is a key of the program

  void closeEvent(QCloseEvent* e) override {
    // Only a flag is set; pump sees it and throws WindowClosed into the running program.
    closed_ = true;
    e->accept();
  }

 private:
  struct State {
    // painted_ starts at these values, so the first tick repaints unless the window reports
    // exactly the same state.
    std::uint64_t generation = ~std::uint64_t(0);
    int col = -1, row = -1;
    bool cursor = false;
    bool operator==(const State&) const = default;
  };
  State state() const { return {w_.generation(), w_.cursor_col(), w_.cursor_row(), w_.cursor_visible()}; }

  void tick() {
    // A notice disappears after 5 seconds.
    if (!notice_.isEmpty() && notice_clock_.elapsed() > 5000) {
      notice_.clear();
      update();
    }
    // When the frame size changes after showing, the outer size is reapplied so the whole window
    // keeps the requested size.
    if (isVisible() && outer_.isValid() && frameGeometry().size() - geometry().size() != frame_)
      apply_outer_size(outer_.width(), outer_.height());
    if (!(state() == painted_)) update();
  }

  void queue_text(const QString& text) {
    int dropped = 0;
    std::string bytes = key_text_bytes(text, &dropped);
    if (!bytes.empty()) w_.queue_key(bytes);
    // One beep per character that could not be converted.
    for (int i = 0; i < dropped; ++i) w_.beep();
  }

  void paint_preedit(QPainter& p) {
    const QFont& f = cell_font(w_.cell_height());
    QFontMetrics fm(f);
    // The box is as wide as the composed text, which may run past the cursor cell.
    QRect r(w_.cursor_col() * w_.cell_width(), w_.cursor_row() * w_.cell_height(), fm.horizontalAdvance(preedit_),
            w_.cell_height());
    p.fillRect(r, Qt::white);
    p.setPen(Qt::black);
    p.setFont(f);
    p.drawText(QPointF(r.x(), r.y() + (r.height() - fm.height()) / 2 + fm.ascent()), preedit_);
    p.drawLine(r.bottomLeft(), r.bottomRight());
  }

  void paint_notice(QPainter& p) {
    const QFont& f = cell_font(18);
    QFontMetrics fm(f);
    QRect r(0, height() - fm.height() - 6, width(), fm.height() + 6);
    p.fillRect(r, QColor(0, 0, 0));
    p.setPen(QColor(255, 255, 0));
    p.setFont(f);
    p.drawText(r.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, notice_);
  }

  Window& w_;
  QTimer timer_;
  State painted_;
  QString preedit_, notice_;
  QElapsedTimer notice_clock_;
  QSize outer_, frame_;
  bool closed_ = false;
};

// ---- backend ----

QtWindow::QtWindow() : window_(this), widget_(std::make_unique<ScreenWidget>(window_)) {
  window_.set_caption("KOV-FsⅡ");
  // The widget is sized from the window model's outer size at once, before it is shown.
  widget_->apply_outer_size(window_.outer_width(), window_.outer_height());
}

QtWindow::~QtWindow() = default;

QWidget* QtWindow::widget() { return widget_.get(); }

void QtWindow::show() {
  widget_->show();
  widget_->raise();
  widget_->activateWindow();
  widget_->setFocus();
}

QImage QtWindow::grab() {
  // The model as painted, without the passing overlays (input being composed, notices).
  QImage img(widget_->size(), QImage::Format_RGB32);
  QPainter p(&img);
  paint_window(p, window_);
  return img;
}

void QtWindow::pump(Window& w, bool waiting) {
  // Processing events runs paint, key and close handlers; a close is turned into WindowClosed.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (widget_->closed()) throw WindowClosed{};
  // While waiting with no key queued, sleeping 10 ms between polls keeps the loop from spinning;
  // events are then processed again so a key typed meanwhile is queued.
  if (waiting && w.pending_keys() == 0) {
    QThread::msleep(10);  // a wait for a key sleeps between polls
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (widget_->closed()) throw WindowClosed{};
  }
}

void QtWindow::hard_copy(Window& w, int, int) {
  // The print uses the grabbed model image, so preedit and notice do not appear; the two int
  // arguments are not used, and an empty caption prints as the program name.
  Bitmap b = to_bitmap(grab());
  print_window_image(printer(), b, w.caption().empty() ? std::string_view("KOV-FsⅡ") : std::string_view(w.caption()));
}

void QtWindow::beep(Window&) {
  ++beeps_;
  QApplication::beep();
}

void QtWindow::set_outer_size(Window&, int width, int height) { widget_->apply_outer_size(width, height); }

void QtWindow::set_caption(Window&, std::string_view caption) { widget_->setWindowTitle(to_qstring(caption)); }

void QtWindow::notice(Window&, std::string_view text) { widget_->show_notice(to_qstring(text)); }

}  // namespace kov
