// The text viewer.
#include "screen/text_viewer.h"

#include "screen/key_names.h"
#include "screen_test.h"
#include "support/test_support.h"

namespace kov::test {
namespace {

// Three blanks and 90 slashes make 93 bytes: the rule drawn above and below the lines shown.
const std::string kRule = "   " + std::string(90, '/');

class TextViewer : public ScreenTest {
 protected:
  // Lines "line 1" .. "line m", each 78 bytes.
  static std::vector<std::string> numbered(int m) {
    std::vector<std::string> lines(1);
    for (int i = 1; i <= m; ++i) {
      std::string l = "line " + std::to_string(i);
      // Each line is padded to 78 bytes, the width the viewer shows.
      l.resize(78, ' ');
      lines.push_back(l);
    }
    return lines;
  }
  // Runs the viewer; returns the number of the first line shown at each wait (0: none).
  std::vector<int> view(int p, int m, std::vector<std::string> keys) {
    // The old window is destroyed first, so it puts its predecessor back before the new one
    // installs itself.
    rw.reset();
    // The ESC is added so that every run ends.
    keys.push_back("ESC");
    rw = std::make_unique<RecordingWindow>(std::move(keys));
    KEY_DEF(0, {});
    std::string key;
    INP_VIEW0("title", p, m, 7, numbered(m), key);
    EXPECT_EQ(key, "ESC");
    std::vector<int> firsts;
    for (const auto& s : rw->waits()) {
      // The first line shown is on row 2 at column 5; "line N" gives N, and any other text gives
      // 0.
      std::string t = s.text(5, 2, 12);
      firsts.push_back(t.rfind("line ", 0) == 0 ? std::stoi(t.substr(5)) : 0);
    }
    return firsts;
  }
  std::unique_ptr<RecordingWindow> rw;
};

TEST_F(TextViewer, PagesThroughAHundredLines) {
  // s = 23: the offset runs from 0 to 77.
  EXPECT_EQ(view(23, 100, {"DOWN", "DOWN", "UP", "SUP", "SUP", "SUP", "SUP", "SDOWN", "HCLR", "HCLR", "HCLR",
                           "UP", "DOWN"}),
            std::vector<int>({1, 2, 3, 2, 25, 48, 71, 78, 55, 1, 78, 1, 1, 2}));
  // Row 0 holds the title in colour 6 and row 1 the rule. Rows 2..24 hold the 23 lines, row 25 is
  // blank, and row 26 (p + 3) holds the lower rule.
  const Snapshot& s = rw->waits()[0];
  EXPECT_EQ(s.text(0, 0, 5), "title");
  EXPECT_EQ(s.color(0, 0), 6);
  EXPECT_EQ(s.text(0, 1, 93), kRule);
  EXPECT_EQ(s.text(0, 26, 93), kRule);
  EXPECT_EQ(s.text(0, 24, 12), "     line 23");
  EXPECT_EQ(s.color(5, 24), 7);
  EXPECT_EQ(s.text(0, 25, 20), std::string(20, ' '));
  EXPECT_FALSE(s.cursor_visible);
  EXPECT_EQ(row_utf8(rw->window(), 1), "");  // ESC clears the window
}

TEST_F(TextViewer, OffsetsAtTheEdgesOfThePageKeys) {
  // SUP at o = 70 gives 77; SDOWN at o = 10 gives 0; HCLR at o = 5 gives 0.
  std::vector<std::string> to70(70, "DOWN"), to10(10, "DOWN"), to5(5, "DOWN");
  // The last entry is the view when ESC came.
  auto last = [](std::vector<int> v) { return v.back(); };  // shown when ESC came
  to70.push_back("SUP");
  EXPECT_EQ(last(view(23, 100, to70)), 78);
  to10.push_back("SDOWN");
  EXPECT_EQ(last(view(23, 100, to10)), 1);
  to5.push_back("HCLR");
  EXPECT_EQ(last(view(23, 100, to5)), 1);
}

TEST_F(TextViewer, ShortDocumentsAndLongPages) {
  // With 10 lines, fewer than p, no key moves the view.
  EXPECT_EQ(view(23, 10, {"DOWN", "SUP", "HCLR"}), std::vector<int>({1, 1, 1, 1}));
  EXPECT_EQ(rw->waits()[0].text(0, 13, 93), kRule);  // the lower rule on row s + 3
  EXPECT_EQ(view(23, 0, {"DOWN", "HCLR"}), std::vector<int>({0, 0, 0}));
  EXPECT_EQ(rw->waits()[0].text(0, 3, 93), kRule);
  // p = 40: 33 rows, the page keys move by 40.
  EXPECT_EQ(view(40, 100, {"SUP", "SUP", "SDOWN"}), std::vector<int>({1, 41, 68, 28}));
  EXPECT_EQ(rw->waits()[0].text(0, 36, 93), kRule);
  EXPECT_EQ(rw->waits()[0].text(5, 34, 7), "line 33");
}

TEST_F(TextViewer, OnlyEscEndsTheView) {
  // The five keys, none of them ESC, add one wait each to the first one; a single hard copy is
  // made among them.
  EXPECT_EQ(view(23, 30, {"HELP", "RET", "F1", "F11", "x"}).size(), 6u);
  EXPECT_EQ(rw->backend().hard_copies.size(), 1u);
}

TEST_F(TextViewer, DocumentLinesArePaddedOrCutTo78Bytes) {
  TempDir dir;
  std::string long_line;
  for (int i = 0; i < 100; ++i) long_line += static_cast<char>('0' + i % 10);
  // The line is 100 bytes; its last 78 bytes begin at byte 22, the second byte of 表.
  std::string dbcs_cut = std::string(21, 'a') + "表示テスト" + std::string(69, 'b');  // cut inside 表
  // The "* end *" line stops the reading, so "never read" is never read.
  write_bytes("Manual.DOC", crlf({"short line", long_line, std::string(78, 'x'), dbcs_cut, "* end *", "never read"}));
  RecordingWindow rw({"ESC"});
  VIEW00("", "Manual.DOC");
  const Snapshot& s = rw.waits()[0];
  EXPECT_SHOWS(s, 0, 0, "  ☆ ファイルビュウ 【 Manual.DOC 】        << ESC / END >> ");
  EXPECT_EQ(s.text(0, 2, 83), "     short line" + std::string(68, ' '));
  // A line longer than 78 bytes keeps its last 78 bytes.
  EXPECT_EQ(s.text(5, 3, 78), long_line.substr(22));
  EXPECT_EQ(s.text(5, 4, 78), std::string(78, 'x'));
  // The half character left at the cut shows as a blank.
  EXPECT_EQ(s.text(5, 5, 78), utf(" 示テスト") + std::string(69, 'b'));
  // Four lines are shown, so row 6 is blank and the lower rule falls on row 7 (4 + 3).
  EXPECT_EQ(s.text(0, 6, 93), std::string(93, ' '));  // four lines: the stop line ended the reading
  EXPECT_EQ(s.text(0, 7, 93), kRule);
}

TEST_F(TextViewer, DocumentInAFolderAndCaseBlindName) {
  TempDir dir;
  std::filesystem::create_directory("DOCS");
  write_bytes("DOCS/report.prn", crlf({"one", "two", "three"}));
  RecordingWindow rw({"ESC"});
  // The name is given with a folder prefix and in upper case, yet it finds DOCS/report.prn.
  VIEW00("DOCS\\", "REPORT.PRN");
  EXPECT_EQ(rw.waits()[0].text(5, 4, 5), "three");
  EXPECT_EQ(rw.waits()[0].text(0, 6, 93), kRule);
}

TEST_F(TextViewer, MissingDocumentIsToldAndOneKeyReturns) {
  TempDir dir;
  // A missing document takes exactly one key, here F11, and makes no hard copy.
  RecordingWindow rw({"F11"});
  KEY_DEF(0, {});
  VIEW00("", "Patent.DOC");
  EXPECT_SHOWS(rw.window(), 0, 0, "所定のドキュメントファイルがみつかりません <hit anykey!!>");
  EXPECT_TRUE(rw.backend().hard_copies.empty());
  EXPECT_EQ(rw.backend().script_left(), 0u);
  // A folder named like the document cannot be read: told the same way.
  std::filesystem::create_directory("Adress.DOC");
  RecordingWindow rw2({"x"});
  VIEW00("", "Adress.DOC");
  EXPECT_SHOWS(rw2.window(), 0, 0, "所定のドキュメントファイルが読めません <hit anykey!!>");
}

// The documents of the program folder: cp932, CR LF, lines the viewer shows whole.
TEST_F(TextViewer, ShippedDocumentsFitTheViewer) {
  // Each shipped document must end every line with CR LF, hold no bare LF, and keep lines within
  // 78 bytes. No line may equal the stop line, which would cut the view short.
  for (const char* name : {"Manual.DOC", "Patent.DOC", "Adress.DOC"}) {
    SCOPED_TRACE(name);
    std::string bytes = read_bytes(fixture_path(std::string("../data/program/") + name));
    ASSERT_FALSE(bytes.empty());
    EXPECT_TRUE(cp932_to_utf8(bytes).has_value());
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    std::size_t start = 0, lines = 0;
    while (start < bytes.size()) {
      std::size_t end = bytes.find("\r\n", start);
      ASSERT_NE(end, std::string::npos);
      std::string line = bytes.substr(start, end - start);
      EXPECT_EQ(line.find('\n'), std::string::npos);
      EXPECT_LE(line.size(), 78u) << lines + 1;
      EXPECT_NE(line, "* end *");
      start = end + 2;
      ++lines;
    }
    TempDir dir;
    write_bytes(name, bytes);
    RecordingWindow rw({"ESC"});
    VIEW00("", name);
    std::string first = bytes.substr(0, bytes.find("\r\n"));
    // The document's first line shows on row 2 at column 5.
    EXPECT_EQ(rw.waits()[0].text(5, 2, static_cast<int>(first.size())), utf(first));
  }
}

}  // namespace
}  // namespace kov::test
