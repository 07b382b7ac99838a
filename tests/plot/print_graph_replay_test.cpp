// Graph replays of the display list on the recording printer: the black replays, the colour
// replay and the progress texts on the text screen.
#include <functional>

#include "print_test_support.h"

using namespace kov;

namespace {

// A list of one line record from (x1, y1) to (x2, y2).
std::vector<std::string> one_line(const std::string& points) {
  return {test::kReplayList[0], "\"L\"", points, "0,0,0,0", "\"\"", "0,0"};
}

class GraphReplay : public test::PrintTest {
 protected:
  void write_list(const std::vector<std::string>& lines) { write_lines("GRAPH.$$$", lines); }
  // The first record's line as logged.
  std::string first_line() const {
    auto l = logged("line");
    return l.empty() ? std::string() : l.front();
  }
};

}  // namespace

TEST_F(GraphReplay, EachBlackReplayOfTheSameList) {
  write_list(test::kReplayList);
  GRAPHIC_OUT3("", "GRAPH", "");
  expect_golden_log("graphic_out3.log");

  rec.clear_log();
  GRAPHIC_OUT2("", "GRAPH", "");
  expect_golden_log("graphic_out2.log");

  rec.clear_log();
  PrintSetupFlag = "ON";
  PlotLayout = "N";
  GRAPHIC_OUT1("", "GRAPH", "");
  expect_golden_log("graphic_out1.log");
}

TEST_F(GraphReplay, ColourReplayInBothWindows) {
  write_list(test::kReplayList);
  PrintSetupFlag = "ON";
  int flag = 0;
  GRAPHIC_OUTX("", "GRAPH", "", 1, flag);
  expect_golden_log("graphic_outx_portrait.log");
  EXPECT_EQ(flag, 1);

  rec.clear_log();
  PrintSetupFlag.clear();
  flag = 1;  // still shows the dialog, and comes back 0
  GRAPHIC_OUTX("", "GRAPH", "", 2, flag);
  expect_golden_log("graphic_outx_landscape.log");
  EXPECT_EQ(flag, 0);
}

TEST_F(GraphReplay, WindowsOfTheWorkedExamples) {
  struct Case {
    void (*replay)(const std::string&, const std::string&, const std::string&);
    const char* points;
    const char* expected;
  };
  const Case cases[] = {
      {GRAPHIC_OUT3, "0,0,100,50", "line 250 2700 1900 1875 c0"},
      {GRAPHIC_OUT2, "0,0,100,100", "line 375 2175 1825 725 c0"},
      {GRAPHIC_OUT1, "0,0,100,50", "line 101 1747 2789 403 c0"},
  };
  PrintSetupFlag = "ON";
  for (const auto& c : cases) {
    write_list(one_line(c.points));
    rec.clear_log();
    c.replay("", "GRAPH", "");
    EXPECT_EQ(first_line(), c.expected) << c.points;
  }
}

TEST_F(GraphReplay, ProgressTextsOnTheScreen) {
  // 12,345 bytes: a header, one line record and a record of an unknown tag padded out.
  auto lines = one_line("0,0,100,50");
  std::string bytes = test::crlf(lines);
  std::string pad_head = "\"Z\"\r\n0,0,0,0\r\n0,0,0,0\r\n\"";
  std::string pad_tail = "\"\r\n0,0\r\n";
  bytes += pad_head + std::string(12345 - bytes.size() - pad_head.size() - pad_tail.size(), 'x') + pad_tail;
  ASSERT_EQ(bytes.size(), 12345u);
  test::write_bytes("GRAPH.$$$", bytes);
  GRAPHIC_OUT3("", "GRAPH", "");
  EXPECT_EQ(row(0), "PRINTING NOW ・・・");
  EXPECT_EQ(row(1), "デ－タ BYTE =  12.345 kbyte");
  EXPECT_EQ(row(2), "しばらくお待ちください");
  EXPECT_EQ(hw.window().cell(0, 2).fg, 6);
  EXPECT_EQ(hw.window().cell(0, 1).fg, 7);
  EXPECT_EQ(hw.window().text_color(), 6);
  EXPECT_EQ(rec.pages(), 1);
}

TEST_F(GraphReplay, LongWaitNoticeOnlyAboveFiveHundredKilobytes) {
  for (std::size_t size : {500000u, 500001u}) {
    std::string bytes = test::crlf(one_line("0,0,100,50"));
    while (bytes.size() < size) {
      std::string head = "\"Z\"\r\n0,0,0,0\r\n0,0,0,0\r\n\"", tail = "\"\r\n0,0\r\n";
      std::size_t room = std::min<std::size_t>(20000, size - bytes.size() - head.size() - tail.size());
      bytes += head + std::string(room, 'x') + tail;
    }
    ASSERT_EQ(bytes.size(), size);
    test::write_bytes("GRAPH.$$$", bytes);
    GRAPHIC_OUT2("", "GRAPH", "");
    EXPECT_EQ(row(2), size == 500000 ? "しばらくお待ちください" : "データ量が多いので時間がかかります") << size;
  }
}

TEST_F(GraphReplay, HeaderOnlyListPrintsOneEmptyPage) {
  write_list({test::kReplayList[0]});
  GRAPHIC_OUT2("", "GRAPH", "");
  EXPECT_EQ(rec.pages(), 1);
  EXPECT_TRUE(logged("line").empty());
}

