// DXF entity writers and the joining of body records into polylines, arcs and texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/dxf_number.h"
#include "plot/dxf_writer.h"

namespace kov {
namespace {

using Lines = std::vector<std::string>;

// Right-aligns each integer in a five-column field, the layout of the integer columns in body
// records; for example {0, 7, 1} gives "    0    7    1".
std::string ints(std::initializer_list<int> v) {
  std::string s;
  for (int i : v) {
    std::string d = std::to_string(i);
    s += std::string(5 - d.size(), ' ') + d;
  }
  return s;
}
// Builds a "lin" body record: the four end-point coordinates, a fifth real field held at zero,
// then line type, colour and pen.
std::string lin(float x1, float y1, float x2, float y2, int type, int colour, int pen) {
  return "lin  " + dxf_body_real_field(x1) + dxf_body_real_field(y1) + dxf_body_real_field(x2) +
         dxf_body_real_field(y2) + dxf_body_real_field(0) + ints({type, colour, pen});
}
// Builds a "cir" body record: centre, radius, start and end angle, then line type and colour. It
// has no pen column.
std::string cir(float x, float y, float r, float a, float b, int type, int colour) {
  return "cir  " + dxf_body_real_field(x) + dxf_body_real_field(y) + dxf_body_real_field(r) +
         dxf_body_real_field(a) + dxf_body_real_field(b) + ints({type, colour});
}
// Builds a "chr" body record: position, height and width, a zero real field, the integers 1 and
// colour, then two blanks and the text.
std::string chr(float x, float y, float h, float w, int colour, const std::string& text) {
  return "chr  " + dxf_body_real_field(x) + dxf_body_real_field(y) + dxf_body_real_field(h) +
         dxf_body_real_field(w) + dxf_body_real_field(0) + ints({1, colour}) + "  " + text;
}
// The record that closes a body: a zero-length line at the origin with type 0, colour 0 and pen 1.
// LastChainIsNeverLost shows how the converter treats it.
const std::string kClosing = lin(0, 0, 0, 0, 0, 0, 1);
// The end record. The converter stops reading at it, and a bare "END" does the same.
const std::string kEnd = "END ***** ";

// Splits output on CR LF. The check after the loop fails the test when bytes follow the last CR
// LF, since b then stops short of the end.
Lines split(const std::string& bytes) {
  Lines out;
  std::size_t b = 0;
  for (std::size_t e; (e = bytes.find("\r\n", b)) != std::string::npos; b = e + 2)
    out.push_back(bytes.substr(b, e - b));
  EXPECT_EQ(b, bytes.size()) << "every line ends with CR LF";
  return out;
}

// Converts body lines from a fresh handle counter; returns the entity lines.
Lines convert(const Lines& body, bool stop_at_end = true) {
  // 255 makes the first entity get handle 100, which is hexadecimal 0x100, as every expected
  // layout below assumes.
  DxfHandleCounter = 255;
  DxfText out;
  DxfBodyConverter c(out);
  // feed returns false at the end record. With stop_at_end the rest is dropped; otherwise later
  // records are still offered.
  for (const std::string& l : body)
    if (!c.feed(l) && stop_at_end) break;
  // finish writes the chain still being joined; without it the last polyline would be missing.
  c.finish();
  return split(out.bytes);
}

struct Entity {
  std::string kind, handle;
  Lines lines;
  std::string value(const std::string& code, int nth = 0) const {
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
      if (lines[i] == code && nth-- == 0) return lines[i + 1];
    return "<none>";
  }
  // Vertices of a polyline as "x,y" texts.
  std::vector<std::string> points() const {
    std::vector<std::string> p;
    // A vertex is a " 10" pair followed at once by a " 20" pair. An arc centre or text point
    // matches too, so summary reads points only from polylines.
    for (std::size_t i = 0; i + 3 < lines.size(); i += 2)
      if (lines[i] == " 10" && lines[i + 2] == " 20") p.push_back(lines[i + 1] + "," + lines[i + 3]);
    return p;
  }
};
std::vector<Entity> entities(const Lines& lines) {
  std::vector<Entity> out;
  // Each "  0" code opens a new entity named by its value, and the pairs up to the next "  0"
  // belong to it; a "  5" pair gives its handle. The first pair must be a "  0" pair, since back()
  // is used.
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    if (lines[i] == "  0") out.push_back({lines[i + 1], "", {}});
    out.back().lines.push_back(lines[i]);
    out.back().lines.push_back(lines[i + 1]);
    if (lines[i] == "  5") out.back().handle = lines[i + 1];
  }
  return out;
}
// One "KIND#handle" text per entity, with polyline vertices appended and each entry ended by "; ".
// For example: "ARC#100; LWPOLYLINE#101 10,20 30,20; ".
std::string summary(const std::vector<Entity>& es) {
  std::string s;
  for (const Entity& e : es) {
    s += e.kind + "#" + e.handle;
    if (e.kind == "LWPOLYLINE")
      for (const std::string& p : e.points()) s += " " + p;
    s += "; ";
  }
  return s;
}

// The second line starts where the first ends and has the same type, colour and pen, so the two
// join into one polyline of three vertices. The " 43" pair holds the pen width and the " 39" pair
// the thickness.
TEST(DxfEntities, TwoTouchingLinesGiveOnePolyline) {
  Lines out = convert({lin(10, 20, 30, 20, 0, 7, 1), lin(30, 20, 30, 40, 0, 7, 1), kClosing, kEnd});
  Lines expected = {"  0", "LWPOLYLINE", "  5", "100", "100", "AcDbEntity", "  8", "LAY01",
                    "  6", "CONTINUOUS", " 62", "     7", "100", "AcDbPolyline", " 90",
                    "        3", " 70", "     0", " 43", "0.2", " 39", "5.0",
                    " 10", "10", " 20", "20", " 10", "30", " 20", "20", " 10", "30", " 20", "40"};
  EXPECT_EQ(out, expected);
}

TEST(DxfEntities, ArcAndTextLayouts) {
  // A 0 to 360 arc is written with end angle 359.99. Text colour 2 maps to DXF colour 3 on LAY08,
  // equal height and width give factor 1, and the text keeps its outer blanks.
  Lines out = convert({cir(105, 148.5f, 2.5f, 0, 360, 0, 7), chr(35, 200, 2.5f, 2.5f, 2, " 斜面 "), kEnd});
  Lines expected = {"  0", "ARC", "  5", "100", "100", "AcDbEntity", "  8", "LAY01", "  6",
                    "CONTINUOUS", " 62", "     7", "100", "AcDbCircle", " 10", "105", " 20",
                    "148.5", " 30", "0.0", " 40", "2.5", "100", "AcDbArc", " 50", "0", " 51",
                    "359.99",
                    "  0", "TEXT", "  5", "101", "100", "AcDbEntity", "  8", "LAY08", " 62",
                    "     3", "100", "AcDbText", " 10", "35", " 20", "200", " 30", "0.0", " 40",
                    "2.5", "  1", " 斜面 ", " 41", "1", "100", "AcDbText"};
  EXPECT_EQ(out, expected);
}

TEST(DxfEntities, ColourLayerLineTypeAndWidthTables) {
  struct Case {
    int colour;
    const char* layer;
    const char* dxf_colour;
  } colours[] = {{1, "LAY00", "     5"}, {2, "LAY00", "     3"}, {3, "LAY00", "     4"},
                 {4, "LAY01", "     1"}, {5, "LAY01", "     6"}, {6, "LAY01", "     2"},
                 {7, "LAY01", "     7"}, {0, "LAY01", "     7"}, {9, "LAY00", "     0"},
                 {-1, "LAY00", "     0"}};
  // Each colour is checked on an arc and on a text. Arcs go to LAY00 or LAY01 by colour, texts
  // always go to LAY08, and both get the same mapped DXF colour. Colours 9 and -1 map to 0 on
  // LAY00.
  for (const Case& c : colours) {
    auto es = entities(convert({cir(0, 0, 1, 0, 90, 0, c.colour), chr(0, 0, 1, 1, c.colour, "A"), kEnd}));
    ASSERT_EQ(es.size(), 2u);
    EXPECT_EQ(es[0].value("  8"), c.layer) << c.colour;
    EXPECT_EQ(es[0].value(" 62"), c.dxf_colour) << c.colour;
    EXPECT_EQ(es[1].value("  8"), "LAY08") << c.colour;
    EXPECT_EQ(es[1].value(" 62"), c.dxf_colour) << c.colour;
  }
  const char* types[] = {"CONTINUOUS", "DOT", "DASHED1", "CENTER1", "PHANTOM1", "DASHED2", "DASHED3"};
  // Types 0 to 6 take their name from the table. Here -1, 7 and 8 fall back to CONTINUOUS, for
  // polylines and arcs alike.
  for (int t = -1; t <= 8; ++t) {
    const char* name = t >= 0 && t <= 6 ? types[t] : "CONTINUOUS";
    auto es = entities(convert({lin(0, 0, 1, 1, t, 7, 1), cir(0, 0, 1, 0, 90, t, 7), kClosing, kEnd}));
    ASSERT_EQ(es.size(), 2u);
    EXPECT_EQ(es[0].value("  6"), name) << t;
    EXPECT_EQ(es[1].value("  6"), name) << t;
  }
  struct Width {
    int pen;
    const char* text;
  } widths[] = {{0, "0.0"}, {1, "0.2"}, {2, "0.6"}, {3, "0.9"}, {4, "1.2"},
                {5, "1.5"}, {10, "3"},  {-1, "0.0"}};
  // The second record differs in colour and pen, so it ends the first chain; the first entity is
  // therefore that chain's polyline. Pens 2 to 5 and 10 give 0.3 times the pen (10 gives "3"), pen
  // 1 gives 0.2, and 0 or -1 give 0.0.
  for (const Width& w : widths) {
    auto es = entities(convert({lin(0, 0, 1, 1, 0, 7, w.pen), lin(5, 5, 5, 5, 0, 0, 99), kEnd}));
    ASSERT_FALSE(es.empty());
    EXPECT_EQ(es[0].value(" 43"), w.text) << w.pen;
    EXPECT_EQ(es[0].value(" 39"), "5.0");
  }
}

TEST(DxfEntities, ArcAnglesAndTextWidthFactors) {
  auto es = entities(convert({cir(0, 0, 1, 0, 360, 0, 7), cir(0, 0, 1, 180, 360, 0, 7),
                              cir(0, 0, 1, 360, 0, 0, 7), cir(0, 0, 1, 90, 450, 0, 7), kEnd}));
  ASSERT_EQ(es.size(), 4u);
  // Only the full 0 to 360 circle has its end pulled to 359.99. The 180 to 360, reversed 360 to 0
  // and 90 to 450 arcs pass unchanged.
  EXPECT_EQ(es[0].value(" 50") + "-" + es[0].value(" 51"), "0-359.99");
  EXPECT_EQ(es[1].value(" 50") + "-" + es[1].value(" 51"), "180-360");
  EXPECT_EQ(es[2].value(" 50") + "-" + es[2].value(" 51"), "360-0");
  EXPECT_EQ(es[3].value(" 50") + "-" + es[3].value(" 51"), "90-450");

  es = entities(convert({chr(1, 2, 5, 3, 7, "a"), chr(1, 2, 3, 2.5f, 7, "b"),
                         chr(1, 2, 1.5f, 1.2f, 7, "c"), chr(1, 2, 0, 2, 7, "d"),
                         chr(1, 2, 5, -3, 7, "e"), chr(1, 2, 5, 3, 7, ""), kEnd}));
  ASSERT_EQ(es.size(), 6u);
  // The " 41" factor is width over height, printed without a leading zero: 3 / 5 = .6 and 2.5 / 3
  // = .833333333333333. 1.2f / 1.5f shows the float error at fifteen digits.
  EXPECT_EQ(es[0].value(" 41"), ".6");
  EXPECT_EQ(es[1].value(" 41"), ".833333333333333");
  EXPECT_EQ(es[2].value(" 41"), ".800000031789144");
  // A zero height has no factor: 1 instead of a division by zero.
  EXPECT_EQ(es[3].value(" 41"), "1");
  // Vertical text (negative width): turned by 90 degrees with a positive factor.
  EXPECT_EQ(es[4].value(" 50"), "90");
  EXPECT_EQ(es[4].value(" 41"), ".6");
  // 28 lines: the 26 of a plain text plus the " 50" pair for the rotation, which the horizontal
  // es[0] lacks.
  EXPECT_EQ(es[4].lines.size(), 28u);
  EXPECT_EQ(es[0].value(" 50"), "<none>");
  // An empty text still writes its "  1" pair and keeps the 26-line layout.
  EXPECT_EQ(es[5].value("  1"), "");
  EXPECT_EQ(es[5].lines.size(), 26u);
}

TEST(DxfConversion, JoiningRules) {
  // A line joins the chain only when it starts where the chain ends and matches its type, colour
  // and pen. Arcs and texts are written at once, so they come before a chain they appear inside.
  // Ends are compared at six significant digits, as the 1.23457 cases show, and a chain is never
  // closed, even when it returns to its start.
  struct Case {
    const char* name;
    Lines body;
    const char* entities;
  } cases[] = {
      {"reversed order", {lin(30, 20, 30, 40, 0, 7, 1), lin(10, 20, 30, 20, 0, 7, 1), kClosing, kEnd},
       "LWPOLYLINE#100 30,20 30,40; LWPOLYLINE#101 10,20 30,20; "},
      {"drawn backwards", {lin(10, 20, 30, 20, 0, 7, 1), lin(30, 40, 30, 20, 0, 7, 1), kClosing, kEnd},
       "LWPOLYLINE#100 10,20 30,20; LWPOLYLINE#101 30,40 30,20; "},
      {"other pen", {lin(10, 20, 30, 20, 0, 7, 1), lin(30, 20, 30, 40, 0, 7, 2), kClosing, kEnd},
       "LWPOLYLINE#100 10,20 30,20; LWPOLYLINE#101 30,20 30,40; "},
      {"other line type", {lin(10, 20, 30, 20, 0, 7, 1), lin(30, 20, 30, 40, 1, 7, 1), kClosing, kEnd},
       "LWPOLYLINE#100 10,20 30,20; LWPOLYLINE#101 30,20 30,40; "},
      {"other colour", {lin(10, 20, 30, 20, 0, 7, 1), lin(30, 20, 30, 40, 0, 6, 1), kClosing, kEnd},
       "LWPOLYLINE#100 10,20 30,20; LWPOLYLINE#101 30,20 30,40; "},
      {"arc inside a chain",
       {lin(10, 20, 30, 20, 0, 7, 1), cir(5, 5, 1, 0, 360, 0, 7), lin(30, 20, 30, 40, 0, 7, 1), kClosing, kEnd},
       "ARC#100; LWPOLYLINE#101 10,20 30,20 30,40; "},
      {"closed outline stays open",
       {lin(0, 0, 10, 0, 0, 7, 1), lin(10, 0, 10, 10, 0, 7, 1), lin(10, 10, 0, 0, 0, 7, 1), kClosing, kEnd},
       "LWPOLYLINE#100 0,0 10,0 10,10 0,0; "},
      {"zero-length piece", {lin(1, 1, 2, 2, 0, 7, 1), lin(2, 2, 2, 2, 0, 7, 1), kClosing, kEnd},
       "LWPOLYLINE#100 1,1 2,2 2,2; "},
      {"text and arc inside chains",
       {lin(0, 0, 10, 0, 0, 7, 1), chr(1, 1, 2, 2, 7, "T"), lin(10, 0, 10, 10, 0, 7, 1),
        cir(5, 5, 1, 0, 360, 0, 7), lin(50, 50, 60, 60, 0, 7, 1), kClosing, kEnd},
       "TEXT#100; ARC#101; LWPOLYLINE#102 0,0 10,0 10,10; LWPOLYLINE#103 50,50 60,60; "},
      {"only arcs and texts", {cir(1, 1, 1, 0, 90, 0, 7), chr(1, 1, 2, 2, 7, "T"), kClosing, kEnd},
       "ARC#100; TEXT#101; "},
      {"nothing drawn", {kClosing, kEnd}, ""},
      {"seventh digit differs",
       {lin(0, 0, 1.234567f, 1, 0, 7, 1), lin(1.234568f, 1, 2, 2, 0, 7, 1), kClosing, kEnd},
       "LWPOLYLINE#100 0,0 1.23457,1; LWPOLYLINE#101 1.23457,1 2,2; "},
      {"only the eighth digit differs",
       {lin(0, 0, 1.2345671f, 1, 0, 7, 1), lin(1.2345674f, 1, 2, 2, 0, 7, 1), kClosing, kEnd},
       "LWPOLYLINE#100 0,0 1.23457,1 2,2; "},
      {"unknown tags and empty lines",
       {"", "xyz", lin(1, 1, 2, 2, 0, 7, 1), "li", kClosing, kEnd},
       "LWPOLYLINE#100 1,1 2,2; "},
      {"nothing after the end record",
       {lin(1, 1, 2, 2, 0, 7, 1), kClosing, "END", cir(1, 1, 1, 0, 90, 0, 7)},
       "LWPOLYLINE#100 1,1 2,2; "},
  };
  // Each case converts from a fresh counter, so handles start at 100 every time.
  for (const Case& c : cases) {
    EXPECT_EQ(summary(entities(convert(c.body))), c.entities) << c.name;
  }
}

TEST(DxfConversion, LastChainIsNeverLost) {
  // The last chain ends at (0, 0) with line type 0, colour 0 and the closing pen: the
  // closing record continues it, and the chain is still written, without that point.
  EXPECT_EQ(summary(entities(convert({lin(5, 5, 0, 0, 0, 0, 1), kClosing, kEnd}))),
            "LWPOLYLINE#100 5,5 0,0; ");
  // The arc is written at once while the chain goes on; the chain is written only at the close and
  // takes the later handle 101.
  EXPECT_EQ(summary(entities(convert({lin(9, 9, 5, 5, 0, 0, 1), lin(5, 5, 0, 0, 0, 0, 1),
                                      cir(1, 1, 1, 0, 90, 0, 7), kClosing, kEnd}))),
            "ARC#100; LWPOLYLINE#101 9,9 5,5 0,0; ");
  // A drawn zero-length piece at the origin survives too.
  EXPECT_EQ(summary(entities(convert({lin(0, 0, 0, 0, 0, 0, 1), kClosing, kEnd}))),
            "LWPOLYLINE#100 0,0 0,0; ");
  // A body file cut before its closing and end records keeps its last chain.
  EXPECT_EQ(summary(entities(convert({lin(1, 1, 2, 2, 0, 7, 1)}))), "LWPOLYLINE#100 1,1 2,2; ");
  // Without the end record the closing record still only ends the chain.
  EXPECT_EQ(summary(entities(convert({lin(1, 1, 2, 2, 0, 7, 1), kClosing}))),
            "LWPOLYLINE#100 1,1 2,2; ");
}

TEST(DxfConversion, LongChainGoesOnInANewPolylineFromItsLastPoint) {
  Lines body;
  // 10001 lines give 10002 points, and a polyline holds at most 10000. The next polyline starts
  // again from 9999,0, the last point written, and takes the rest: 10000,0 and 10001,0.
  for (int i = 0; i < 10001; ++i) body.push_back(lin(i, 0, i + 1, 0, 0, 7, 1));
  body.push_back(kClosing);
  body.push_back(kEnd);
  auto es = entities(convert(body));
  ASSERT_EQ(es.size(), 2u);
  auto first = es[0].points(), second = es[1].points();
  EXPECT_EQ(es[0].value(" 90"), "        10000");
  ASSERT_EQ(first.size(), 10000u);
  EXPECT_EQ(first.back(), "9999,0");
  EXPECT_EQ(second, (std::vector<std::string>{"9999,0", "10000,0", "10001,0"}));
}

TEST(DxfConversion, HandlesGoOnPast7FFF) {
  // 32600 arcs take handles 0x100 to 0x100 + 32599 = 0x8057, running past 0x7FFF. es[15] is 0x100
  // + 15 = 0x10F.
  Lines body(32600, cir(1, 1, 1, 0, 90, 0, 7));
  body.push_back(kEnd);
  auto es = entities(convert(body));
  ASSERT_EQ(es.size(), 32600u);
  EXPECT_EQ(es[15].handle, "10F");
  EXPECT_EQ(es[0x7FFF - 0x100].handle, "7FFF");
  EXPECT_EQ(es[0x8000 - 0x100].handle, "8000");
  EXPECT_EQ(es.back().handle, "8057");
  EXPECT_EQ(DxfHandleCounter, 0x8057);
  DxfText header;
  // The handle seed, at index 495 of the header, is the counter plus one: 0x8058.
  dxf_header_lines(header, DxfHandleCounter + 1);
  EXPECT_EQ(split(header.bytes)[495], "8058");
}

TEST(DxfConversion, FieldsWithoutNumbersReadAsZero) {
  // The x1 field is blank and the y1 field holds letters; both read as 0, so the polyline runs
  // from 0,0 to 3,4.
  std::string broken = "lin  " + std::string(15, ' ') + "  abc          " + dxf_body_real_field(3) +
                       dxf_body_real_field(4) + dxf_body_real_field(0) + ints({0, 7, 1});
  // A bare "cir" with no fields still gives an arc, written at once before the chain.
  EXPECT_EQ(summary(entities(convert({broken, "cir", kClosing, kEnd}))),
            "ARC#100; LWPOLYLINE#101 0,0 3,4; ");
}

}  // namespace
}  // namespace kov
