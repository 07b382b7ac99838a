// The plotting kit: a plot is opened on one device ("CONS:" screen, "PRINTER" through the
// display list GRAPH.$$$, "XDF", "DXF"; "" for screen-only previews), drawn in paper
// millimetres (x right, y up) and closed. Every primitive draws on the window and sends
// the same figure to the device. Plot colours 0..7, line types 0..6, angles in degrees.
#pragma once

#include <string>
#include <vector>

#include "plot/plot_state.h"

namespace kov {

// ---- Lifecycle ----
void P_OPEN(const std::string& device);  // sets PlotDevice, chooses A4
void P_CLOSE();
// Gives up a plot that an error interrupted: its XDF or DXF drawing is not written (an old
// drawing of that name stays) and the DXF body file goes. Nothing for the other devices.
void abandon_plot();
void P_INIT(const std::string& paper);   // "A0".."A4", "B1".."B5"; any other name is A4
void P_STYPE(float width, float& hatchScale, float& textScale);
void P_SAME();
void PP_CHANGEXY(int code);              // 1 portrait ("Y"), else landscape ("N")

// ---- Screen mapping and graph scaling ----
// Paper point to window pixel for the current PlotLayout (whole numbers).
void P_TODIS(float x, float y, float& px, float& py);
// A solid line on the screen only, in the screen colour of the plot colour.
void P_LINEC(float x1, float y1, float x2, float y2, int colour);
// out = scale * (value - dataOrigin) + paperOrigin
void GR_HEN(float scale, float dataOrigin, float paperOrigin, float value, float& out);
// Window colour of a plot colour (0..7); `other` for any other value.
int screen_colour(int colour, int other);

// ---- Lines, boxes, circles and pens ----
void P_LINE(float x1, float y1, float x2, float y2, int lineType, int colour);
void P_BOX(float x1, float y1, float x2, float y2, int lineType, int colour);
void P_BOX2(float x1, float y1, float x2, float y2, int lineType, int colour);
// Counter-clockwise arc from startAngle to endAngle; 0..360 is the full circle.
void P_CIRCLE(float xc, float yc, float radius, float startAngle, float endAngle, int lineType,
              int colour);
void P_PEN(int pen);
// Smooth curve in 1 mm steps of x through points 1..n; sorts the points in place and
// drops repeated ones (n changes).
void P_SPLINE(std::vector<float>& x, std::vector<float>& y, int& n, int lineType, int colour);

// ---- Text and numbers ----
// Japanese text: a place mark on the screen, the text to the device.
void P_KANJI(float x, float y, float height, float width, int style, int colour,
             const std::string& text);
// Single-byte text in the stroke font; a negative pitch turns it 90 degrees.
void P_CHR(float x, float y, float height, float pitch, int style, int colour,
           const std::string& text);
// A number formatted with a picture, in the stroke font.
void P_FNUM(float x, float y, const std::string& picture, float height, float pitch, int colour,
            float value);
// As P_FNUM, recording every stroke in the display list; nothing to XDF or DXF.
void P_PNUM(float x, float y, const std::string& picture, float height, float pitch, int colour,
            float value);
// Turns (x, y) about (xc, yc) by angle degrees counter-clockwise.
void KAITEN_XY(float xc, float yc, float x, float y, float angle, float& xr, float& yr);
// Full-width signs, digits and letters and katakana to their single-byte forms.
std::string to_half_width(const std::string& cp932);

// ---- Marks ----
void P_MARK(float x, float y, float size, int markType, int colour);

// ---- Hatching ----
// Outline points 1..n; index n + 1 receives point 1 (the arrays grow when shorter).
void P_AHATCH(std::vector<float>& xs, std::vector<float>& ys, int n, float pitch, float& angle,
              int lineType, int colour);
void P_BHATCH(float x1, float y1, float x2, float y2, float pitch, int colour);
void P_MHATCH(std::vector<float>& xs, std::vector<float>& ys, int n, float spacing, int markType,
              float size, int colour);

}  // namespace kov
