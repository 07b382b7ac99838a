// The groundwater section file: its record layout, the round trip and unreadable files.
#include "groundwater/seepage_section.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "section_fixtures.h"
#include "support/test_support.h"

namespace kov::test {
namespace {

// write_section puts the file in the given folder under the section's name, record by record.
TEST(SeepageSectionFile, WrittenRecordByRecordInTheFileLayout) {
  TempDir dir;
  make_folder("DATA");
  write_section("DATA\\", unconfined_section());
  const std::string want = golden("groundwater/GWA.WT2");
  const std::string got = read_bytes(dir.path() / "DATA" / "GWA.WT2");
  EXPECT_EQ(got, want) << first_difference(want, got);
}

TEST(SeepageSectionFile, TitleAndSpareTextComeBackAsTheyWereRead) {
  TempDir dir;
  const std::string file = crlf({"\"OLD\",\"斜面Ａ/2024\"", "2,2,2,2", "\"GWC\"", "\"2\"", "\"1.5\"", "\"0\"", "\"0.5\"",
                                 "\"予備\"", "\"0\"", "\"1\"", "\"2\"", "\"3\"", "\"4\"", "\"5\"", "\"6\"", "\"7\"",
                                 "\"10\"", "\"1\"", "\"2\"", "\"3\"", "\"4\"", "\"5\"", "\"6\"", "\"7\""});
  write_bytes(dir.path() / "GWC.WT2", file);
  // Starting from a five-point section shows that reading clears the rows beyond the file's two
  // points.
  SeepageSection s = unconfined_section();  // rows 3..5 hold cells of another section
  ASSERT_EQ(read_section("GWC.WT2", s), "");
  EXPECT_EQ(s.title, "斜面Ａ/2024");
  EXPECT_EQ(s.header[1], "GWC");
  EXPECT_EQ(s.header[6], "予備");
  EXPECT_EQ(s.point_count(), 2);
  EXPECT_EQ(s.aquifer + s.head + s.permeability + s.collection, 8);
  EXPECT_EQ(s.points(2, 8), "7");
  EXPECT_EQ(s.points(3, 1), "");  // nothing left over from the section before
  write_section("", s);
  // The name written is header text 1; everything else as read.
  std::string want = file;
  // The five bytes replaced are "OLD" with its quotes, because only the leading name changes.
  want.replace(0, 5, "\"GWC\"");
  EXPECT_EQ(read_bytes(dir.path() / "GWC.WT2"), want);
}

// The header text stays as typed, 3.4, while the count used is 3. So 3 × 8 = 24 cells are read in
// row order, and the last one lands in row 3, column 8.
TEST(SeepageSectionFile, APointCountThatIsNoWholeNumberCountsAsTheNearestInteger) {
  TempDir dir;
  std::vector<std::string> lines = {"\"GWD\",\"\"", "1,1,1,1", "\"GWD\"", "\"3.4\"", "\"1\"", "\"0\"", "\"1\"", "\"\""};
  for (int i = 1; i <= 3 * 8; ++i) lines.push_back("\"" + std::to_string(i) + "\"");
  write_bytes(dir.path() / "GWD.WT2", crlf(lines));
  SeepageSection s;
  ASSERT_EQ(read_section("GWD.WT2", s), "");
  EXPECT_EQ(s.header[2], "3.4");
  EXPECT_EQ(s.point_count(), 3);
  EXPECT_EQ(s.points(1, 1), "1");
  EXPECT_EQ(s.points(3, 8), "24");
}

// A file cut short after one cell, and options that are not numbers, give read errors. Point
// counts of 1001 and -3 are refused, with the count shown in the message.
TEST(SeepageSectionFile, AnUnreadableFileIsToldAndLeavesTheSectionAsItWas) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"cut short", crlf({"\"A\",\"\"", "1,1,1,1", "\"A\"", "\"3\"", "\"1\"", "\"1\"", "\"1\"", "\"\"", "\"0\""}),
       "地下水ファイルが読めません（エラー 54）"},
      {"options not numbers", crlf({"\"A\",\"\"", "\"x\",1,1,1"}), "地下水ファイルが読めません（エラー 58）"},
      {"too many points", crlf({"\"A\",\"\"", "1,1,1,1", "\"A\"", "\"1001\"", "\"1\"", "\"1\"", "\"1\"", "\"\""}),
       "点の数が正しくありません（1001）。ファイルを確かめてください"},
      {"a negative count", crlf({"\"A\",\"\"", "1,1,1,1", "\"A\"", "\"-3\"", "\"1\"", "\"1\"", "\"1\"", "\"\""}),
       "点の数が正しくありません（-3）。ファイルを確かめてください"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    write_bytes(dir.path() / "A.WT2", c.bytes);
    SeepageSection s = unconfined_section();
    // Each failure returns its message, leaves the preloaded five-point section as it was and
    // closes file 1.
    EXPECT_EQ(read_section("A.WT2", s), c.message) << c.what;
    EXPECT_EQ(s.header[1], "GWA") << c.what;
    EXPECT_EQ(s.points(5, 1), "140") << c.what;
    EXPECT_FALSE(file_is_open(1)) << c.what;
  }
}

}  // namespace
}  // namespace kov::test
