// The XDF drawing writer: the text drawing format of ITSCAD, written element by element
// into CadFolder + CadFileName + ".xdf" while the plot is drawn.
#include <cmath>

#include "platform/files.h"
#include "platform/program_state.h"
#include "plot/cad_devices.h"
#include "plot/dxf_writer.h"
#include "plot/plot_state.h"
#include "screen/number_text.h"

namespace kov {
namespace {

// Zero means no drawing is open. ITSCADINIT sets it, and ITSCADEND and xdf_abandon put it back to
// zero. Every element writer uses this number, so all of them must be called after ITSCADINIT and
// before ITSCADEND.
int xdf_number = 0;  // file number of the open drawing

// Colour 0 is drawn as 7; the pen in force adds tens.
int attribute(int colour) { return (colour == 0 ? 7 : colour) + 10 * CurrentPen; }

std::string nt(float v) { return number_text(v); }
std::string nt(int v) { return number_text(v); }

void put(const std::string& line) { print_line(xdf_number, line); }

}  // namespace

void ITSCADINIT(const std::string& folder, const std::string& fileName, const std::string& title,
                const std::string& date, const std::string& note, const std::string& author) {
  // A "Y" layout swaps the A3 sides and the origin, so the origin lands on the paper centre:
  // -148.5 is half of 297 and -210 is half of 420.
  const bool portrait = PlotLayout == "Y";
  const std::string font = "\t" "ＭＳ ゴシック";
  std::string path = folder + fileName + ".xdf";
  // The number is stored before the open so that xdf_abandon can reach the file if a later put
  // throws.
  xdf_number = free_file_number();
  // An old drawing of that name is replaced when the drawing ends (ITSCADEND), and kept
  // when it is dropped unfinished (xdf_abandon).
  open_file(path, xdf_number, FileMode::Output, WriteSafety::ReplaceByRename);
  put("#XDF$3.00!");
  put("[TITLE]\t" + cad_one_line(title));
  put("[TITLE2]\t" + cad_one_line(fileName));
  put("[TITLE3]\t");
  put("[DATE]\t" + cad_one_line(date));
  put("[NOTE]\t" + cad_one_line(note));
  put("[AUTHOR]\t" + cad_one_line(author));
  put(portrait ? "[PAPER]\tA3 297 420" : "[PAPER]\tA3 420 297");
  put("[SCALE]\t 1.");
  put("[ARROW]\t2 0.4 0");
  put("[GRID]\t20 20");
  put(portrait ? "[ORIGIN]\t-148.5 -210" : "[ORIGIN]\t-210 -148.5");
  put("[STRING]\t2.5 5 0 0 6 0 0");
  put(font);
  put("[NUMBER]\t2.5 5 0 0 6 3 T 0");
  put(font);
  put("[SIZE]\t1.5 5 1 5 0 T");
  put("[LAYER]\t");
  // The [LAYER] and [LAYER_NAME] sections each take ten lines, naming layers Lay0 to Lay9.
  for (int i = 0; i < 10; ++i) put("\t 3 3 3 3 3 3 3 3 3 3");
  put("[LAYER_NAME]\t");
  for (int i = 0; i < 10; ++i) put("\tLay" + nt(i));
  put("[PEN]\t");
  for (const char* row : {" 1 1 4 5 2 3 6 7 0 9", " 9 9 12 13 10 11 14 15 8 9",
                          " 17 17 20 21 18 19 22 23 16 16", " 25 25 28 29 26 27 30 31 24 16",
                          " 33 33 36 37 34 35 38 39 32 16", " 41 41 44 45 42 43 46 47 40 16",
                          " 49 49 52 53 50 51 54 55 48 16", " 7 6 5 4 3 2 1 7 6 5",
                          " 4 3 2 1 7 6 5 4 3 2", " 1 7 6 5 4 3 2 1 7 6"})
    put(std::string("\t") + row);
  put("[SIZE_FLAG]\t1 8");
  put("[AUX_FLAG]\t1 7");
  // Element records follow this header. ILINE, ICIRCLE and IMOJI each append a keyword line and
  // then tab-led data lines.
  put("[ELEMENT]\t1");
  put("FONT\t");
}

void ILINE(float x1, float y1, float x2, float y2, int lineType, int colour) {
  put("LINE\t");
  // The attribute field combines colour and pen: colour 0 with CurrentPen 2 gives 7 + 20 = 27.
  put("\t" + nt(x1) + " " + nt(y1) + " " + nt(x2) + " " + nt(y2) + nt(attribute(colour)) +
      nt(lineType) + " 0");
}

void ICIRCLE(float xc, float yc, float radius, float startAngle, float endAngle, int lineType,
             int colour) {
  // The constant of the format, not a full-precision pi.
  auto radians = [](float deg) { return static_cast<float>(3.141592654 * deg / 180.0); };
  put("ARC\t");
  put("\t" + nt(xc) + " " + nt(yc) + nt(radius) + " " + nt(radians(startAngle)) + " " +
      nt(radians(endAngle)) + nt(attribute(colour)) + nt(lineType) + " 0");
}

void IMOJI(float x, float y, float height, float width, int colour, const std::string& text) {
  // Any width that is not positive counts as vertical text, including zero and NaN, since !(width
  // > 0) holds for both. Vertical text is written with angle 1.5708.
  const bool vertical = !(width > 0);
  // Both sizes are scaled by 1.5. The width is made absolute so that the negative width marking
  // vertical text still gives a positive size: width -2 gives w = 3.
  float w = static_cast<float>(std::abs(static_cast<double>(width) * 1.5));
  float h = static_cast<float>(static_cast<double>(height) * 1.5);
  put("STRING\t");
  put("\t" + nt(x) + " " + nt(y) + nt(w) + nt(h) + (vertical ? " 0 1.5708" : " 0 0") + nt(h) +
      nt(attribute(colour)));
  put("\t" + cad_one_line(text));
}

void ITSCADEND() {
  try {
    put("[END]");
  } catch (...) {
    // If [END] cannot be written, the unfinished file is dropped, the earlier drawing of that name
    // stays, and the error still reaches the caller.
    xdf_abandon();
    throw;
  }
  const int n = xdf_number;
  // The number is cleared before close_file, so a close that throws leaves nothing for a later
  // xdf_abandon to act on.
  xdf_number = 0;
  close_file(n);
}

void xdf_abandon() {
  // Once the number is zero, repeated calls do nothing.
  if (xdf_number != 0 && file_is_open(xdf_number)) abandon_file(xdf_number);
  xdf_number = 0;
}

void IRATIO(float x1, float y1, float x2, float y2, float& ratio) {
  // An empty window is widened to one millimetre rather than divided by zero.
  double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  if (dx == 0) dx = 1;
  if (dy == 0) dy = 1;
  // The drawing area is 360 by 250 and the smaller ratio is kept, so the whole window fits. A
  // window 720 wide and 250 high gives rx 0.5 and ry 1, so ratio is 0.5. A reversed window gives a
  // negative ratio.
  float rx = static_cast<float>(360.0 / dx);
  float ry = static_cast<float>(250.0 / dy);
  ratio = rx < ry ? rx : ry;
}

void ICHANGE(float x0, float y0, float ratio, float x, float y, float& cadX, float& cadY) {
  const bool portrait = PlotLayout == "Y";
  const double ox = portrait ? 35 : 135, oy = portrait ? 180 : 110;
  // The window origin is subtracted, the result is scaled, and the layout offset is taken off. In
  // landscape, x = x0 gives cadX = -135.
  cadX = static_cast<float>((static_cast<double>(x) - x0) * ratio - ox);
  cadY = static_cast<float>((static_cast<double>(y) - y0) * ratio - oy);
}

}  // namespace kov
