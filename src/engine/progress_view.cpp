// The engines' progress view.
#include "engine/progress_view.h"

#include <cmath>

#include "platform/window.h"
#include "plot/plot.h"
#include "screen/number_text.h"

namespace kov {

namespace {

// Upper bound on grid lines in each direction, so a very small positive step cannot produce an
// endless run of lines even if the coordinate keeps moving below xmax or ymax.
constexpr int kMaxGridLines = 1000;

float single(double v) { return static_cast<float>(v); }

}  // namespace

// xmax and ymax are taken by reference and passed on to G_CHG, so any widening it applies reaches
// the caller; the view's origin is the box's sx1, sy1 corner, and the window's xmin and ymin map
// onto it.
SectionWindow fit_progress_view(float xmin, float ymin, float& xmax, float& ymax) {
  SectionWindow v;
  v.xmin = xmin;
  v.ymin = ymin;
  v.sx0 = kProgressBox.sx1;
  v.sy0 = kProgressBox.sy1;
  v.scale = G_CHG(xmax, ymax, xmin, ymin, kProgressBox);
  return v;
}

// The difference is taken in double, divided by five and floored, e.g. ymin 2, ymax 25 gives
// floor(4.6) = 4 m; a window 4 m high gives 0, which draw_progress_grid treats as no grid.
float progress_grid_step(float ymin, float ymax) {
  return single(std::floor((double(ymax) - ymin) / 5));
}

void draw_progress_box() {
  P_BOX(kProgressBox.sx1, kProgressBox.sy1, kProgressBox.sx2, kProgressBox.sy2, 0, 2);
}

void draw_progress_levels(const SectionWindow& v, const ProgressWindow& w, float hwl, float lwl) {
  // The level lines stop 2 units inside each side of the window; the sums are formed in double
  // before narrowing to float.
  const float x1 = single(double(w.xmin) + 2), x2 = single(double(w.xmax) - 2);
  G_LINE({x1, hwl}, {x2, hwl}, 4, 5, v);
  G_LINE({x1, lwl}, {x2, lwl}, 4, 5, v);
}

void draw_progress_grid(const SectionWindow& v, const ProgressWindow& w, float step) {
  // Written as a negated comparison so a NaN step is rejected as well as zero and negative steps.
  if (!(step > 0)) return;
  // Multiples of the step rather than a running sum: a step too small for the window's
  // coordinates still ends.
  for (int k = 1; k <= kMaxGridLines; ++k) {
    // With xmin 0, step 4 and xmax 23, lines fall at 4, 8, 12, 16 and 20; k = 6 gives 24 and the
    // loop stops.
    float x = single(double(w.xmin) + k * double(step));
    if (!(x < w.xmax)) break;
    G_LINE({x, w.ymax}, {x, w.ymin}, 1, 2, v);
  }
  for (int k = 1; k <= kMaxGridLines; ++k) {
    float y = single(double(w.ymin) + k * double(step));
    if (!(y < w.ymax)) break;
    G_LINE({w.xmax, y}, {w.xmin, y}, 1, 2, v);
  }
}

void show_progress_titles(const std::string& title, const std::string& comment) {
  win().print_at(1, 1, title);
  win().print_at(1, 3, " 《" + comment + "》");
}

void draw_progress_slice(const SectionWindow& v, const SliceDrawing& s) {
  G_LINE({s.xl, s.gl}, {s.xr, s.gr}, 0, 7, v);
  // Only strata present on both sides are drawn; `k + 1 < n` leaves out the last entry and, with
  // size_t, avoids the wrap that `n - 1` would give when n is 0.
  const std::size_t n = std::min(s.top_l.size(), s.top_r.size());
  for (std::size_t k = 0; k + 1 < n; ++k) G_LINE({s.xl, s.top_l[k]}, {s.xr, s.top_r[k]}, 2, 6, v);
  G_LINE({s.xl, s.hl}, {s.xr, s.hr}, 4, 3, v);
  G_LINE({s.xl, s.wl}, {s.xr, s.wr}, 4, 3, v);
  G_LINE({s.xl, s.ysl}, {s.xr, s.ysr}, 0, 4, v);
  // The slice's right edge runs from the ground down to the slip surface.
  G_LINE({s.xr, s.gr}, {s.xr, s.ysr}, 0, 1, v);
}

void show_progress_step(const std::string& text) { win().print_at(1, 4, text); }

void show_slice_count(int n) { win().print_at(22, 4, format_picture(" SLICE(###)", n)); }

void blank_progress_row(int col, int row, int width) { win().print_at(col, row, std::string(width, ' ')); }

void show_result_panel(int k) {
  Window& w = win();
  w.print_at(70, 1, "    【 計 算 結 果 】");
  w.print_at(70, 2, " NO.   Fs   &  Cφ ===> Cφ ");
  w.print_at(70, 3, "──────────────");
  w.print_at(70, k + 3, format_picture("(##)", k));
}

void show_case_result(int k, const std::string& text) { win().print_at(75, k + 3, text); }

void show_progress_message(int index, const std::string& text) {
  Window& w = win();
  float px = 0, py = 0;
  // The box corner is converted into px, py; py divided by the window's cell height gives the text
  // row just below the box, and index moves further down.
  P_TODIS(kProgressBox.sx1, kProgressBox.sy1, px, py);
  int row = static_cast<int>(py) / w.cell_height() + 1 + index;
  // The row is clamped to the last screen row, so a large index overwrites that row rather than
  // printing off screen.
  progress_print(1, std::min(row, w.rows() - 1), text, 2);
}

void progress_pump() {
  // The window repaints on its own timer; the pump only lets it see its events.
  static unsigned calls = 0;
  // The counter is shared by every caller and kept between calls; unsigned wrap-around is defined,
  // and 2^32 is a multiple of 8, so the cadence holds across the wrap.
  if (++calls % 8 == 0) win().pump();
}

bool offer_hard_copy() {
  Window& w = win();
  progress_print(66, 20, "ハードコピー（Y/N）", 7);
  // Every other key is ignored, so the question waits until one of the four accepted answers
  // arrives.
  for (;;) {
    const std::string k = w.wait_key();
    if (k == "N" || k == "n") return false;
    if (k == "Y" || k == "y") {
      // Nineteen blanks erase the question before the copy is taken, so the copy does not contain
      // it.
      w.print_at(66, 20, std::string(19, ' '));
      w.hard_copy();
      return true;
    }
  }
}

void progress_print(int col, int row, const std::string& text, int colour) {
  Window& w = win();
  // The current foreground and background are saved so the colour change applies only to this
  // text.
  const int fg = w.text_color(), bg = w.background();
  w.color(colour);
  w.print_at(col, row, text);
  w.color(fg, bg);
}

}  // namespace kov