TEST_F(GraphReplay, DegenerateExtentsAreWidenedNotDividedByZero) {
  // No width: the height alone sets the scale (255 / 40 in the fixed window).
  write_list(one_line("10,10,10,50"));
  GRAPHIC_OUT3("", "GRAPH", "");
  EXPECT_EQ(first_line(), "line 250 2700 250 150 c0");
  // Nothing counted (a circle and a text only): drawn 1:1 from the window's origin.
  write_list({test::kReplayList[0], "\"C\"", "10,20,0,1", "5,0,0,0", "\"\"", "0,0", "\"PC\"", "30,40,0,0", "0,0,1,.5",
              "\"a\"", "0,0"});
  rec.clear_log();
  GRAPHIC_OUT3("", "GRAPH", "");
  auto circles = logged("circle");
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0], "circle 350 2500 r50 c0");
  // A text height that gives 0 points prints at the smallest size.
  EXPECT_EQ(logged("size"), std::vector<std::string>{"size 1"});
  EXPECT_EQ(logged("text"), std::vector<std::string>{"text 560 2295 \"a\""});
}

TEST_F(GraphReplay, TextBaseAndPenWidths) {
  write_list(test::kReplayList);
  GraphTextBase = 0;  // counts as 25: 3.5 mm prints at INT(10.08) points
  GRAPHIC_OUT2("", "GRAPH", "");
  EXPECT_EQ(logged("size").front(), "size 10");
  // Before any "P" record an "LP" returns to the thinnest line in GRAPHIC_OUT3, 0.1 mm else.
  write_list({test::kReplayList[0], "\"LP\"", "0,0,1,1", "0,0,0,0", "\"\"", "0,0", "\"L\"", "0,0,100,50", "0,0,0,0", "\"\"", "0,0"});
  for (auto* replay : {GRAPHIC_OUT3, GRAPHIC_OUT2}) {
    rec.clear_log();
    replay("", "GRAPH", "");
    EXPECT_EQ(logged("width"), (std::vector<std::string>{"width 2", replay == GRAPHIC_OUT3 ? "width 0" : "width 1"}));
  }
}

TEST_F(GraphReplay, SetupDialogAndDocumentName) {
  write_list(one_line("0,0,100,50"));
  rec.setup_dialog_answer = true;
  rec.setup_dialog_choice = {Orientation::Landscape, *PaperSize::named("A3")};
  PrintDocName = "断面図";
  GRAPHIC_OUT1("", "GRAPH", "");
  EXPECT_EQ(rec.log[1], "setup-dialog ok landscape A3");
  EXPECT_EQ(logged("document"), std::vector<std::string>{"document \"断面図\" landscape A3"});
}

TEST_F(GraphReplay, BitmapDeviceLeavesTheSetupToTheFlag) {
  write_list(test::kReplayList);
  PlotDevice = "BITMAP";
  PrintSetupFlag = "ON";
  int flag = 1;
  GRAPHIC_OUTX("", "GRAPH", "", 1, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_TRUE(logged("prepare").empty());
  EXPECT_TRUE(logged("setup-dialog").empty());
  EXPECT_EQ(logged("document"), std::vector<std::string>{"document \"GRAPH\" portrait A4"});
  // The same page as the colour replay draws.
  EXPECT_EQ(logged("fill"), std::vector<std::string>{"fill 909 1755 1253 1420 c5"});

  rec.clear_log();
  BITMAP_OUT("", "GRAPH", "", 1, 0);
  EXPECT_EQ(logged("setup-dialog"), std::vector<std::string>{"setup-dialog cancel"});
}

TEST_F(GraphReplay, RecordCutShortEndsTheList) {
  write_list({test::kReplayList[0], "\"L\"", "0,0,100,50", "0,0,0,0", "\"\"", "0,0", "\"L\"", "1,1,2"});
  GRAPHIC_OUT3("", "GRAPH", "");
  EXPECT_EQ(logged("line").size(), 1u);
  EXPECT_EQ(rec.log.back(), "close");
}

TEST_F(GraphReplay, MissingListIsAnErrorBeforeAnyDocument) {
  EXPECT_EQ(test::error_number([] { GRAPHIC_OUT3("", "GRAPH", ""); }), 63);
  EXPECT_TRUE(logged("document").empty());
}

TEST_F(GraphReplay, AnUnreadableRecordGoesToTheCallerAndNothingIsPrinted) {
  // A record with a text for a number, or a number beyond a single: every replay ends its
  // document without a page, closes the printer and raises the reading error, as for a
  // missing list, so the caller tells it. No key is waited for.
  for (const auto& [bad, error] : {std::pair<const char*, int>{"1,abc,2,3", 58}, {"1,1e39,2,3", 6}}) {
    std::vector<std::string> list = test::kReplayList;
    list.insert(list.begin() + 6, {"\"L\"", bad, "0,0,0,0", "\"\"", "0,0"});
    write_list(list);
    PrintSetupFlag = "ON";
    const std::function<void()> replays[] = {
        [] { GRAPHIC_OUT1("", "GRAPH", ""); },
        [] { GRAPHIC_OUT2("", "GRAPH", ""); },
        [] { GRAPHIC_OUT3("", "GRAPH", ""); },
        [] {
          int flag = 0;
          GRAPHIC_OUTX("", "GRAPH", "", 2, flag);
        },
    };
    for (const auto& replay : replays) {
      rec.clear_log();
      EXPECT_EQ(test::error_number(replay), error) << bad;
      EXPECT_TRUE(logged("page").empty()) << bad;
      EXPECT_TRUE(logged("line").empty()) << bad;
      EXPECT_EQ(rec.log.back(), "close") << bad;
    }
  }
}
