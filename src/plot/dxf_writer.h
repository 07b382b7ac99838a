// The DXF drawing writer: fixed frame, entity writers and the conversion of the body
// file tempDXF.$$$ into CadFolder + CadFileName + ".dxf" (AutoCAD R14 text DXF, cp932).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kov {

// Handle of the entity written last; 255 after the header, so entities start at "100".
// Wide enough that no drawing can overflow it.
inline std::int64_t DxfHandleCounter = 0;
// Font file of the text style STANDARD; "MS Mincho.ttf" once a drawing was written.
inline std::string DxfFontFile;

// The body file of a DXF plot, in the current folder.
inline constexpr const char* kDxfBodyFile = "tempDXF.$$$";
// Points a polyline holds at most; a longer chain goes on in a new polyline.
inline constexpr std::size_t kDxfChainLimit = 10000;

// Lines of a drawing being built, each ended by CR LF.
struct DxfText {
  std::string bytes;
  void line(std::string_view s) {
    bytes += s;
    bytes += "\r\n";
  }
  // A group: its code line, then its value line.
  void pair(std::string_view code, std::string_view value) {
    line(code);
    line(value);
  }
};

// A run of joined line pieces: one LWPOLYLINE.
struct DxfChain {
  int line_type = 0, colour = 0, pen = 0;
  std::vector<float> x, y;
};
struct DxfArc {
  float xc = 0, yc = 0, radius = 0, start_angle = 0, end_angle = 0;
  int line_type = 0, colour = 0;
};
struct DxfLabel {
  float x = 0, y = 0, height = 0, width = 0;
  int colour = 0;
  std::string text;
};

// Entity writers: raise DxfHandleCounter and append one entity.
void AUTOCAD_LINE(DxfText& out, const DxfChain& chain);
void AUTOCAD_CIRCLE(DxfText& out, const DxfArc& arc);
void AUTOCAD_CHAR(DxfText& out, const DxfLabel& label);

// Header defaults: counter to 255, DxfFontFile and CadFileName defaults.
void dxf_header_prepare();
// The 1,684 header lines with $HANDSEED = handseed.
void dxf_header_lines(DxfText& out, std::int64_t handseed);
// Creates (replaces) the drawing with the header; $HANDSEED is the next free handle.
void AUTOCAD_DXF_HEADER();
// Appends the 98 closing lines (end of ENTITIES, OBJECTS, EOF, trailer) to the drawing.
void AUTOCAD_DXF_END(const std::string& title, const std::string& date, const std::string& note,
                     const std::string& author);
// The 98 closing lines with the trailer's four values.
void dxf_closing_lines(DxfText& out, const std::string& title, const std::string& date, const std::string& note,
                       const std::string& author);
// Replaces the drawing CadFolder + CadFileName + ".dxf" with the text; a failure keeps the
// old drawing.
void dxf_write_drawing(const DxfText& drawing);
// CadFolder + CadFileName + ".dxf".
std::string dxf_drawing_path();
// Turns body records, fed one line at a time, into entities appended to `out`: touching
// line pieces of equal line type, colour and pen become one polyline.
class DxfBodyConverter {
 public:
  explicit DxfBodyConverter(DxfText& out) : out_(out) {}
  // One body line without its end; false once the end record "END" is read.
  bool feed(std::string_view line);
  // End of the body: writes the last chain unless the closing record started it.
  void finish();

 private:
  void start_chain(float x1, float y1, float x2, float y2, int line_type, int colour, int pen);
  DxfText& out_;
  DxfChain chain_;
  bool chain_open_ = false;
  bool last_continued_ = false;   // the last line record extended the chain
  bool last_is_closing_ = false;  // the last line record looks like P_CLOSE's closing record
  float prev_x2_ = 0, prev_y2_ = 0;
  int prev_type_ = 0, prev_colour_ = 0, prev_pen_ = 0;
};

// Upper-case hexadecimal without leading zeros.
std::string dxf_handle_text(std::int64_t value);
// A text made safe for one line of a drawing: CR and LF become blanks.
std::string cad_one_line(std::string_view text);

// The font choice form: "MS Gothic.ttf", "MS Mincho.ttf" or "TXT".
void DXF_FONTSELECT(std::string& fontFile);

}  // namespace kov
