// Sketch records: the preview-file writer, the renderer and the reader of sketch files.
#include "editors/sketch_records.h"

#include <algorithm>
#include <cmath>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "plot/plot.h"
#include "screen/data_folder_menu.h"
#include "screen/figure_record.h"
#include "screen/number_text.h"

namespace kov {

namespace {

constexpr float kWidening = 100;  // metres added to a window without extent
constexpr std::size_t kFields = 16;

// Holds [lo, hi] to a positive finite extent.
void widen(float& lo, float& hi) {
  // A non-finite lower bound becomes 0.
  if (!std::isfinite(lo)) lo = 0;
  float extent = hi - lo;
  if (extent > 0 && std::isfinite(extent)) return;
  // A window with no positive finite extent is widened by 100. For example, xmin = xmax = 50
  // becomes 50..150.
  hi = lo + kWidening;
  // When lo is so large that adding 100 changes nothing in float, such as 1e10, the range falls
  // back to 0..100.
  if (!(hi - lo > 0)) lo = 0, hi = kWidening;  // too large a value to widen by 100
}

// Values are clamped to ±1e6 before the int conversion. NaN fails the first test and becomes -1e6.
int pixel(float v) {
  constexpr float kFar = 1.0e6f;
  if (!(v > -kFar)) return -static_cast<int>(kFar);
  if (!(v < kFar)) return static_cast<int>(kFar);
  return static_cast<int>(v);
}

void draw_record(const std::string& record, float s, float xo, float yo) {
  // A record with fewer than 16 backslashes is skipped before DATAC_CHANGER reads it.
  if (std::count(record.begin(), record.end(), '\\') < static_cast<long>(kFields)) return;
  FigureFields f;
  DATAC_CHANGER(record, f);
  auto X = [&](float v) { return v * s + xo; };
  auto Y = [&](float v) { return v * s + yo; };
  const int c = f.colour, t = f.style;
  const std::string& kind = f.kind;
  if (kind == "Line") {
    P_LINE(X(f.x1), Y(f.y1), X(f.x2), Y(f.y2), t, c);
  } else if (kind == "Box1") {
    P_BOX(X(f.x1), Y(f.y1), X(f.x2), Y(f.y2), t, c);
  } else if (kind == "Box2") {
    // Fields 8 and 9 name the far corner, as in "Box1".
    P_BHATCH(X(f.x1), Y(f.y1), X(f.x2), Y(f.y2), 3, c);
  } else if (kind == "Cir1") {
    P_CIRCLE(X(f.cx), Y(f.cy), f.radius * s, 0, 360, t, c);
  } else if (kind == "Cir2") {
    P_CIRCLE(X(f.cx), Y(f.cy), f.radius * s, f.start_angle, f.end_angle, t, c);
  } else if (kind == "Mk-1") {
    P_MARK(X(f.x1), Y(f.y1), 2 * s, 1, c);
  } else if (kind == "Mk-2" || kind == "Mk-3" || kind == "Mk-4") {
    // The mark type is the kind's last digit, so "Mk-3" gives 3, at size 2.5 * s.
    P_MARK(X(f.x1), Y(f.y1), 2.5f * s, kind[3] - '0', c);
  } else if (kind == "Moji") {
    // Screen text in the screen colour itself, unscaled, whatever the device.
    float px = 0, py = 0;
    P_TODIS(X(f.x1), Y(f.y1), px, py);
    Window& w = win();
    w.color(c);
    // The point is converted with P_TODIS and the text drawn 7 pixels higher. Only the low four
    // bits of the colour are passed.
    w.text(pixel(px), pixel(py) - 7, f.text, c & 15);
  } else if (kind == "Num") {
    // At s = 1 the number is drawn at sizes 9 and 4.5.
    P_FNUM(X(f.x1), Y(f.y1), "###.##", 6 * s * 1.5f, 3 * s * 1.5f, c, f.value);
  }
}

}  // namespace

PreviewArea preview_area() {
  if (CoverArea == 2) return {20, 200, 60, 180};
  return {0, 160, 85, 185};
}

float SectionView::x(float X) const {
  float out = 0;
  // The scale k, the window minimum and the area's left edge are passed to GR_HEN.
  GR_HEN(k, window.xmin, area.left, X, out);
  return out;
}

float SectionView::y(float Y) const {
  float out = 0;
  GR_HEN(k, window.ymin, area.bottom, Y, out);
  return out;
}

bool SectionView::keeps_segment(float x1, float y1, float x2, float y2) const {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return false;
  // Only the first end is tested against the lower bounds and only the second against the upper
  // bounds.
  return x1 >= area.left && x2 <= area.right && y1 >= area.bottom && y2 <= area.top;
}

SectionView section_view(const DataWindow& window) {
  SectionView v;
  v.area = preview_area();
  v.window = window;
  widen(v.window.xmin, v.window.xmax);
  widen(v.window.ymin, v.window.ymax);
  // The smaller scale is used so the window fits both ways. An area of 160 by 100 mm with a window
  // 320 by 100 m gives kx 0.5 and ky 1, so k is 0.5.
  const float kx = (v.area.right - v.area.left) / (v.window.xmax - v.window.xmin);
  const float ky = (v.area.top - v.area.bottom) / (v.window.ymax - v.window.ymin);
  v.k = std::min(kx, ky);
  return v;
}

void XYDATA(const std::string& file, int colour, const std::string& line_type, std::span<const float> x,
            std::span<const float> y, int n, const DataWindow& window) {
  const SectionView v = section_view(window);
  const int last = std::min<long>(n, static_cast<long>(std::min(x.size(), y.size())) - 1);
  const std::string zero = number_text(0) + "\\";
  // The head fills five fields: kind, colour, line type, blank text and value 0. The four
  // coordinates follow, and the tail adds seven zeros, making sixteen fields.
  const std::string head = "Line\\" + number_text(colour) + "\\ " + line_type + "\\ \\" + zero;
  std::string tail;
  for (int i = 0; i < 7; ++i) tail += zero;

  int channel = 0;
  try {
    channel = free_file_number();
    open_file(file, channel, FileMode::Output);
    // Each segment i to i+1 is written, for i from 1 to last-1.
    for (int i = 1; i < last; ++i) {
      const float x1 = v.x(x[i]), y1 = v.y(y[i]), x2 = v.x(x[i + 1]), y2 = v.y(y[i + 1]);
      if (!v.keeps_segment(x1, y1, x2, y2)) continue;
      print_line(channel, head + number_text(x1) + "\\" + number_text(y1) + "\\" + number_text(x2) + "\\" +
                              number_text(y2) + "\\" + tail);
    }
    close_file(channel);
  } catch (const KovError& e) {
    // On an error the open channel is abandoned, the notice is shown, and the function returns
    // normally.
    if (channel != 0 && file_is_open(channel)) abandon_file(channel);
    show_notice("プレビューファイル " + file + " を書き込めません（" + file_error_text(e) +
                "）。作業フォルダーが書き込めるか確かめてください。");
  }
}

void OUTDATA(float scale, float x_offset, float y_offset, const SketchList& list) {
  PlotDevice.clear();
  // Drawing stops at the first empty record.
  for (std::size_t k = 1; k < list.size() && !list[k].empty(); ++k) draw_record(list[k], scale, x_offset, y_offset);
}

float layout_sketch_scale(float scale) { return scale * (CoverArea == 2 ? 1.23f : 1.0f); }

void draw_sketch_file(const std::string& path, float scale, float x_offset, float y_offset) {
  if (path.empty()) return;
  SketchList list;
  read_sketch_file(path, list);
  // The offsets are scaled too. With scale 1 in CoverArea 2, s is 1.23, so x_offset 10 becomes
  // 12.3 mm.
  const float s = layout_sketch_scale(scale);
  OUTDATA(s, s * x_offset, s * y_offset, list);
}

void read_sketch_file(const std::string& path, SketchList& list) {
  // The list is reset to entry 0 alone, so nothing from an earlier file remains.
  list.assign(1, std::string());
  int channel = 0;
  try {
    channel = free_file_number();
    open_file(path, channel, FileMode::Input);
    while (!at_end_of_file(channel)) list.push_back(read_line(channel));
    close_file(channel);
  } catch (const KovError&) {
    // Read errors are swallowed, and any lines already pushed stay in the list.
    if (channel != 0 && file_is_open(channel)) abandon_file(channel);
  }
}

}  // namespace kov
