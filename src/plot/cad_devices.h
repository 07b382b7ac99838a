// What the plotting kit calls for the "DXF" and "XDF" devices; the CAD writers provide it.
// Coordinates: DXF receives paper millimetres unchanged, XDF receives XDF units (mapped
// with ICHANGE, lengths multiplied by CadRatio by the kit). Angles are degrees.
// The kit calls the element writers only while their file is open: between
// dxf_body_open() and dxf_body_end(), or between ITSCADINIT and ITSCADEND.
#pragma once

#include <string>

namespace kov {

// ---- DXF ----
// P_OPEN("DXF"): create tempDXF.$$$ in the current folder afresh and keep it open.
void dxf_body_open();
// Body records ("lin" carries CurrentPen).
void DXF_LINE(float x1, float y1, float x2, float y2, int lineType, int colour);
void DXF_CIRCLE(float xc, float yc, float radius, float startAngle, float endAngle, int lineType,
                int colour);
void DXF_CHAR(float x, float y, float height, float width, int style, int colour,
              const std::string& text);
// P_CLOSE: after the closing DXF_LINE(0, 0, 0, 0, 0, 0), write "END ***** " and close the body file.
void dxf_body_end();
// P_CLOSE: turn the closed body file into CadFolder + CadFileName + ".dxf".
// The kit deletes tempDXF.$$$ after it returns.
void AUTOCAD_CHANGE();
// A plot given up: closes the body file if it is open and deletes it.
void dxf_body_abandon();

// ---- XDF ----
void ITSCADINIT(const std::string& folder, const std::string& fileName, const std::string& title,
                const std::string& date, const std::string& note, const std::string& author);
void ILINE(float x1, float y1, float x2, float y2, int lineType, int colour);
void ICIRCLE(float xc, float yc, float radius, float startAngle, float endAngle, int lineType,
             int colour);
// width 0 or less: vertical text.
void IMOJI(float x, float y, float height, float width, int colour, const std::string& text);
void ITSCADEND();
// A plot given up: the drawing, if open, is dropped and an old one of its name stays.
void xdf_abandon();
// Scale that fits the paper window (x1, y1)-(x2, y2) into 360 x 250 XDF units.
void IRATIO(float x1, float y1, float x2, float y2, float& ratio);
// Paper point to XDF coordinates for the current PlotLayout.
void ICHANGE(float x0, float y0, float ratio, float x, float y, float& cadX, float& cadY);

}  // namespace kov
