// The DXF body file tempDXF.$$$: one fixed-column record per line, circle or text of a
// DXF plot, ended by the end record; AUTOCAD_CHANGE turns it into the drawing.
#include <algorithm>

#include "platform/files.h"
#include "plot/cad_devices.h"
#include "plot/dxf_number.h"
#include "plot/dxf_writer.h"
#include "plot/plot_state.h"
#include "screen/number_text.h"

namespace kov {
namespace {

int body_number = 0;  // file number of the open body file

// " ####": values outside -999..9999 would widen the record, so they are held at the ends.
std::string int_field(int v) { return format_picture(" ####", std::clamp(v, -999, 9999)); }

std::string reals(float a, float b, float c, float d, float e) {
  return dxf_body_real_field(a) + dxf_body_real_field(b) + dxf_body_real_field(c) +
         dxf_body_real_field(d) + dxf_body_real_field(e);
}

}  // namespace

void dxf_body_open() {
  body_number = free_file_number();
  open_file(kDxfBodyFile, body_number, FileMode::Output);
}

void DXF_LINE(float x1, float y1, float x2, float y2, int lineType, int colour) {
  print_line(body_number, "lin  " + reals(x1, y1, x2, y2, 0) + int_field(lineType) +
                              int_field(colour) + int_field(CurrentPen));
}

void DXF_CIRCLE(float xc, float yc, float radius, float startAngle, float endAngle, int lineType,
                int colour) {
  print_line(body_number, "cir  " + reals(xc, yc, radius, startAngle, endAngle) +
                              int_field(lineType) + int_field(colour));
}

void DXF_CHAR(float x, float y, float height, float width, int style, int colour,
              const std::string& text) {
  // A line break inside the text would end the record early.
  print_line(body_number, "chr  " + reals(x, y, height, width, 0) + int_field(style) +
                              int_field(colour) + "  " + cad_one_line(text));
}

void dxf_body_end() {
  print_line(body_number, "END ***** ");
  const int n = body_number;
  body_number = 0;
  close_file(n);
}

void dxf_body_abandon() {
  if (body_number != 0 && file_is_open(body_number)) abandon_file(body_number);
  body_number = 0;
  if (path_exists(kDxfBodyFile)) delete_file(kDxfBodyFile);
}

}  // namespace kov
