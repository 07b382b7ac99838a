// Lines, boxes, circles, pens and the smooth curve of the plotting kit.
#include <cmath>

#include "platform/program_state.h"
#include "platform/window.h"
#include "plot/cad_devices.h"
#include "plot/geometry.h"
#include "plot/plot.h"
#include "plot/plot_internal.h"

namespace kov {

using plot_detail::Device;
using plot_detail::DisplayRecord;
using plot_detail::pixel;

namespace {

// Window line style of a line type; -1 draws nothing on the screen.
int screen_style(int lineType) {
  // window styles: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
  static const int kStyle[7] = {0, 2, 1, 3, 4, 2, 2};
  return lineType >= 0 && lineType <= 6 ? kStyle[lineType] : -1;
}

void xdf_point(float x, float y, float& cx, float& cy) {
  ICHANGE(CadOriginX, CadOriginY, CadRatio, x, y, cx, cy);
}

void box_record(const char* tag, float x1, float y1, float x2, float y2, int lineType, int colour) {
  DisplayRecord r;
  r.tag = tag;
  r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
  r.colour = screen_colour(colour, 8);
  r.style = lineType;
  plot_detail::append_display_record(r);
}

}  // namespace

void P_LINE(float x1, float y1, float x2, float y2, int lineType, int colour) {
  float px1, py1, px2, py2;
  P_TODIS(x1, y1, px1, py1);
  P_TODIS(x2, y2, px2, py2);
  int scr = screen_colour(colour, 8);
  switch (plot_detail::device()) {
    case Device::Dxf:
      DXF_LINE(x1, y1, x2, y2, lineType, colour);
      break;
    case Device::Xdf: {
      float X1, Y1, X2, Y2;
      xdf_point(x1, y1, X1, Y1);
      xdf_point(x2, y2, X2, Y2);
      ILINE(X1, Y1, X2, Y2, lineType, colour);
      break;
    }
    case Device::Printer: {
      DisplayRecord r;
      r.tag = "L";
      r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
      r.colour = scr;
      r.style = lineType;
      plot_detail::append_display_record(r);
      break;
    }
    case Device::Screen:
      break;
  }
  int style = screen_style(lineType);
  if (style >= 0) win().line(pixel(px1), pixel(py1), pixel(px2), pixel(py2), scr, 1, style);
}

// The sides of a box, each from one corner to the next; on "PRINTER" one record and
// solid screen sides, elsewhere one line per side.
static void box_sides(const char* tag, const float (*corners)[2], int sides, float x1, float y1, float x2,
               float y2, int lineType, int colour) {
  if (plot_detail::device() == Device::Printer) {
    box_record(tag, x1, y1, x2, y2, lineType, colour);
    for (int k = 0; k < sides; ++k)
      P_LINEC(corners[k][0], corners[k][1], corners[k + 1][0], corners[k + 1][1], colour);
    return;
  }
  for (int k = 0; k < sides; ++k)
    P_LINE(corners[k][0], corners[k][1], corners[k + 1][0], corners[k + 1][1], lineType, colour);
}

void P_BOX(float x1, float y1, float x2, float y2, int lineType, int colour) {
  const float corners[5][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  box_sides("B", corners, 4, x1, y1, x2, y2, lineType, colour);
}

void P_BOX2(float x1, float y1, float x2, float y2, int lineType, int colour) {
  const float corners[4][2] = {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}};
  box_sides("B2", corners, 3, x1, y1, x2, y2, lineType, colour);
}

void P_CIRCLE(float xc, float yc, float radius, float startAngle, float endAngle, int lineType,
              int colour) {
  int scr = screen_colour(colour, 0);
  float px, py;
  P_TODIS(xc, yc, px, py);
  double k = PlotLayout == "Y" ? 1.5 : 2.5;
  double pr = std::floor(k * radius);
  float s = static_cast<float>(1.0 - endAngle / 360.0);
  float e = static_cast<float>(1.0 - startAngle / 360.0);
  bool full = s == e || (s == 0 && e == 1) || (s == 1 && e == 0);
  if (full) {
    win().circle(pixel(px), pixel(py), pr, scr);
  } else {
    // The window takes the arc as angles counter-clockwise on the screen, which is the
    // arc of the turn fractions: from (1 - e) to (1 - s) of a full turn.
    win().arc(pixel(px), pixel(py), pr, (1.0 - e) * 360.0, (1.0 - s) * 360.0, scr);
  }
  switch (plot_detail::device()) {
    case Device::Xdf: {
      float X, Y;
      xdf_point(xc, yc, X, Y);
      ICIRCLE(X, Y, radius * CadRatio, startAngle, endAngle, lineType, colour);
      break;
    }
    case Device::Dxf:
      DXF_CIRCLE(xc, yc, radius, startAngle, endAngle, lineType, colour);
      break;
    case Device::Printer:
    case Device::Screen: {
      // Also on the screen devices: the record goes into whatever the list holds.
      if ((PlotDevice == "XDF" || PlotDevice == "DXF")) break;  // closed CAD plot
      DisplayRecord r;
      r.tag = "C";
      r.x1 = xc, r.y1 = yc, r.x2 = s, r.y2 = e;
      r.size = radius;
      r.colour = scr;
      r.style = lineType;
      plot_detail::append_display_record(r);
      break;
    }
  }
}

void P_PEN(int pen) {
  if (plot_detail::device() == Device::Printer) {
    DisplayRecord r;
    r.tag = "P";
    r.pen = static_cast<float>(pen);
    plot_detail::append_display_record(r);
    return;
  }
  CurrentPen = pen;
}

void P_SPLINE(std::vector<float>& x, std::vector<float>& y, int& n, int lineType, int colour) {
  PP_SORT(x, y, n, 0);
  if (n < 1) return;
  const float xn = x[n];
  float ys = 0, status = 0;
  PP_SPLINT(x, y, n, x[1], ys, status);
  if (status != 0) {
    // No spline through these points (fewer than 3, more than 500, or two at one x):
    // joined by straight lines instead of a curve along y = 0.
    for (int i = 1; i < n; ++i) P_LINE(x[i], y[i], x[i + 1], y[i + 1], lineType, colour);
    return;
  }
  float x0 = x[1], y0 = y[1];
  // Bounded: a step that no longer moves x (very large x) or a count beyond any paper
  // width ends the curve at the last point.
  constexpr int kMaxSteps = 100000;
  for (int step = 1;; ++step) {
    float xs = x0 + 1.0f;
    bool last = !(xs < xn) || !(xs > x0) || step >= kMaxSteps;
    if (last) xs = xn;
    PP_SPLINT(x, y, n, xs, ys, status);
    P_LINE(x0, y0, xs, ys, lineType, colour);
    if (last) break;
    x0 = xs, y0 = ys;
  }
}

}  // namespace kov
