// Text of the plotting kit: Japanese text with a place mark, stroke-font text and numbers.
#include <cmath>
#include <map>

#include "platform/cp932.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "plot/cad_devices.h"
#include "plot/plot.h"
#include "plot/plot_internal.h"
#include "screen/number_text.h"
#include "strokefont/glyph_lookup.h"

namespace kov {

using plot_detail::Device;
using plot_detail::DisplayRecord;

namespace {

// Builds the table once, on first use. Each full-width character maps to one byte; each voiced
// kana maps to two bytes, its base's byte followed by a mark byte.
const std::map<std::string, std::string>& half_width_table() {
  static const std::map<std::string, std::string> table = [] {
    std::map<std::string, std::string> t;
    // Gives the characters of a run consecutive codes upward from first, so the order of the run
    // string fixes each code: the first run starts at 0x20 and the second at 0xA1.
    auto add_run = [&t](const std::string& chars, int first) {
      int code = first;
      for (auto c : cp932_chars(chars))
        t[std::string(c)] = std::string(1, static_cast<char>(code++));
    };
    add_run("　！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？＠"
            "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿｀"
            "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝￣",
            0x20);
    add_run("。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテト"
            "ナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜",
            0xA1);
    // Pairs the voiced and base characters by position. Every base must already be in the table,
    // since t.at throws otherwise, so both runs are added first.
    auto add_voiced = [&t](const std::string& voiced, const std::string& bases, char mark) {
      auto v = cp932_chars(voiced), b = cp932_chars(bases);
      for (std::size_t i = 0; i < v.size(); ++i)
        t[std::string(v[i])] = t.at(std::string(b[i])) + mark;
    };
    add_voiced("ガギグゲゴザジズゼゾダヂヅデドバビブベボ",
               "カキクケコサシスセソタチツテトハヒフヘホ", '\xDE');
    add_voiced("パピプペポ", "ハヒフヘホ", '\xDF');
    return t;
  }();
  return table;
}

// Draws the cells of stroke text: cell i (from 0) holds cells[i]; offset counts empty
// leading cells. Every stroke goes to the screen and, when given, to the display list.
void draw_strokes(float x, float y, float height, float pitch, int colour,
                  const std::vector<std::string>& cells, int offset,
                  plot_detail::DisplayListAppender* list) {
  float a = std::fabs(pitch);
  // Cells are |pitch| wide on a grid of six units each way; for pitch 3 and height 4.2, one unit
  // is 0.5 mm across and 0.7 mm up.
  float sx = a / 6.0f, sy = height / 6.0f;
  StrokeArrays g;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // The glyph's strokes sit at indices 1 to count of the arrays.
    int count = NUMBECTOR(cells[i], g);
    // Cell i starts (i + offset)·|pitch| right of x; for pitch 3, offset 2 and cell 1 that is 9
    // mm.
    float d = static_cast<float>((static_cast<double>(i) + offset) * a);
    for (int k = 1; k <= count; ++k) {
      float x1 = static_cast<float>(static_cast<double>(x) + d + static_cast<double>(g.X1[k]) * sx);
      float y1 = static_cast<float>(static_cast<double>(y) + static_cast<double>(g.Y1[k]) * sy);
      float x2 = static_cast<float>(static_cast<double>(x) + d + static_cast<double>(g.X2[k]) * sx);
      float y2 = static_cast<float>(static_cast<double>(y) + static_cast<double>(g.Y2[k]) * sy);
      // A negative pitch turns both end points 90 degrees counter-clockwise about (x, y), so the
      // text runs upwards.
      if (pitch < 0) {
        KAITEN_XY(x, y, x1, y1, 90, x1, y1);
        KAITEN_XY(x, y, x2, y2, 90, x2, y2);
      }
      P_LINEC(x1, y1, x2, y2, colour);
      // An "LP" record holds only the end points; its colour stays 0.
      if (list) {
        DisplayRecord r;
        r.tag = "LP";
        r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
        list->write(r);
      }
    }
  }
}

// The formatted number split into its leading blank cells and the characters after them.
struct NumberCells {
  std::string text;  // the whole formatted text
  std::vector<std::string> cells;
  int offset = 0;
};

// Formats with the picture made single-byte, then counts leading single-byte or full-width blanks.
// Those become the offset and are not drawn, so the digits stay where the picture puts them; an
// all-blank text gives no cells.
NumberCells number_cells(const std::string& picture, float value) {
  NumberCells n;
  n.text = format_picture(to_half_width(picture), value);
  auto chars = cp932_chars(n.text);
  std::size_t first = 0;
  while (first < chars.size() && (chars[first] == " " || chars[first] == "　")) ++first;
  n.offset = static_cast<int>(first);
  n.cells.assign(chars.begin() + static_cast<std::ptrdiff_t>(first), chars.end());
  return n;
}

void xdf_text(float x, float y, float height, float width, int colour, const std::string& text) {
  float X, Y;
  // Maps the paper point through the origin and ratio that P_INIT sets for XDF.
  ICHANGE(CadOriginX, CadOriginY, CadRatio, x, y, X, Y);
  IMOJI(X, Y, height, width, colour, text);
}

// XDF sizes of stroke text (P_CHR, P_FNUM).
float xdf_stroke_height(float height) { return static_cast<float>(height * CadRatio * 0.76); }
float xdf_stroke_width(float pitch) { return static_cast<float>(pitch * CadRatio * 0.6847 * 0.96); }

// What the devices receive of a stroke text.
struct StrokeTextOut {
  // The members are references, so the strings they name must outlive the call this struct is
  // built for.
  const std::string& xdf_text;
  int dxf_style;
  const std::string& dxf_text;
  float record_pitch;
  const std::string& record_text;
};

void text_record(const char* tag, float x, float y, int colour, float a, float b,
                 const std::string& text);

void stroke_text_to_device(float x, float y, float height, float pitch, int colour,
                           const StrokeTextOut& out) {
  // XDF and DXF are chosen only while their drawing is open; otherwise the text goes to no device.
  switch (plot_detail::device()) {
    case Device::Xdf:
      xdf_text(x, y, xdf_stroke_height(height), xdf_stroke_width(pitch), colour, out.xdf_text);
      break;
    case Device::Dxf:
      DXF_CHAR(x, y, height, pitch, out.dxf_style, colour, out.dxf_text);
      break;
    case Device::Printer:
      // The display record carries the pitch in a and the height in b, with colour 0.
      text_record("PC", x, y, 0, out.record_pitch, height, out.record_text);
      break;
    case Device::Screen:
      break;
  }
}

void text_record(const char* tag, float x, float y, int colour, float a, float b,
                 const std::string& text) {
  DisplayRecord r;
  r.tag = tag;
  r.x1 = x, r.y1 = y;
  r.colour = colour;
  r.a = a, r.b = b;
  r.text = text;
  plot_detail::append_display_record(r);
}

}  // namespace

