// File utilities: listings by extension, existence, size, text copies and counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "screen/file_utils.h"
#include "support/test_support.h"

using namespace kov;
using kov::test::error_number;
using kov::test::golden;
using kov::test::golden_path;
using kov::test::read_bytes;
using kov::test::TempDir;
using kov::test::write_bytes;
namespace fs = std::filesystem;

namespace {

// The fixture holds a TempDir for the life of each test, and every test names its files by
// relative paths.
class FileUtils : public ::testing::Test {
 protected:
  // Runs after every test, including one whose assertion failed, so files or listings it left open
  // through the platform layer don't reach the next test, where file numbers 1 and 5 are checked
  // for being closed.
  void TearDown() override { abandon_all_files(); }
  TempDir dir;
};

// Wraps F_KFILE's out-parameter, passing an empty second argument; found starts at -5 so a call
// that never set it could not pass for a 0 or 1 result.
int16_t kfile(const std::string& folder, const std::string& base, const std::string& ext) {
  int16_t found = -5;
  F_KFILE(folder, "", base, ext, found);
  return found;
}

}  // namespace

// WORK holds five entries and four of them end in SF case-blind, the folder X.SF among them;
// OTHER.TXT is left out, so count is 4.
TEST_F(FileUtils, SearchListsBaseNamesDatesTimesAndSizes) {
  fs::create_directory("WORK");
  write_bytes("WORK/b.SF", "12345");
  write_bytes("WORK/x.sf", "");
  write_bytes("WORK/A.B.SF", "1");
  write_bytes("WORK/OTHER.TXT", "1");
  fs::create_directory("WORK/X.SF");  // a folder named like a file is listed, size 0
  int16_t count = 0;
  std::vector<std::string> names(3, "keep"), dates(3), times(3);
  std::vector<float> sizes(3);
  // The folder is given in lower case and ends with a backslash, and it still finds WORK.
  F_SEARCH("work\\", "", "SF", count, names, dates, times, sizes);  // arrays grow as needed
  ASSERT_EQ(count, 4);
  // Results fill from index 1, so index 0 keeps what the caller put there.
  EXPECT_EQ(names[0], "keep");
  // Sorted case-blind, X and x tie and fall back to bytes: 'X' (0x58) comes before 'x' (0x78).
  EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.begin() + 5),
            (std::vector<std::string>{"A.B", "b", "X", "x"}));  // case kept; case-blind ties by bytes
  // Index 2 is b with its 5 bytes, and index 4 is the empty x.
  EXPECT_EQ(sizes[2], 5.0f);
  EXPECT_EQ(sizes[4], 0.0f);
  // Dates are 10 characters with '/' at index 4; times are 8 with ':' at index 2.
  EXPECT_EQ(dates[1].size(), 10u);
  EXPECT_EQ(dates[1][4], '/');
  EXPECT_EQ(times[1].size(), 8u);
  EXPECT_EQ(times[1][2], ':');

  F_SEARCH("NOWHERE\\", "", "SF", count, names, dates, times, sizes);  // a missing folder: none
  EXPECT_EQ(count, 0);
  start_listing(1, "*.*");  // listing number 1 must be free
  // While listing 1 is taken, F_SEARCH fails with error 52; end_listing frees it again.
  EXPECT_EQ(error_number([&] { F_SEARCH("", "", "SF", count, names, dates, times, sizes); }), 52);
  end_listing(1);
}

// kfile matches the base name case-blind after trimming blanks, but only as a whole name: COVE
// does not match COVER. A folder named base.ext counts as found, and a missing folder gives 0
// rather than an error.
TEST_F(FileUtils, ExistenceTests) {
  write_bytes("COVER.FNT", "1\r\n");
  fs::create_directory("D");
  fs::create_directory("D/X.SF");
  EXPECT_EQ(kfile("", "cover", "fnt"), 1);
  EXPECT_EQ(kfile("", "  COVER ", "FNT"), 1);
  EXPECT_EQ(kfile("", "COVE", "FNT"), 0);
  EXPECT_EQ(kfile("D\\", "x", "SF"), 1);  // the folder X.SF
  EXPECT_EQ(kfile("NOWHERE\\", "COVER", "FNT"), 0);
  int16_t found = -5;
  F_KFILE2("", "cover.fnt", found);
  EXPECT_EQ(found, 1);
  F_KFILE2("", " COVER . FNT .BAK", found);  // parts trimmed, parts after the second ignored
  EXPECT_EQ(found, 1);
  // A name without a dot gives 0, even though COVER.FNT exists.
  F_KFILE2("", "COVER", found);
  EXPECT_EQ(found, 0);
}

