// The main window as the program sees it: a text grid of cp932 cells, the pixel
// primitives drawn on the same surface, the key buffer and the function-key texts.
// The model is plain C++; a Backend (Qt window or headless) shows it and feeds keys.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"

namespace kov {

// The 16 colours of boxes, lines, pixel text and backgrounds (red + 256 green + 65536 blue).
inline constexpr std::array<std::uint32_t, 16> kDefaultPalette = {
    rgb_colour(0, 0, 0),     rgb_colour(128, 128, 128), rgb_colour(0, 0, 128),   rgb_colour(0, 0, 255),
    rgb_colour(128, 0, 0),   rgb_colour(255, 0, 0),     rgb_colour(128, 0, 128), rgb_colour(255, 0, 255),
    rgb_colour(0, 128, 0),   rgb_colour(0, 255, 0),     rgb_colour(0, 128, 128), rgb_colour(0, 255, 255),
    rgb_colour(128, 128, 0), rgb_colour(255, 255, 0),   rgb_colour(192, 192, 192), rgb_colour(255, 255, 255)};
// A colour-table entry n (0..15) of red, green and blue (0..255 each); KovError 5 otherwise.
std::uint32_t palette_colour(int n, int red, int green, int blue);

// The 8 colours of printed text (n mod 8): black, blue, red, magenta, green, cyan, yellow, white.
inline constexpr std::array<std::uint32_t, 8> kTextPalette = {
    rgb_colour(0, 0, 0),   rgb_colour(0, 0, 255),   rgb_colour(255, 0, 0),   rgb_colour(255, 0, 255),
    rgb_colour(0, 255, 0), rgb_colour(0, 255, 255), rgb_colour(255, 255, 0), rgb_colour(255, 255, 255)};

// One-byte key codes queued by the window.
namespace keycode {
inline constexpr unsigned char Up = 30, Down = 31, Left = 29, Right = 28;
inline constexpr unsigned char PageDown = 20, PageUp = 19;
inline constexpr unsigned char Home = 11, ShiftHome = 12, End = 21, Clear = 12;
inline constexpr unsigned char Insert = 18, Delete = 127;
inline constexpr unsigned char Enter = 13, Esc = 27, Backspace = 8, Tab = 9;
}  // namespace keycode

struct Cell {
  unsigned char ch = ' ';
  unsigned char fg = 7;  // logical text colour 0..15 (shown as n mod 8, 8..15 reversed)
  unsigned char bg = 2;  // logical background colour 0..15
  std::uint32_t seq = 0;  // drawing order: 0 since the last clear, else when it was printed
};

// A pixel primitive drawn since the last clear.
struct Primitive {
  enum class Kind { Line, Box, FillBox, Circle, Arc, FillCircle, Text, Pixel, Image };
  Kind kind = Kind::Line;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // points; Circle/Arc: centre in x1,y1
  double radius = 0;                    // Circle/Arc
  double start_deg = 0, end_deg = 0;    // Arc, counter-clockwise from +x, screen y down
  int color = 0;                        // 0..15 window palette
  std::uint32_t rgb = 0;                // the colour through the palette when drawn
  int width = 1;                        // line width in pixels
  int style = 0;                        // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
  std::uint32_t seq = 0;                // drawing order, shared with the cells' seq
  std::string text;                     // Text: cp932
  std::string font;                     // Text: font name ("" = window font)
  int size = 0;                         // Text: pixel height (0 = cell font)
  std::shared_ptr<const Bitmap> image;  // Image: stretched over (x1, y1)-(x2, y2)
};

enum class PrintEnd { Newline, Semicolon, Comma };

// Thrown by the headless backend when a script of keys is used up.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("key script used up") {}
};

// Thrown by the Qt window's pump once the user has closed the window: the program ends.
// Deliberately no std::exception, so handlers of program errors let it pass.
struct WindowClosed {};

class Window;

// What differs between the Qt window and the headless test window.
class Backend {
 public:
  virtual ~Backend() = default;
  // Process pending window events (keys arrive through Window::queue_key).
  // `waiting` is true when the program is blocked for a key.
  virtual void pump(Window& w, bool waiting) = 0;
  // The model changed; repaint soon (batched).
  virtual void changed(Window&) {}
  // Print the window image; content/option as the hard-copy variants.
  virtual void hard_copy(Window& w, int content, int option) = 0;
  virtual void beep(Window& w) = 0;
  virtual void set_outer_size(Window& w, int width, int height) = 0;
  virtual void set_caption(Window&, std::string_view) {}
  virtual void set_cursor_visible(Window&, bool) {}
  // A short message outside the grid (where printed output went); it passes by itself.
  virtual void notice(Window&, std::string_view) {}
};

class Window {
 public:
  static constexpr int kSmallCols = 128, kSmallRows = 42;
  static constexpr int kLargeCols = 102, kLargeRows = 34;
  static constexpr std::size_t kKeyBufferSize = 255;

  explicit Window(Backend* backend = nullptr);

  void set_backend(Backend* b) { backend_ = b; }
  Backend* backend() const { return backend_; }

