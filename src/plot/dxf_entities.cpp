// The DXF entity writers: LWPOLYLINE for a line chain, ARC, and TEXT.
#include <cinttypes>
#include <cstdio>

#include "plot/dxf_number.h"
#include "plot/dxf_writer.h"

namespace kov {
namespace {

struct ColourEntry {
  const char* layer;
  int dxf_colour;
};

ColourEntry colour_entry(int colour) {
  switch (colour) {
    case 1: return {"LAY00", 5};
    case 2: return {"LAY00", 3};
    case 3: return {"LAY00", 4};
    case 4: return {"LAY01", 1};
    case 5: return {"LAY01", 6};
    case 6: return {"LAY01", 2};
    case 7:
    case 0: return {"LAY01", 7};
    default: return {"LAY00", 0};
  }
}

// Line types outside 0..6 are drawn solid.
const char* line_type_name(int line_type) {
  static const char* const kNames[] = {"CONTINUOUS", "DOT",      "DASHED1", "CENTER1",
                                       "PHANTOM1",   "DASHED2", "DASHED3"};
  return line_type >= 0 && line_type <= 6 ? kNames[line_type] : "CONTINUOUS";
}

std::string next_handle() { return dxf_handle_text(++DxfHandleCounter); }

// Group 43 from the pen: 0.2 per pen up to pen 1, 0.3 per pen above.
std::string polyline_width(int pen) {
  float w = pen <= 1 ? static_cast<float>(pen) * 0.2f : static_cast<float>(pen) * 0.3f;
  if (w >= 1) return dxf_number_text(w);
  if (w > 0) return "0" + dxf_number_text(w);
  return "0.0";
}

// Head of every entity: kind, handle, layer, line type (none for texts) and colour.
void entity_head(DxfText& out, const char* kind, const char* layer, const char* line_type,
                 int dxf_colour) {
  out.pair("  0", kind);
  out.pair("  5", next_handle());
  out.pair("100", "AcDbEntity");
  out.pair("  8", layer);
  if (line_type) out.pair("  6", line_type);
  out.pair(" 62", "     " + std::to_string(dxf_colour));
}

}  // namespace

std::string dxf_handle_text(std::int64_t value) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%" PRIX64, static_cast<std::uint64_t>(value));
  return buf;
}

std::string cad_one_line(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';  // never a cp932 trail byte
  return s;
}

void AUTOCAD_LINE(DxfText& out, const DxfChain& chain) {
  ColourEntry c = colour_entry(chain.colour);
  entity_head(out, "LWPOLYLINE", c.layer, line_type_name(chain.line_type), c.dxf_colour);
  out.pair("100", "AcDbPolyline");
  out.pair(" 90", "        " + std::to_string(chain.x.size()));
  out.pair(" 70", "     0");
  out.pair(" 43", polyline_width(chain.pen));
  out.pair(" 39", "5.0");
  for (std::size_t i = 0; i < chain.x.size(); ++i) {
    out.pair(" 10", dxf_number_text(chain.x[i]));
    out.pair(" 20", dxf_number_text(chain.y[i]));
  }
}

void AUTOCAD_CIRCLE(DxfText& out, const DxfArc& arc) {
  ColourEntry c = colour_entry(arc.colour);
  entity_head(out, "ARC", c.layer, line_type_name(arc.line_type), c.dxf_colour);
  out.pair("100", "AcDbCircle");
  out.pair(" 10", dxf_number_text(arc.xc));
  out.pair(" 20", dxf_number_text(arc.yc));
  out.pair(" 30", "0.0");
  out.pair(" 40", dxf_number_text(arc.radius));
  out.pair("100", "AcDbArc");
  out.pair(" 50", dxf_number_text(arc.start_angle));
  // A full circle stays an arc, with a gap of 0.01 degree.
  float end = arc.start_angle == 0 && arc.end_angle == 360 ? 359.99f : arc.end_angle;
  out.pair(" 51", dxf_number_text(end));
}

void AUTOCAD_CHAR(DxfText& out, const DxfLabel& label) {
  entity_head(out, "TEXT", "LAY08", nullptr, colour_entry(label.colour).dxf_colour);
  out.pair("100", "AcDbText");
  out.pair(" 10", dxf_number_text(label.x));
  out.pair(" 20", dxf_number_text(label.y));
  out.pair(" 30", "0.0");
  out.pair(" 40", dxf_number_text(label.height));
  out.pair("  1", cad_one_line(label.text));
  // Width factor width / height with a 64-bit mantissa. A zero height has no factor (1 is
  // written); a negative width is the kit's vertical text: turned by 90 degrees instead.
  double factor = 1;
  if (label.height != 0)
    factor = static_cast<double>(static_cast<long double>(label.width) / label.height);
  if (factor < 0) {
    out.pair(" 50", "90");
    factor = -factor;
  }
  out.pair(" 41", dxf_double_text(factor));
  out.pair("100", "AcDbText");
}

}  // namespace kov
