// AUTOCAD_CHANGE: the DXF conversion. Reads the body file, joins touching line pieces into
// polylines, and writes header, entities and closing lines into the drawing.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/files.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "plot/cad_devices.h"
#include "plot/dxf_writer.h"

namespace kov {
namespace {

// The number in columns [from, from + width) (1-based): leading blanks skipped, then up to
// the first blank; a field without a number reads as 0.
double field_number(std::string_view line, std::size_t from, std::size_t width) {
  if (line.size() < from) return 0;
  std::string_view f = line.substr(from - 1, width);
  std::size_t b = f.find_first_not_of(' ');
  if (b == std::string_view::npos) return 0;
  f = f.substr(b);
  f = f.substr(0, f.find(' '));
  if (!f.empty() && f.front() == '+') f.remove_prefix(1);
  double v = 0;
  auto r = std::from_chars(f.data(), f.data() + f.size(), v);
  return r.ec == std::errc() && std::isfinite(v) ? v : 0;
}

float real_field(std::string_view line, int index) {
  return static_cast<float>(field_number(line, 6 + 15 * (index - 1), 15));
}

int int_field(std::string_view line, int index) {
  double v = std::nearbyint(field_number(line, 81 + 5 * (index - 1), 5));
  return static_cast<int>(std::clamp(v, -32768.0, 32767.0));
}

}  // namespace

void DxfBodyConverter::start_chain(float x1, float y1, float x2, float y2, int line_type,
                                   int colour, int pen) {
  chain_.line_type = line_type;
  chain_.colour = colour;
  chain_.pen = pen;
  chain_.x.assign({x1, x2});
  chain_.y.assign({y1, y2});
  chain_open_ = true;
}

bool DxfBodyConverter::feed(std::string_view line) {
  std::string_view tag = line.substr(0, 3);
  if (tag == "lin") {
    float x1 = real_field(line, 1), y1 = real_field(line, 2);
    float x2 = real_field(line, 3), y2 = real_field(line, 4);
    int type = int_field(line, 1), colour = int_field(line, 2), pen = int_field(line, 3);
    bool continues = chain_open_ && type == prev_type_ && colour == prev_colour_ &&
                     pen == prev_pen_ && x1 == prev_x2_ && y1 == prev_y2_;
    last_continued_ = false;
    if (continues && chain_.x.size() < kDxfChainLimit) {
      chain_.x.push_back(x2);
      chain_.y.push_back(y2);
      last_continued_ = true;
    } else {
      // A full chain goes on in a new polyline from its last point.
      if (chain_open_) AUTOCAD_LINE(out_, chain_);
      start_chain(x1, y1, x2, y2, type, colour, pen);
    }
    prev_type_ = type, prev_colour_ = colour, prev_pen_ = pen;
    prev_x2_ = x2, prev_y2_ = y2;
    last_is_closing_ = x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0 && type == 0 && colour == 0;
  } else if (tag == "cir") {
    AUTOCAD_CIRCLE(out_, {real_field(line, 1), real_field(line, 2), real_field(line, 3),
                          real_field(line, 4), real_field(line, 5), int_field(line, 1),
                          int_field(line, 2)});
  } else if (tag == "chr") {
    DxfLabel label{real_field(line, 1), real_field(line, 2), real_field(line, 3),
                   real_field(line, 4), int_field(line, 2), std::string()};
    if (line.size() > 92) label.text = std::string(line.substr(92));
    AUTOCAD_CHAR(out_, label);
  } else if (tag == "END") {
    return false;
  }
  return true;
}

void DxfBodyConverter::finish() {
  if (!chain_open_) return;
  if (last_is_closing_) {
    // P_CLOSE's closing record (0, 0)-(0, 0): it only ends the last chain. When it
    // extended that chain (a chain ending at (0, 0) with the same attributes), its point
    // is taken off again and the chain is written; a chain it started is dropped.
    if (!last_continued_) return;
    chain_.x.pop_back();
    chain_.y.pop_back();
  }
  AUTOCAD_LINE(out_, chain_);
  chain_open_ = false;
}

void AUTOCAD_CHANGE() {
  Window& w = win();
  w.cls();
  w.color(6);
  w.locate(1, 1);
  w.print("  DXF CHANGE  >>> ");

  dxf_header_prepare();
  DxfText entities;
  DxfBodyConverter converter(entities);
  int n = free_file_number();
  open_file(kDxfBodyFile, n, FileMode::Input);
  try {
    while (!at_end_of_file(n))
      if (!converter.feed(read_line(n))) break;
  } catch (...) {
    close_file(n);
    throw;
  }
  close_file(n);
  converter.finish();

  // The header is made last so that $HANDSEED is the next free handle; the drawing is
  // written in one piece, so it is either the old one or the whole new one.
  DxfText drawing;
  dxf_header_lines(drawing, DxfHandleCounter + 1);
  drawing.bytes += entities.bytes;
  dxf_closing_lines(drawing, CadTitle, CadDate, CadNote, CadAuthor);
  dxf_write_drawing(drawing);
}

}  // namespace kov