  // Layout: 1 small (8 x 18 cells), 2 large (10 x 22 cells); switching clears.
  void set_layout(int cover_area);
  int layout() const { return layout_; }
  int cols() const { return cols_; }
  int rows() const { return rows_; }
  int cell_width() const { return layout_ == 2 ? 10 : 8; }
  int cell_height() const { return layout_ == 2 ? 22 : 18; }

  // Text grid.
  void color(int fg);
  void color(int fg, int bg);
  int text_color() const { return fg_; }
  int background() const { return bg_; }
  void cls();
  // 0-based; outside the grid throws std::out_of_range, except that rows of the small layout
  // below the large layout's last row are clamped to it.
  void locate(int col, int row);
  int cursor_col() const { return cur_col_; }
  int cursor_row() const { return cur_row_; }
  void show_cursor(bool on);
  bool cursor_visible() const { return cursor_visible_; }
  void print(std::string_view cp932, PrintEnd end = PrintEnd::Newline);
  // Convenience: locate then print with ";".
  void print_at(int col, int row, std::string_view cp932);
  const Cell& cell(int col, int row) const { return grid_[row * cols_ + col]; }
  // Bytes of a row as stored (cp932), and the whole grid as lines.
  std::string row_text(int row) const;
  std::string row_text(int row, int col, int len) const;

  // Pixel primitives (coordinates in window pixels, both ends included).
  void line(int x1, int y1, int x2, int y2, int color, int width = 1, int style = 0);
  void box(int x1, int y1, int x2, int y2, int color, int width = 1, int style = 0);
  void fill_box(int x1, int y1, int x2, int y2, int color);
  void circle(int cx, int cy, double r, int color, int width = 1, int style = 0);
  void fill_circle(int cx, int cy, double r, int color);
  void arc(int cx, int cy, double r, double start_deg, double end_deg, int color, int width = 1,
           int style = 0);
  void pset(int x, int y, int color);
  void text(int x, int y, std::string_view cp932, int color, std::string_view font = "",
            int size = 0);
  // A picture at (x, y), its own size.
  void image(int x, int y, std::shared_ptr<const Bitmap> picture);
  void image(int x1, int y1, int x2, int y2, std::shared_ptr<const Bitmap> picture);  // stretched
  const std::vector<Primitive>& primitives() const { return prims_; }
  void clear_primitives() { prims_.clear(); }
  // Colour table of the pixel primitives; a change affects only later drawing.
  // Components 0..255 (KovError 5 otherwise).
  void set_palette(int n, int red, int green, int blue);
  std::uint32_t palette(int n) const { return palette_[n & 15]; }

  // Keyboard.
  std::string inkey();      // one byte, or "" when none is pending; never waits
  std::string wait_key();   // one byte; waits (headless: next script item)
  void queue_key(std::string_view bytes);  // a key's bytes; dropped with a beep when full
  void press_function_key(int n);          // queues the key's text (nothing when empty)
  void set_function_key(int n, std::string_view text);  // n 1..12, at most 15 bytes
  const std::string& function_key(int n) const { return fkeys_[n - 1]; }
  std::size_t pending_keys() const { return keys_.size(); }
  void clear_keys() { keys_.clear(); }
  // Typed line input at the cursor: echoes, Backspace edits, Enter ends.
  std::string input_line(std::string_view prompt = "");

  // Services.
  void pump();  // lets the window process events during long computations
  void hard_copy(int content = 2, int option = 0);
  void beep();
  void set_outer_size(int width, int height);
  int outer_width() const { return outer_w_; }
  int outer_height() const { return outer_h_; }
  void set_caption(std::string_view cp932);
  const std::string& caption() const { return caption_; }
  // A passing message outside the grid (the Qt window shows it for a few seconds).
  void notice(std::string_view cp932);

  // Bumped on every change of the model; the Qt side repaints when it moved.
  std::uint64_t generation() const { return generation_; }

 private:
  void touched();
  Cell blank_cell() const;
  void add(Primitive p);
  void put_byte_cell(int col, int row, unsigned char b);
  void newline();
  void scroll_up();

  Backend* backend_ = nullptr;
  int layout_ = 1;
  int cols_ = kSmallCols, rows_ = kSmallRows;
  std::vector<Cell> grid_;
  int fg_ = 7, bg_ = 2;
  int cur_col_ = 0, cur_row_ = 0;
  bool cursor_visible_ = false;
  std::vector<Primitive> prims_;
  std::array<std::uint32_t, 16> palette_ = kDefaultPalette;
  std::deque<unsigned char> keys_;
  std::string fkeys_[12];
  int outer_w_ = 1028, outer_h_ = 768;
  std::string caption_;
  std::uint64_t generation_ = 0;
  std::uint32_t seq_ = 0;  // drawing order of prints and primitives since the last clear
  int idle_polls_ = 0;
};

// The program's one main window.
Window& win();
void set_window(Window* w);

// cp932 lead byte test.
inline bool is_lead_byte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace kov
