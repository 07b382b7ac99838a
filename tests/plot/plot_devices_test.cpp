// The "XDF" and "DXF" branches of the plotting kit: what reaches the drawings, and that
// nothing is written to a drawing once its plot is closed.
#include <functional>

#include "plot_fixture.h"

namespace kov::test {
namespace {

class XdfDevice : public PlotTest {
 protected:
  void SetUp() override {
    PP_CHANGEXY(0);
    CadFileName = "S1_cad_1";
    CadTitle = "ABC";
  }
  // The element lines after the 54 header lines of the finished drawing.
  std::vector<std::string> elements() {
    auto lines = file_lines("S1_cad_1.xdf");
    return {lines.begin() + 54, lines.end()};
  }
};

TEST_F(XdfDevice, PaperValuesAreFixed) {
  P_OPEN("XDF");
  EXPECT_EQ(PaperWidth, 190);
  EXPECT_EQ(CadOriginX, 30);
  EXPECT_EQ(CadOriginY, 15);
  EXPECT_FLOAT_EQ(CadRatio, 1.2413793f);
  EXPECT_EQ(PaperHatchScale, 1);
  EXPECT_FLOAT_EQ(PaperTextScale, 1.9368421f);
  P_INIT("A3");
  EXPECT_EQ(PaperWidth, 190);
  EXPECT_FLOAT_EQ(CadRatio, 1.2413793f);
  EXPECT_EQ(PaperHatchScale, 1);
  P_CLOSE();
}

TEST_F(XdfDevice, ElementsOfThePrimitives) {
  P_LINE(0, 0, 1, 1, 0, 1);  // drawn before opening: the screen is not cleared
  P_OPEN("XDF");
  EXPECT_EQ(prims().size(), 1u);
  P_PEN(1);
  EXPECT_EQ(CurrentPen, 1);
  P_LINE(0, 0, 100, 50, 0, 0);
  P_BOX2(10, 20, 60, 40, 0, 7);
  P_CIRCLE(30, 15, 10, 0, 360, 0, 0);
  P_PEN(0);
  P_KANJI(30, 15, 5, 2.5f, 1, 3, "土層");
  P_CHR(30, 15, 3, 2, 1, 2, "ＨＷＬ");
  P_FNUM(30, 15, "###", 3, -2, 2, 12);
  P_CLOSE();
  EXPECT_TRUE(prims().empty());
  auto e = elements();
  ASSERT_EQ(e.size(), 20u);
  EXPECT_EQ(e[0], "LINE\t");
  EXPECT_EQ(e[1], "\t-172.241 -128.621 -48.1035 -66.5517 17 0 0");
  // Three sides of the open box, nothing from (60, 20) back to (10, 20).
  EXPECT_EQ(e[2], "LINE\t");
  EXPECT_EQ(e[4], "LINE\t");
  EXPECT_EQ(e[6], "LINE\t");
  EXPECT_EQ(e[7], "\t-97.7586 -78.9655 -97.7586 -103.793 17 0 0");
  // The radius is scaled by CadRatio.
  EXPECT_EQ(e[8], "ARC\t");
  EXPECT_EQ(e[9], "\t-135 -110 12.4138  0  6.28319 17 0 0");
  // Japanese text: height x ratio x 0.62 x 1.22, width x ratio x 0.398, the text as passed.
  EXPECT_EQ(e[10], "STRING\t");
  EXPECT_EQ(e[11], "\t-135 -110 1.85276 7.04234 0 0 7.04234 3");
  EXPECT_EQ(e[12], "\t土層");
  // Stroke text: height x ratio x 0.76, pitch x ratio x 0.6847 x 0.96, the half-width text.
  EXPECT_EQ(e[14], "\t-135 -110 2.44792 4.24552 0 0 4.24552 2");
  EXPECT_EQ(e[15], "\tHWL");
  // A negative pitch writes a vertical text; the formatted number keeps its blank.
  EXPECT_EQ(e[17], "\t-135 -110 2.44792 4.24552 0 1.5708 4.24552 2");
  EXPECT_EQ(e[18], "\t 12");
  EXPECT_EQ(e.back(), "[END]");
}

TEST_F(XdfDevice, NothingIsWrittenAfterClosing) {
  P_OPEN("XDF");
  P_LINE(0, 0, 100, 50, 0, 0);
  P_CLOSE();
  std::string drawing = read_bytes("S1_cad_1.xdf");
  EXPECT_EQ(PlotDevice, "XDF");
  P_LINE(0, 0, 100, 50, 0, 0);
  P_CIRCLE(1, 1, 1, 0, 360, 0, 0);
  P_KANJI(1, 1, 1, 1, 1, 0, "A");
  P_FNUM(1, 1, "#", 1, 1, 0, 1);
  P_CLOSE();
  EXPECT_EQ(read_bytes("S1_cad_1.xdf"), drawing);
  EXPECT_FALSE(path_exists("GRAPH.$$$"));
  // The screen still shows what is drawn.
  P_LINE(0, 0, 100, 50, 0, 0);
  EXPECT_EQ(prims().size(), 1u);
}

TEST_F(XdfDevice, OpeningAgainDropsADrawingLeftUnfinished) {
  // A plot that was never closed was cut short by an error: its drawing is not kept.
  write_bytes("S1_cad_1.xdf", "old drawing\r\n");
  P_OPEN("XDF");
  P_LINE(0, 0, 100, 50, 0, 0);
  P_OPEN("CONS:");
  EXPECT_EQ(read_bytes("S1_cad_1.xdf"), "old drawing\r\n");
  EXPECT_TRUE(temp_files().empty());
  P_CLOSE();
}

// The LWPOLYLINE vertex counts and the TEXT values of a DXF drawing.
struct DxfEntities {
  std::vector<int> polylines;
  std::vector<std::string> texts;
  int arcs = 0;
};

DxfEntities dxf_entities(const std::string& path) {
  auto lines = file_lines(path);
  DxfEntities out;
  std::string entity;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string& code = lines[i];
    const std::string& value = lines[i + 1];
    if (code == "  0") {
      entity = value;
      if (value == "ARC") ++out.arcs;
    } else if (entity == "LWPOLYLINE" && code == " 90") {
      out.polylines.push_back(std::stoi(value));
    } else if (entity == "TEXT" && code == "  1") {
      out.texts.push_back(value);
    }
  }
  return out;
}

class DxfDevice : public PlotTest {
 protected:
  void SetUp() override {
    PP_CHANGEXY(0);
    CadFileName = "S1_cad_1";
  }
  DxfEntities plot(const std::function<void()>& draw) {
    P_OPEN("DXF");
    draw();
    P_CLOSE();
    return dxf_entities("S1_cad_1.dxf");
  }
};

TEST_F(DxfDevice, BodyFileLivesWhileThePlotIsOpen) {
  P_LINE(0, 0, 1, 1, 0, 1);
  P_OPEN("DXF");
  EXPECT_TRUE(path_exists("tempDXF.$$$"));
  EXPECT_EQ(prims().size(), 1u);  // not cleared on opening
  P_CLOSE();
  EXPECT_FALSE(path_exists("tempDXF.$$$"));
  EXPECT_TRUE(path_exists("S1_cad_1.dxf"));
  EXPECT_EQ(PlotDevice, "DXF");
  EXPECT_TRUE(prims().empty());
}

TEST_F(DxfDevice, BoxesAndMarksBecomePolylines) {
  struct Case { std::function<void()> draw; std::vector<int> polylines; } cases[] = {
      {[] { P_BOX(10, 20, 60, 40, 2, 3); }, {5}},
      {[] { P_BOX2(10, 20, 60, 40, 2, 3); }, {4}},
      {[] { P_MARK(50, 50, 1, 1, 2); }, {5}},
      {[] { P_MARK(50, 50, 1, 4, 2); }, {11}},
      {[] { P_MARK(50, 50, 1, 3, 2); }, {2, 2}},
  };
  for (auto& c : cases) EXPECT_EQ(plot(c.draw).polylines, c.polylines);
}

TEST_F(DxfDevice, CirclesAndTexts) {
  auto e = plot([] {
    P_CIRCLE(50, 50, 10, 0, 360, 0, 1);
    P_MARK(50, 50, 1, 16, 1);
    P_KANJI(10, 10, 5, 2.5f, 1, 7, "土層");
    P_CHR(10, 10, 3, 2, 1, 7, "ＨＷＬ");  // the text as passed, not the half-width one
    P_FNUM(10, 20, "#####", 3, 2, 0, 123.4f);
  });
  EXPECT_EQ(e.arcs, 3);
  EXPECT_EQ(e.texts, (std::vector<std::string>{"土層", "ＨＷＬ", "  123"}));
}

TEST_F(DxfDevice, NothingIsWrittenAfterClosing) {
  P_OPEN("DXF");
  P_LINE(0, 0, 100, 50, 0, 0);
  P_CLOSE();
  std::string drawing = read_bytes("S1_cad_1.dxf");
  P_LINE(0, 0, 100, 50, 0, 0);
  P_CIRCLE(1, 1, 1, 0, 360, 0, 0);
  P_CHR(1, 1, 1, 1, 1, 0, "A");
  P_CLOSE();
  EXPECT_EQ(read_bytes("S1_cad_1.dxf"), drawing);
  EXPECT_FALSE(path_exists("tempDXF.$$$"));
  EXPECT_FALSE(path_exists("GRAPH.$$$"));
}

// A disk that fills while a drawing is made: the failure reaches the graph's caller, the
// old drawing stays whole and nothing of the new one is left.
TEST_F(PlotTest, AFullDiskKeepsTheOldDrawing) {
  PP_CHANGEXY(0);
  CadFileName = "S1_cad_1";
  for (const std::string device : {"XDF", "DXF"}) {
    SCOPED_TRACE(device);
    const std::string file = device == "XDF" ? "S1_cad_1.xdf" : "S1_cad_1.dxf";
    fill_disk_part_way(
        [&] {
          write_bytes(file, "old drawing\r\n");
          const int e = error_number([&] {
            P_OPEN(device);
            P_PEN(1);
            for (int i = 0; i < 20; ++i) P_LINE(0, 5.0f * i, 100, 50, i % 3, 7);
            P_CIRCLE(30, 15, 10, 0, 360, 0, 0);
            P_KANJI(30, 15, 5, 2.5f, 1, 3, "土層");
            P_CLOSE();
          });
          if (e != 0) {
            EXPECT_EQ(e, file_error::DiskFull);
            error_number([] { P_OPEN("CONS:"); });  // the next plot
          }
          return e == 0;
        },
        [&] {
          EXPECT_EQ(read_bytes(file), "old drawing\r\n");
          EXPECT_TRUE(temp_files().empty());
          EXPECT_FALSE(path_exists("tempDXF.$$$"));
        });
  }
}

}  // namespace
}  // namespace kov::test
