// The text grid, primitive list and key buffer shared by the Qt and headless windows.
#include "platform/window.h"

#include <algorithm>

#include "platform/errors.h"

namespace kov {

namespace {
Window* g_window = nullptr;
// Consecutive empty polls after which a polling loop counts as waiting for a key.
constexpr int kIdlePollsBeforeWait = 64;
}  // namespace

// With no window set, a static Window without a backend is used, so code that runs before
// set_window still has a model to write to.
Window& win() {
  if (!g_window) {
    static Window fallback;
    g_window = &fallback;
  }
  return *g_window;
}

void set_window(Window* w) { g_window = w; }

// The grid starts as cols_ x rows_ blanks in text colour 7 on background 2, the same as the fg_
// and bg_ defaults.
Window::Window(Backend* backend) : backend_(backend) { grid_.assign(cols_ * rows_, Cell{' ', 7, 2}); }

// Every change goes through here: the generation moves so the backend knows to repaint, and the
// idle count restarts, because a program that is producing output is not waiting for a key.
void Window::touched() {
  ++generation_;
  idle_polls_ = 0;
  if (backend_) backend_->changed(*this);
}

void Window::set_layout(int cover_area) {
  // Any value other than 2 picks the small layout, so set_layout(0) gives 128 x 42 cells. The
  // cursor goes home, and both the grid and the primitives are cleared.
  layout_ = cover_area == 2 ? 2 : 1;
  cols_ = layout_ == 2 ? kLargeCols : kSmallCols;
  rows_ = layout_ == 2 ? kLargeRows : kSmallRows;
  grid_.assign(cols_ * rows_, blank_cell());
  prims_.clear();
  cur_col_ = cur_row_ = 0;
  touched();
}

// A cell emptied by a clear or a scroll: the background, whatever text colour is set. A
// highlight colour (8..15, shown reversed) is only for what is printed in it.
Cell Window::blank_cell() const {
  // For example, text colour 12 blanks cells with colour 4; the background is kept as set.
  return Cell{' ', static_cast<unsigned char>(fg_ & 7), static_cast<unsigned char>(bg_)};
}

void Window::color(int fg) { fg_ = fg & 15; }

void Window::color(int fg, int bg) {
  fg_ = fg & 15;
  bg_ = bg & 15;
}

void Window::cls() {
  for (auto& c : grid_) c = blank_cell();
  prims_.clear();
  seq_ = 0;
  cur_col_ = cur_row_ = 0;
  touched();
}

void Window::locate(int col, int row) {
  // The large layout has fewer rows: a screen laid out for the small one lands on the last row.
  if (layout_ == 2 && row >= rows_ && row < kSmallRows) row = rows_ - 1;
  // With the large layout, row 40 of a small-layout screen becomes row 33, while row 42 or -1
  // still throws.
  if (col < 0 || row < 0 || col >= cols_ || row >= rows_)
    throw std::out_of_range("cursor position outside the grid");
  cur_col_ = col;
  cur_row_ = row;
}

void Window::show_cursor(bool on) {
  cursor_visible_ = on;
  if (backend_) backend_->set_cursor_visible(*this, on);
  touched();
}

void Window::scroll_up() {
  // Rows move up by one and the bottom row is blanked; primitives keep their pixel positions.
  std::copy(grid_.begin() + cols_, grid_.end(), grid_.begin());
  for (int c = 0; c < cols_; ++c) grid_[(rows_ - 1) * cols_ + c] = blank_cell();
}

void Window::newline() {
  cur_col_ = 0;
  if (++cur_row_ >= rows_) {
    scroll_up();
    cur_row_ = rows_ - 1;
  }
}

void Window::put_byte_cell(int col, int row, unsigned char b) {
  // The cell takes the current colours and seq_, which places it above every primitive added
  // before this print.
  grid_[row * cols_ + col] = Cell{b, static_cast<unsigned char>(fg_), static_cast<unsigned char>(bg_), seq_};
}

void Window::print(std::string_view s, PrintEnd end) {
  ++seq_;  // text printed now lies over what was drawn before
  for (std::size_t i = 0; i < s.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // A lead byte at the end of s has no trail byte, so it is stored as a single cell.
    bool dbcs = is_lead_byte(b) && i + 1 < s.size();
    if (dbcs && cur_col_ == cols_ - 1) newline();  // a double-byte character never splits
    // Overwriting the trail half of a double-byte character blanks its lead half.
    if (cur_col_ > 0) {
      const Cell& prev = grid_[cur_row_ * cols_ + cur_col_ - 1];
      bool prev_is_lead = is_lead_byte(prev.ch);
      if (prev_is_lead) {
        // find whether prev really starts a pair: scan the row from the left
        int c = 0;
        while (c < cur_col_ - 1) c += is_lead_byte(grid_[cur_row_ * cols_ + c].ch) ? 2 : 1;
        if (c == cur_col_ - 1) grid_[cur_row_ * cols_ + c].ch = ' ';
      }
    }
    put_byte_cell(cur_col_, cur_row_, b);
    ++cur_col_;
    if (dbcs) {
      put_byte_cell(cur_col_, cur_row_, static_cast<unsigned char>(s[++i]));
      ++cur_col_;
    }
    // Wrapping happens right after each character, so the end handling below starts on the new
    // line.
    if (cur_col_ >= cols_) newline();
  }
  switch (end) {
    case PrintEnd::Newline:
      newline();
      break;
    case PrintEnd::Semicolon:
      break;
    case PrintEnd::Comma: {
      // Comma zones are 14 columns wide: col 5 pads to 14, col 14 pads to 28, and col 126 of 128
      // has no next zone (140), so it goes to a new line instead.
      int next = (cur_col_ / 14 + 1) * 14;
      if (next >= cols_) {
        newline();
      } else {
        while (cur_col_ < next) put_byte_cell(cur_col_++, cur_row_, ' ');
      }
      break;
    }
  }
  touched();
}

void Window::print_at(int col, int row, std::string_view s) {
  locate(col, row);
  print(s, PrintEnd::Semicolon);
}

std::string Window::row_text(int row) const { return row_text(row, 0, cols_); }

std::string Window::row_text(int row, int col, int len) const {
  std::string out;
  // The range is clipped at the right edge, so asking for more columns than remain returns a
  // shorter string; the row itself is not checked.
  for (int c = col; c < col + len && c < cols_; ++c) out.push_back(static_cast<char>(grid_[row * cols_ + c].ch));
  return out;
}

void Window::add(Primitive p) {
  // The colour is fixed through the palette now, so set_palette only affects later drawing. The
  // seq counter is shared with print, which keeps text and primitives in one drawing order.
  p.rgb = palette_[p.color & 15];
  p.seq = ++seq_;
  prims_.push_back(std::move(p));
  touched();
}

void Window::line(int x1, int y1, int x2, int y2, int color, int width, int style) {
  Primitive p;
  p.kind = Primitive::Kind::Line;
  p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2, p.color = color, p.width = width, p.style = style;
  add(std::move(p));
}

void Window::box(int x1, int y1, int x2, int y2, int color, int width, int style) {
  Primitive p;
  p.kind = Primitive::Kind::Box;
  p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2, p.color = color, p.width = width, p.style = style;
  add(std::move(p));
}

void Window::fill_box(int x1, int y1, int x2, int y2, int color) {
  Primitive p;
  p.kind = Primitive::Kind::FillBox;
  p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2, p.color = color;
  add(std::move(p));
}

void Window::circle(int cx, int cy, double r, int color, int width, int style) {
  Primitive p;
  p.kind = Primitive::Kind::Circle;
  p.x1 = cx, p.y1 = cy, p.radius = r, p.color = color, p.width = width, p.style = style;
  add(std::move(p));
}

void Window::fill_circle(int cx, int cy, double r, int color) {
  Primitive p;
  p.kind = Primitive::Kind::FillCircle;
  p.x1 = cx, p.y1 = cy, p.radius = r, p.color = color;
  add(std::move(p));
}

void Window::arc(int cx, int cy, double r, double a1, double a2, int color, int width, int style) {
  Primitive p;
  p.kind = Primitive::Kind::Arc;
  p.x1 = cx, p.y1 = cy, p.radius = r, p.start_deg = a1, p.end_deg = a2;
  p.color = color, p.width = width, p.style = style;
  add(std::move(p));
}

void Window::pset(int x, int y, int color) {
  Primitive p;
  p.kind = Primitive::Kind::Pixel;
  // A pixel is a zero-length segment whose two ends are the same point.
  p.x1 = p.x2 = x, p.y1 = p.y2 = y, p.color = color;
  add(std::move(p));
}

void Window::text(int x, int y, std::string_view s, int color, std::string_view font, int size) {
  Primitive p;
  p.kind = Primitive::Kind::Text;
  p.x1 = x, p.y1 = y, p.color = color, p.text = std::string(s), p.font = std::string(font), p.size = size;
  add(std::move(p));
}

void Window::image(int x, int y, std::shared_ptr<const Bitmap> picture) {
  if (!picture) return;
  int w = picture->width, h = picture->height;
  // Both ends are included, so a 10-pixel-wide picture at x = 5 spans x 5 to 14.
  image(x, y, x + w - 1, y + h - 1, std::move(picture));
}

void Window::image(int x1, int y1, int x2, int y2, std::shared_ptr<const Bitmap> picture) {
  if (!picture) return;
  Primitive p;
  p.kind = Primitive::Kind::Image;
  p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2, p.image = std::move(picture);
  add(std::move(p));
}

std::uint32_t palette_colour(int n, int red, int green, int blue) {
  auto ok = [](int c) { return c >= 0 && c <= 255; };
  if (n < 0 || n > 15 || !ok(red) || !ok(green) || !ok(blue))
    throw KovError(5, {}, 0, "colour table entry out of range");
  return rgb_colour(red, green, blue);
}

// palette_colour has already rejected any n outside 0..15, so the mask never changes the index.
void Window::set_palette(int n, int red, int green, int blue) { palette_[n & 15] = palette_colour(n, red, green, blue); }

std::string Window::inkey() {
  if (keys_.empty() && backend_) {
    // After 64 empty polls in a row, the backend is told the program is waiting. A key arriving,
    // or any model change, restarts the count.
    bool waiting = ++idle_polls_ >= kIdlePollsBeforeWait;
    backend_->pump(*this, waiting);
  }
  if (keys_.empty()) return {};
  idle_polls_ = 0;
  std::string k(1, static_cast<char>(keys_.front()));
  keys_.pop_front();
  return k;
}

std::string Window::wait_key() {
  while (keys_.empty()) {
    // Without a backend, nothing can ever arrive, so an empty buffer ends the key script.
    if (!backend_) throw ScriptExhausted();
    backend_->pump(*this, true);
  }
  idle_polls_ = 0;
  std::string k(1, static_cast<char>(keys_.front()));
  keys_.pop_front();
  return k;
}

void Window::queue_key(std::string_view bytes) {
  if (bytes.empty()) return;
  // A key is queued whole or not at all: with 254 bytes pending, a two-byte key (256 > 255) is
  // dropped with a beep.
  if (keys_.size() + bytes.size() > kKeyBufferSize) {
    beep();
    return;
  }
  for (char c : bytes) keys_.push_back(static_cast<unsigned char>(c));
}

void Window::press_function_key(int n) {
  if (n < 1 || n > 12) return;
  // An empty function-key text queues nothing, because queue_key ignores empty input.
  queue_key(fkeys_[n - 1]);
}

void Window::set_function_key(int n, std::string_view text) {
  if (n < 1 || n > 12) return;
  fkeys_[n - 1] = std::string(text.substr(0, 15));
}

std::string Window::input_line(std::string_view prompt) {
  if (!prompt.empty()) print(prompt, PrintEnd::Semicolon);
  std::string line;
  // The start of the input is remembered so that Backspace can redraw the line from there.
  int start_col = cur_col_, start_row = cur_row_;
  bool was_visible = cursor_visible_;
  show_cursor(true);
  for (;;) {
    std::string k = wait_key();
    unsigned char b = static_cast<unsigned char>(k[0]);
    if (b == keycode::Enter) break;
    if (b == keycode::Backspace) {
      if (line.empty()) continue;
      // drop one character, two bytes for a double-byte one
      std::size_t i = 0, last = 0;
      // Walking from the start finds where the last character begins. For "a" followed by a
      // double-byte pair, last ends at 1 and removed is 2.
      while (i < line.size()) {
        last = i;
        i += is_lead_byte(static_cast<unsigned char>(line[i])) && i + 1 < line.size() ? 2 : 1;
      }
      std::size_t removed = line.size() - last;
      line.resize(last);
      // The shortened line is reprinted and the freed cells are blanked with spaces. The cursor
      // then goes back to the end of the shortened line, so the next key echoes in place.
      locate(start_col, start_row);
      print(line, PrintEnd::Semicolon);
      int col = cur_col_, row = cur_row_;
      print(std::string(removed, ' '), PrintEnd::Semicolon);
      locate(col, row);
      continue;
    }
    // Other control bytes, such as arrow keys or Esc, are ignored.
    if (b < 32) continue;
    if (is_lead_byte(b)) k += wait_key();  // echo a double-byte character whole
    line += k;
    print(k, PrintEnd::Semicolon);
  }
  // The cursor visibility from before the input is restored. newline does not call touched, so it
  // is called explicitly to report the cursor move.
  show_cursor(was_visible);
  newline();
  touched();
  return line;
}

void Window::pump() {
  if (backend_) backend_->pump(*this, false);
}

void Window::hard_copy(int content, int option) {
  if (backend_) backend_->hard_copy(*this, content, option);
}

void Window::beep() {
  if (backend_) backend_->beep(*this);
}

void Window::set_outer_size(int width, int height) {
  // The size is stored in the model even without a backend, so outer_width and outer_height still
  // report it.
  outer_w_ = width;
  outer_h_ = height;
  if (backend_) backend_->set_outer_size(*this, width, height);
  touched();
}

void Window::notice(std::string_view s) {
  if (backend_) backend_->notice(*this, s);
}

void Window::set_caption(std::string_view s) {
  // The caption is kept in the model even when no backend shows it.
  caption_ = std::string(s);
  if (backend_) backend_->set_caption(*this, s);
}

}  // namespace kov