TEST_F(FileUtils, NewFileDeletesOnlyWhenPresentAndNamedWithADot) {
  write_bytes("NODOT", "x");
  write_bytes("A.B.C", "x");
  write_bytes("KEEP.B", "x");
  F_NEWFILE("", "NODOT");
  EXPECT_TRUE(fs::exists("NODOT"));
  F_NEWFILE("", "A.B.C");
  EXPECT_FALSE(fs::exists("A.B.C"));
  EXPECT_TRUE(fs::exists("KEEP.B"));
  F_NEWFILE("", "MISSING.$$1");  // nothing raised
  fs::create_directory("W");
  write_bytes("W/FSBAK.$$1", "x");
  F_NEWFILE("w\\", "fsbak.$$1");
  EXPECT_FALSE(fs::exists("W/FSBAK.$$1"));
}

// F_BYTE gives the size in thousands of bytes, dividing by 1000 and not 1024: 1536 bytes gives
// 1.536. An empty file is found with size 0. A missing one sets found to 0 and leaves size as it
// was, 7 here.
TEST_F(FileUtils, ByteSizeInThousands) {
  write_bytes("GRAPH.$$$", std::string(1536, 'x'));
  write_bytes("EMPTY.$$$", "");
  float size = -1;
  int16_t found = -1;
  F_BYTE("", "graph", "$$$", size, found);
  EXPECT_FLOAT_EQ(size, 1.536f);
  EXPECT_EQ(found, 1);
  F_BYTE("", "EMPTY", "$$$", size, found);
  EXPECT_EQ(size, 0.0f);
  EXPECT_EQ(found, 1);
  size = 7;
  F_BYTE("", "NONE", "$$$", size, found);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(size, 7.0f);
}

TEST_F(FileUtils, TextCopyAndMove) {
  fs::copy_file(golden_path("screen/copy_source.txt"), "SRC.TXT");
  // The copy is compared with a golden target file, not with the source's bytes.
  FCOPY("SRC.TXT", "DST.TXT");
  EXPECT_EQ(read_bytes("DST.TXT"), golden("screen/copy_target.txt"));

  write_bytes("OLD.TXT", "keep me");
  // An existing target is refused with error 64; the target stays as it was and file number 1 is
  // closed again. A missing source gives 63.
  EXPECT_EQ(error_number([] { FCOPY("SRC.TXT", "OLD.TXT"); }), 64);
  EXPECT_EQ(read_bytes("OLD.TXT"), "keep me");
  EXPECT_FALSE(file_is_open(1));  // the source was closed again
  EXPECT_EQ(error_number([] { FCOPY("NONE.TXT", "NEW.TXT"); }), 63);

  FCHG("SRC.TXT", "OLD.TXT");  // over the target, then the source goes
  EXPECT_EQ(read_bytes("OLD.TXT"), golden("screen/copy_target.txt"));
  EXPECT_FALSE(fs::exists("SRC.TXT"));
  // Once SRC.TXT is gone, FCHG fails with 63, as FCOPY does.
  EXPECT_EQ(error_number([] { FCHG("SRC.TXT", "X.TXT"); }), 63);

  open_file("DST.TXT", 1, FileMode::Input);  // a caller's file 1 stays open on a refusal
  // With file number 1 held by the caller, FCOPY refuses with 52 and leaves that file open.
  EXPECT_EQ(error_number([] { FCOPY("OLD.TXT", "Y.TXT"); }), 52);
  EXPECT_TRUE(file_is_open(1));
  close_file(1);
}

// Lines end with CR LF, and a last line without one still counts: "a\r\nb" gives 2. A bare LF is
// no break, so "a\nb" is one line, and a 0x1A after the last CR LF adds no line.
TEST_F(FileUtils, Counts) {
  struct {
    const char* bytes;
    int16_t lines;
  } cases[] = {{"a\r\nb\r\n", 2}, {"a\r\nb", 2}, {"", 0}, {"a\nb", 1}, {"a\r\n\x1a", 1}};
  for (auto& c : cases) {
    write_bytes("T.TXT", c.bytes);
    int16_t count = -1;
    FILE_LINE_COUNT("", "T", "TXT", count);
    EXPECT_EQ(count, c.lines) << c.bytes;
  }
  int16_t count = -1;
  // A missing file raises 63 and leaves file number 5 closed.
  EXPECT_EQ(error_number([&] { FILE_LINE_COUNT("", "NONE", "TXT", count); }), 63);
  EXPECT_FALSE(file_is_open(5));

  // FILE_COUNT counts the files with the given extension in the folder and also clears the window,
  // so "old" in row 0 becomes blanks.
  HeadlessWindow hw;
  hw.window().print_at(0, 0, "old");
  write_bytes("A.SF", "");
  write_bytes("B.SF", "");
  FILE_COUNT("", "SF", count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(hw.window().row_text(0, 0, 3), "   ");  // the window was cleared
}