// Only two-byte characters are looked up. Single bytes and unmapped characters pass unchanged, so
// "Ａ１" becomes "A1" and kanji stay as they are.
std::string to_half_width(const std::string& cp932) {
  const auto& table = half_width_table();
  std::string out;
  for (auto c : cp932_chars(cp932)) {
    auto it = c.size() == 2 ? table.find(std::string(c)) : table.end();
    if (it == table.end()) out += c;
    else out += it->second;
  }
  return out;
}

void KAITEN_XY(float xc, float yc, float x, float y, float angle, float& xr, float& yr) {
  // The angle goes to radians in float and the offsets are taken in double; turning (1, 0) about
  // the origin by 90 gives about (0, 1).
  float r = static_cast<float>(3.1415927 * angle / 180.0);
  double dx = static_cast<double>(x) - xc, dy = static_cast<double>(y) - yc;
  double c = std::cos(static_cast<double>(r)), s = std::sin(static_cast<double>(r));
  float rx = static_cast<float>(dx * c - dy * s + xc);
  float ry = static_cast<float>(dx * s + dy * c + yc);
  xr = rx;
  yr = ry;
}

void P_KANJI(float x, float y, float height, float width, int style, int colour,
             const std::string& text) {
  float px, py;
  // The place mark is centred half a height right of x.
  P_TODIS(static_cast<float>(x + height / 2.0), y, px, py);
  // For A4 (PaperTextScale 368/190), width 3 gives floor(5.31) = 5 pixels. A negative result
  // becomes 0.1.
  double r = std::floor(static_cast<double>(PaperTextScale) * width - 0.5);
  if (r < 0) r = 0.1;
  win().circle(plot_detail::pixel(px), plot_detail::pixel(py), r, colour);
  switch (plot_detail::device()) {
    case Device::Xdf:
      xdf_text(x, y, static_cast<float>(height * CadRatio * 0.62 * 1.22),
               static_cast<float>(width * CadRatio * 0.398), colour, text);
      break;
    case Device::Dxf:
      DXF_CHAR(x, y, height, width, style, colour, text);
      break;
    case Device::Printer:
      // The "M" record takes the screen colour, or 0 out of range, with the width in a and the
      // height in b.
      text_record("M", x, y, screen_colour(colour, 0), width, height, text);
      break;
    case Device::Screen:
      break;
  }
}

void P_CHR(float x, float y, float height, float pitch, int style, int colour,
           const std::string& text) {
  std::string half = to_half_width(text);
  std::vector<std::string> cells;
  // The screen gets one cell per byte of the half-width text. XDF receives that half-width text,
  // while DXF and the display list get the text as given.
  for (char c : half) cells.emplace_back(1, c);  // byte by byte
  draw_strokes(x, y, height, pitch, colour, cells, 0, nullptr);
  stroke_text_to_device(x, y, height, pitch, colour, {half, style, text, pitch, text});
}

void P_FNUM(float x, float y, const std::string& picture, float height, float pitch, int colour,
            float value) {
  NumberCells n = number_cells(picture, value);
  draw_strokes(x, y, height, pitch, colour, n.cells, n.offset, nullptr);
  // The devices get the whole formatted text with its leading blanks, style 0 and a positive
  // record pitch.
  stroke_text_to_device(x, y, height, pitch, colour, {n.text, 0, n.text, std::fabs(pitch), n.text});
}

void P_PNUM(float x, float y, const std::string& picture, float height, float pitch, int colour,
            float value) {
  NumberCells n = number_cells(picture, value);
  // One appender stays open for every stroke; closing it explicitly lets a failure of the file
  // service surface here rather than in the destructor.
  plot_detail::DisplayListAppender list;
  draw_strokes(x, y, height, pitch, colour, n.cells, n.offset, &list);
  list.close();
}

}  // namespace kov
