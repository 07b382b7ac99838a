// Placeholder CAD writers: write nothing. IRATIO and ICHANGE already compute their values.
#include "plot/cad_devices.h"

#include "platform/program_state.h"

namespace kov {

void dxf_body_open() {}
void DXF_LINE(float, float, float, float, int, int) {}
void DXF_CIRCLE(float, float, float, float, float, int, int) {}
void DXF_CHAR(float, float, float, float, int, int, const std::string&) {}
void dxf_body_end() {}
void AUTOCAD_CHANGE() {}

void ITSCADINIT(const std::string&, const std::string&, const std::string&, const std::string&,
                const std::string&, const std::string&) {}
void ILINE(float, float, float, float, int, int) {}
void ICIRCLE(float, float, float, float, float, int, int) {}
void IMOJI(float, float, float, float, int, const std::string&) {}
void ITSCADEND() {}

// The smaller of the two axis scales wins, so the whole window fits both ways: a 420 x 297 window
// gives 360/420 ≈ 0.857 and 250/297 ≈ 0.842, so ratio ≈ 0.842.
void IRATIO(float x1, float y1, float x2, float y2, float& ratio) {
  float rx = static_cast<float>(360.0 / (static_cast<double>(x2) - x1));
  float ry = static_cast<float>(250.0 / (static_cast<double>(y2) - y1));
  ratio = rx < ry ? rx : ry;
}

void ICHANGE(float x0, float y0, float ratio, float x, float y, float& cadX, float& cadY) {
  // PlotLayout "Y" picks the portrait offsets 35 and 180, and anything else picks the landscape
  // 135 and 110; they are subtracted after scaling, so landscape with x0 0, ratio 0.5 and x 100
  // gives cadX 50 - 135 = -85.
  bool portrait = PlotLayout == "Y";
  double ox = portrait ? 35 : 135, oy = portrait ? 180 : 110;
  cadX = static_cast<float>((static_cast<double>(x) - x0) * ratio - ox);
  cadY = static_cast<float>((static_cast<double>(y) - y0) * ratio - oy);
}

}  // namespace kov
