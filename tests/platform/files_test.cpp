// File channels, records, field and line reading, listings, folder services and their
// numbered errors.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <ctime>
#include <filesystem>
#include <functional>

#include "platform/errors.h"
#include "platform/files.h"
#include "support/test_support.h"

using namespace kov;
using kov::test::error_number;
using kov::test::crlf;
using kov::test::golden;
using kov::test::read_bytes;
using kov::test::TempDir;
using kov::test::temp_files;
using kov::test::write_bytes;
namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
 protected:
  void TearDown() override {
    simulate_full_disk(0);
    on_new_temporary_for_tests(nullptr);
    fail_locks_for_tests(0);
    abandon_all_files();
  }
  TempDir dir;
};

// Sets a file's time of last change to a local date and time.
void set_mtime(const fs::path& p, int y, int mo, int d, int h, int mi, int s) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  struct timespec ts[2] = {{t, 0}, {t, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), ts, 0), 0);
}

// Moves a file's time of last change the seconds back from now.
void age(const fs::path& p, int seconds) {
  struct timespec ts[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), ts, AT_SYMLINK_NOFOLLOW), 0);
}

mode_t permissions_of(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

const fs::path kHyo = fs::path(u8"表.SF");  // 表 is 95 5C in cp932

}  // namespace

TEST_F(Files, RecordsAndLinesAreWrittenByteForByteWithCrLf) {
  open_file("REC.TXT", 1, FileMode::Output);
  write_record(1, {1.5f, -2, "AB"});
  write_record(1, {"表計算", 0.5f, 1000000.0f, -0.05f, 32767});
  write_record(1, {RecordItem::d(1.0 / 3.0), "", 0, -0.0001234567f});
  print_line(1, "plain text");
  print_text(1, "a");
  print_text(1, "b");
  print_line(1, "");
  close_file(1);
  std::string expected = golden("platform/records.txt");
  std::string actual = read_bytes("REC.TXT");
  EXPECT_EQ(actual, expected) << kov::test::first_difference(expected, actual);
}

TEST_F(Files, RecordsReadBackFieldByField) {
  fs::copy_file(kov::test::golden_path("platform/records.txt"), "REC.TXT");
  open_file("REC.TXT", 3, FileMode::Input);
  EXPECT_EQ(read_single_field(3), 1.5f);
  EXPECT_EQ(read_int_field(3), -2);
  EXPECT_EQ(read_text_field(3), "AB");
  EXPECT_EQ(read_text_field(3), "表計算");
  EXPECT_EQ(read_single_field(3), 0.5f);
  EXPECT_EQ(read_single_field(3), 1000000.0f);
  EXPECT_EQ(read_single_field(3), -0.05f);
  EXPECT_EQ(read_long_field(3), 32767);
  EXPECT_EQ(read_double_field(3), 0.333333333333333);
  EXPECT_EQ(read_text_field(3), "");
  EXPECT_EQ(read_int_field(3), 0);
  EXPECT_EQ(read_single_field(3), -1.23457e-4f);
  EXPECT_EQ(read_line(3), "plain text");
  EXPECT_EQ(read_line(3), "ab");
  EXPECT_TRUE(at_end_of_file(3));
  EXPECT_EQ(error_number([] { read_text_field(3); }), file_error::PastEnd);
  close_file(3);
}

TEST_F(Files, FieldReadingRules) {
  fs::copy_file(kov::test::golden_path("platform/fields.txt"), "F.TXT");
  open_file("F.TXT", 1, FileMode::Input);
  EXPECT_EQ(read_text_field(1), "quoted, text");  // the rest of the item is dropped
  EXPECT_EQ(read_text_field(1), "plain text");    // trailing blanks go, inner ones stay
  EXPECT_EQ(read_single_field(1), 12.0f);         // text after the number is ignored
  EXPECT_EQ(read_single_field(1), -350.0f);       // a number ends at a blank
  EXPECT_EQ(read_single_field(1), 7.0f);          // ":" ends a field
  EXPECT_EQ(read_int_field(1), 31);               // &H1F
  EXPECT_EQ(read_text_field(1), "");                // an empty line is an empty field
  EXPECT_EQ(read_text_field(1), "last\n with lf");  // a lone LF is data
  EXPECT_EQ(read_text_field(1), "xy");              // NUL dropped
  EXPECT_EQ(read_text_field(1), "表");              // 5C as a second byte is no separator
  EXPECT_TRUE(at_end_of_file(1));                   // Ctrl+Z at the end ends the data
  EXPECT_EQ(error_number([] { read_single_field(1); }), file_error::PastEnd);
  close_file(1);
}

TEST_F(Files, EmptyAndNonNumericFields) {
  write_bytes("E.TXT", "1,,3\r\na,\r\nb\r\n  ,x\r\n");
  open_file("E.TXT", 1, FileMode::Input);
  EXPECT_EQ(read_text_field(1), "1");
  EXPECT_EQ(error_number([] { read_single_field(1); }), file_error::NotANumber);  // the empty item
  EXPECT_EQ(read_int_field(1), 3);
  EXPECT_EQ(read_text_field(1), "a");
  EXPECT_EQ(read_text_field(1), "");  // after "," the line end closes an empty field
  EXPECT_EQ(read_text_field(1), "b");
  EXPECT_EQ(error_number([] { read_single_field(1); }), file_error::NotANumber);
  EXPECT_EQ(error_number([] { read_single_field(1); }), file_error::NotANumber);  // "x"
  close_file(1);

  write_bytes("N.TXT", "40000,-.5,1.5D3,-\r\n");
  open_file("N.TXT", 1, FileMode::Input);
  EXPECT_EQ(error_number([] { read_int_field(1); }), file_error::Overflow);
  EXPECT_EQ(read_single_field(1), -0.5f);
  EXPECT_EQ(read_double_field(1), 1500.0);
  EXPECT_EQ(error_number([] { read_single_field(1); }), file_error::NotANumber);  // a sign alone
  close_file(1);
}

TEST_F(Files, NumbersBeyondTheirFieldsTypeAreRefused) {
  // A single holds at most 3.40282347E+38, a double about 1.8D+308; a value beyond its
  // field's type raises the overflow error instead of becoming infinite.
  write_bytes("R.TXT", "1e39,-2.7E+39,3.40282E+38,-1E+38,1D+400,1e39,99999999999\r\n");
  open_file("R.TXT", 1, FileMode::Input);
  EXPECT_EQ(error_number([] { read_single_field(1); }), file_error::Overflow);
  EXPECT_EQ(error_number([] { read_single_field(1); }), file_error::Overflow);
  EXPECT_EQ(read_single_field(1), 3.40282e38f);
  EXPECT_EQ(read_single_field(1), -1e38f);
  EXPECT_EQ(error_number([] { read_double_field(1); }), file_error::Overflow);
  EXPECT_EQ(read_double_field(1), 1e39);
  EXPECT_EQ(error_number([] { read_long_field(1); }), file_error::Overflow);
  close_file(1);
}

TEST_F(Files, ANumberFieldTakesTheNumberItStartsWithUnlessAHashFollows) {
  // An older program wrote "1.#IND", "1.#INF" or "-1.#QNAN" for a value without a number;
  // read up to the "#" it would be 1, so a number followed directly by "#" refuses the
  // field. Any other text after the number is ignored.
  write_bytes("L.TXT", "1.#IND,1.#INF,-1.#IND:1.#QNAN,1#,12abc,40m,2E,1.5.3,\"7x\"\r\n"
                       "-3.5E2 ,&H1F,1D+020,\" 8 \",-.5, 12 abc\r\n");
  open_file("L.TXT", 1, FileMode::Input);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(error_number([] { read_single_field(1); }), file_error::NotANumber) << i;
  for (float v : {12.0f, 40.0f, 2.0f, 1.5f, 7.0f}) EXPECT_EQ(read_single_field(1), v);
  EXPECT_EQ(read_single_field(1), -350.0f);
  EXPECT_EQ(read_int_field(1), 31);
  EXPECT_EQ(read_double_field(1), 1e20);
  EXPECT_EQ(read_int_field(1), 8);
  EXPECT_EQ(read_single_field(1), -0.5f);
  EXPECT_EQ(read_single_field(1), 12.0f);  // a blank ends the number: "abc" is the next field
  EXPECT_EQ(error_number([] { read_single_field(1); }), file_error::NotANumber);
  EXPECT_TRUE(at_end_of_file(1));
  close_file(1);
}

TEST_F(Files, TextFieldsThatCouldNotBeWrittenBackAreTold) {
  // A text that went back into a quoted record must come out the same: no double quote
  // inside it, nothing after the closing quote of its item but blanks.
  write_bytes("Q.TXT", "\"ok\"  ,plain,\"ab\"cd\",x\"y,\"a:b\"\r\n\"\x95\x5c\x81\"\r\n\"ab\"x\r\n");
  open_file("Q.TXT", 1, FileMode::Input);
  struct Expect {
    const char* text;
    bool intact;
  };
  const Expect expected[] = {{"ok", true},   {"plain", true}, {"ab", false},
                             {"x\"y", false}, {"a:b", true},   {"\x95\x5c\x81", true},
                             {"ab", false}};
  for (const Expect& e : expected) {
    bool intact = !e.intact;
    EXPECT_EQ(read_text_field(1, intact), e.text);
    EXPECT_EQ(intact, e.intact) << e.text;
  }
  EXPECT_TRUE(at_end_of_file(1));
  close_file(1);
}

TEST_F(Files, LineReadingRules) {
  fs::copy_file(kov::test::golden_path("platform/lines.txt"), "L.TXT");
  open_file("L.TXT", 1, FileMode::Input);
  std::vector<std::string> lines;
  while (!at_end_of_file(1)) lines.push_back(read_line(1));
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three\nstill three", "", "  blanks kept  ",
                                             "mid\x1az", "last without end"}));
  EXPECT_EQ(error_number([] { read_line(1); }), file_error::PastEnd);
  close_file(1);
}

TEST_F(Files, LineLengthLimit) {
  write_bytes("LONG.TXT", std::string(32767, 'a') + "\r\n" + std::string(32768, 'b') + "\r\n");
  open_file("LONG.TXT", 1, FileMode::Input);
  EXPECT_EQ(read_line(1).size(), 32767u);
  EXPECT_EQ(error_number([] { read_line(1); }), file_error::LineTooLong);
  close_file(1);
}

TEST_F(Files, AppendAndNewOutput) {
  open_file("A.TXT", 1, FileMode::Append);  // created when missing
  print_line(1, "1");
  close_file(1);
  open_file("A.TXT", 1, FileMode::Append);
  print_line(1, "2");
  close_file(1);
  EXPECT_EQ(read_bytes("A.TXT"), crlf({"1", "2"}));
  EXPECT_EQ(error_number([] { open_file("a.txt", 1, FileMode::NewOutput); }), file_error::Exists);
  open_file("A.TXT", 1, FileMode::Output);  // emptied
  close_file(1);
  EXPECT_EQ(read_bytes("A.TXT"), "");
}

TEST_F(Files, NamesResolveCaseBlind) {
  write_bytes("COVER.FNT", "1\r\n");
  open_file("cover.fnt", 1, FileMode::Output);  // replaces the file, no second file
  print_line(1, "2");
  close_file(1);
  EXPECT_EQ(read_bytes("COVER.FNT"), "2\r\n");
  EXPECT_EQ(list_folder("*.*").size(), 3u);

  make_folder("Data");
  EXPECT_EQ(error_number([] { make_folder("DATA"); }), file_error::Exists);
  write_bytes("Data/Model.SF", "x\r\n");
  open_file("DATA\\MODEL.sf", 2, FileMode::Input);
  EXPECT_EQ(read_line(2), "x");
  close_file(2);
  copy_file("data\\model.sf", "data\\COPY.SF");
  EXPECT_EQ(read_bytes("Data/COPY.SF"), "x\r\n");
  delete_file("DATA\\model.SF");
  delete_file("data\\copy.sf");
  EXPECT_FALSE(fs::exists("Data/Model.SF"));
  remove_folder("data");
  EXPECT_FALSE(fs::exists("Data"));
}

TEST_F(Files, DoubleByteNameWith5CSecondByte) {
  open_file("表.SF", 1, FileMode::Output);
  print_line(1, "ok");
  close_file(1);
  EXPECT_TRUE(fs::exists(kHyo));
  auto listed = list_folder("*.SF");
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].name, "表.SF");
  EXPECT_EQ(listed[0].size, 4u);
  open_file("表.sf", 1, FileMode::Input);
  EXPECT_EQ(read_line(1), "ok");
  close_file(1);
  delete_file("表.SF");
  EXPECT_FALSE(fs::exists(kHyo));

  // a folder 表 with a file in it: the real "\" after the character separates
  make_folder("表");
  open_file("表\\A.SF", 1, FileMode::Output);
  close_file(1);
  EXPECT_TRUE(fs::exists(fs::path(u8"表/A.SF")));
  ASSERT_EQ(list_folder("表\\*.SF").size(), 1u);
  EXPECT_EQ(current_folder() + "\\表", program_path(fs::absolute(fs::path(u8"表"))));
}

TEST_F(Files, ListingOrderDatesAndTimes) {
  write_bytes("b.SF", "12345");
  write_bytes("A.sf", "");
  write_bytes("c.SF", "1");
  write_bytes("NOTE.TXT", "1");
  fs::create_directory("X.SF");
  write_bytes(kHyo, "22");
  for (auto* n : {"b.SF", "A.sf", "c.SF", "X.SF"}) set_mtime(n, 2024, 3, 5, 6, 7, 8);
  set_mtime(kHyo, 1999, 12, 31, 23, 59, 58);

  start_listing(1, "*.SF");
  std::vector<std::string> rows;
  for (next_entry(1); !listing_at_end(1); next_entry(1)) {
    rows.push_back(entry_item(1, 0) + "|" + entry_item(1, 1) + "|" + entry_item(1, 2) + "|" + entry_item(1, 3));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"A.sf|0|2024/03/05|06:07:08", "b.SF|5|2024/03/05|06:07:08",
                                            "c.SF|1|2024/03/05|06:07:08", "X.SF|0|2024/03/05|06:07:08",
                                            "表.SF|2|1999/12/31|23:59:58"}));
  EXPECT_EQ(error_number([] { next_entry(1); }), file_error::PastEnd);
  EXPECT_EQ(error_number([] { entry_item(1, 0); }), file_error::PastEnd);
  EXPECT_EQ(error_number([] { start_listing(1, "*.*"); }), file_error::InUse);
  end_listing(1);

  auto all = list_folder("*.*");
  ASSERT_EQ(all.size(), 8u);
  EXPECT_EQ(all[0].name, ".");
  EXPECT_EQ(all[1].name, "..");
  EXPECT_TRUE(all[0].is_folder);
  EXPECT_EQ(all[2].name, "A.sf");
  EXPECT_EQ(all[6].name, "X.SF");
  EXPECT_TRUE(all[6].is_folder);

  EXPECT_TRUE(list_folder("MISSING\\*.*").empty());  // a missing folder lists nothing
  EXPECT_TRUE(list_folder("X.SF\\").empty());         // no name pattern
  start_listing(16, "MISSING\\*.SF");
  next_entry(16);
  EXPECT_TRUE(listing_at_end(16));
  end_listing(16);
}

// Names without a cp932 form are left out of every listing and listed apart, each such
// character shown as "?", so a caller can tell them.
TEST_F(Files, NamesWithoutACp932FormAreListedApart) {
  fs::create_directory("\xF0\x9F\x93\x81X");  // a folder emoji, then X
  write_bytes("b\xE2\x82\xA9.SF", "12");         // the won sign
  write_bytes("a\xFF", "");                       // not even UTF-8
  write_bytes("PLAIN.SF", "");
  std::vector<std::string> names;
  for (const auto& e : list_folder("*.*")) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "PLAIN.SF"}));

  names.clear();
  for (const auto& e : list_unshown_entries("*.*")) names.push_back(e.name + (e.is_folder ? "\\" : ""));
  EXPECT_EQ(names, (std::vector<std::string>{"?X\\", "a?", "b?.SF"}));
  const auto sf = list_unshown_entries("*.sf");
  ASSERT_EQ(sf.size(), 1u);
  EXPECT_EQ(sf[0].size, 2u);
  EXPECT_TRUE(list_unshown_entries("MISSING\\*.*").empty());
}

TEST_F(Files, NameMatching) {
  EXPECT_TRUE(name_matches("a.b.sf", "*.SF"));
  EXPECT_TRUE(name_matches("NODOT", "*"));
  EXPECT_TRUE(name_matches("NODOT", "*.*"));
  EXPECT_FALSE(name_matches("NODOT", "*.?"));
  EXPECT_TRUE(name_matches(".", "*.*"));
  EXPECT_TRUE(name_matches("ABC.SF", "a*c.sf"));
  EXPECT_FALSE(name_matches("ABC.SFX", "*.SF"));
  // a second byte 0x41 ("A") is not folded: ア (83 41) does not match 83 61
  EXPECT_FALSE(name_matches("\x83\x61", "\x83\x41"));
}

// The name check says what the service does with a name: each name it refuses, the service
// refuses with 55 as a folder and as a file; each name it takes can be made.
TEST_F(Files, TheNameCheckAnswersForTheService) {
  struct Case {
    std::string name;
    bool taken;
  } cases[] = {{"DATA", true},   {"\x95\x5c", true},  {"a.b", true},   {"x ", true},
               {"Q\"X", false},  {"a<b", false}, {"a>b", false}, {"a|b", false},
               {"a*b", false},   {"a?b", false}, {"ab:c", false}, {"a\tb", false},
               {"A\x81", false}, {"\x7f", true}};
  for (const auto& c : cases) {
    EXPECT_EQ(file_name_accepted(c.name), c.taken) << c.name;
    if (c.taken) {
      EXPECT_NO_THROW(make_folder(c.name)) << c.name;
      EXPECT_NO_THROW(open_file(c.name + "\\F.TXT", 1, FileMode::Output)) << c.name;
      close_all_files();
    } else {
      EXPECT_EQ(error_number([&] { make_folder(c.name); }), file_error::BadName) << c.name;
      EXPECT_EQ(error_number([&] { open_file(c.name, 1, FileMode::Output); }), file_error::BadName) << c.name;
    }
  }
  // The separators are refused as parts of a name.
  for (const char* sep : {"a\\b", "a/b"}) EXPECT_FALSE(file_name_accepted(sep)) << sep;
  EXPECT_TRUE(file_name_accepted("\x95\x5c\x95\x5c"));  // 0x5C as a second byte is no separator
}

TEST_F(Files, ReplaceByRenameKeepsTheOldFileUntilClosed) {
  write_bytes("M.SF", "old\r\n");
  open_file("M.SF", 1, FileMode::Output, WriteSafety::ReplaceByRename);
  print_line(1, "new");
  EXPECT_EQ(read_bytes("M.SF"), "old\r\n");
  abandon_all_files();  // a failed run: the old version stays, no temporary is left
  EXPECT_EQ(read_bytes("M.SF"), "old\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);

  open_file("m.sf", 1, FileMode::Output, WriteSafety::ReplaceByRename);
  write_record(1, {"new", 1});
  close_file(1);
  EXPECT_EQ(read_bytes("M.SF"), "\"new\",1\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);

  open_file("M.SF", 1, FileMode::Output, WriteSafety::ReplaceByRename);
  print_line(1, "half");
  abandon_file(1);
  EXPECT_EQ(read_bytes("M.SF"), "\"new\",1\r\n");

  // a guard that closes the file while an error unwinds does not commit the half file
  struct Guard {
    ~Guard() { close_file(1); }
  };
  try {
    Guard g;
    open_file("M.SF", 1, FileMode::Output, WriteSafety::ReplaceByRename);
    print_line(1, "half");
    throw KovError(58);
  } catch (const KovError&) {
  }
  EXPECT_FALSE(file_is_open(1));
  EXPECT_EQ(read_bytes("M.SF"), "\"new\",1\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);

  open_file("NEW.SF", 2, FileMode::NewOutput, WriteSafety::ReplaceByRename);
  print_line(2, "x");
  close_file(2);
  EXPECT_EQ(read_bytes("NEW.SF"), "x\r\n");
}

// The test seam for a full disk: the counted writes fail with 67 and the old file stays.
TEST_F(Files, ASimulatedFullDiskFailsTheCountedWrites) {
  write_bytes("M.SF", "old\r\n");
  simulate_full_disk(1, "m.sf");
  open_file("OTHER.TXT", 2, FileMode::Output);
  print_line(2, "a file of another name is written");
  close_file(2);
  open_file("M.SF", 1, FileMode::Output, WriteSafety::ReplaceByRename);
  EXPECT_EQ(error_number([] { print_line(1, "new"); }), file_error::DiskFull);
  close_file(1);  // the failed write was reported already
  EXPECT_EQ(read_bytes("M.SF"), "old\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);
  // Space freed: the next write goes through.
  open_file("M.SF", 1, FileMode::Output, WriteSafety::ReplaceByRename);
  print_line(1, "new");
  close_file(1);
  EXPECT_EQ(read_bytes("M.SF"), "new\r\n");
}

TEST_F(Files, AFullDiskKeepsTheOldFileAndReportsTheFailure) {
  write_bytes("S.TXT", std::string(3000, 's'));
  struct Case {
    const char* what;
    std::function<void()> write;
  } cases[] = {
      {"written afresh",
       [] {
         open_file("T.TXT", 1, FileMode::Output, WriteSafety::ReplaceByRename);
         for (int i = 0; i < 100; ++i) print_line(1, "line " + std::to_string(i));
         close_file(1);
       }},
      {"appended (the old bytes are copied first)",
       [] {
         open_file("T.TXT", 1, FileMode::Append, WriteSafety::ReplaceByRename);
         print_line(1, "one more line");
         close_file(1);
       }},
      {"copied over", [] { copy_file("S.TXT", "T.TXT"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kov::test::fill_disk_part_way(
        [&] {
          write_bytes("T.TXT", "old line\r\n");
          const int e = error_number(c.write);
          if (file_is_open(1)) close_file(1);  // as the writer's guard does
          if (e != 0) {
            EXPECT_EQ(e, file_error::DiskFull);
          }
          return e == 0;
        },
        [] {
          EXPECT_EQ(read_bytes("T.TXT"), "old line\r\n");
          EXPECT_TRUE(temp_files().empty());
        });
  }
}

TEST_F(Files, AWriteRefusedOnlyWhenTheStreamIsFlushedKeepsTheOldFile) {
  // A file size limit: the text fits the stream's buffer, the failure shows on closing.
  write_bytes("T.TXT", "old\r\n");
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(error_number([] {
      open_file("T.TXT", 1, FileMode::Output, WriteSafety::ReplaceByRename);
      print_text(1, std::string(3000, 'x'));
      close_file(1);
    }));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), file_error::Failed);
  EXPECT_EQ(read_bytes("T.TXT"), "old\r\n");
  EXPECT_TRUE(temp_files().empty());
}

// An append goes onto the file itself in one write; one the system cuts short (here a file
// size limit) is undone, so the file holds its old bytes or all the new ones.
TEST_F(Files, AnAppendIsWholeOrUndone) {
  write_bytes("LOG.CSV", std::string(990, 'o'));
  fs::create_hard_link("LOG.CSV", "SAME.CSV");
  append_whole("log.csv", "row\r\n");
  EXPECT_EQ(read_bytes("SAME.CSV"), std::string(990, 'o') + "row\r\n");
  append_whole("NEW.CSV", "first\r\n");
  EXPECT_EQ(read_bytes("NEW.CSV"), "first\r\n");

  const pid_t pid = ::fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(error_number([] { append_whole("LOG.CSV", "a row too long for the limit\r\n"); }));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), file_error::DiskFull);
  EXPECT_EQ(read_bytes("LOG.CSV"), std::string(990, 'o') + "row\r\n");
  EXPECT_TRUE(temp_files().empty());
}

TEST_F(Files, AReadOnlyFileIsRefusedByRenameAsByADirectWrite) {
  write_bytes("RO.TXT", "kept\r\n");
  write_bytes("S.TXT", "new\r\n");
  fs::permissions("RO.TXT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(".", fs::perms::all);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(100);  // root writes everything
    const int direct = error_number([] { open_file("RO.TXT", 1, FileMode::Output); });
    const int renamed = error_number([] { open_file("RO.TXT", 2, FileMode::Append, WriteSafety::ReplaceByRename); });
    const int copied = error_number([] { copy_file("S.TXT", "RO.TXT"); });
    ::_exit(direct == file_error::AccessDenied && renamed == direct && copied == direct ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read_bytes("RO.TXT"), "kept\r\n");
  EXPECT_TRUE(temp_files().empty());
}

TEST_F(Files, ASaveClearsTheStaleTemporariesOfItsFolder) {
  fs::create_directory("D");
  fs::create_directory("E");
  // A save killed half-way leaves its temporary behind.
  const pid_t pid = ::fork();
  if (pid == 0) {
    open_file("D\\M.SF", 1, FileMode::Output, WriteSafety::ReplaceByRename);
    print_line(1, "half");
    std::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_EQ(temp_files("D").size(), 1u);
  age("D" / fs::path(temp_files("D").front()), 11 * 60);
  write_bytes("D/.X.SF.kovtmp-aB3xYz", "stale");
  age("D/.X.SF.kovtmp-aB3xYz", 11 * 60);
  write_bytes("E/.X.SF.kovtmp-aB3xYz", "another folder");
  age("E/.X.SF.kovtmp-aB3xYz", 11 * 60);
  // An unlocked temporary of the last ten minutes may be one another program has just made
  // and not locked yet: it stays.
  write_bytes("D/.W.SF.kovtmp-Young1", "");
  write_bytes("D/.W.SF.kovtmp-Young2", "");
  age("D/.W.SF.kovtmp-Young2", 9 * 60);
  // Names outside the program's own pattern, and a folder, stay.
  const char* const others[] = {"D/.X.SF.kovtmp-aB3xY", "D/X.SF.kovtmp-aB3xYz", "D/.X.SF.kovtmp-aB3x-z",
                                "D/.X.SF.kovtmp-aB3xYz0"};
  for (const char* n : others) write_bytes(n, "not ours");
  fs::create_directory("D/.Z.SF.kovtmp-QQQQQQ");
  // A temporary that another running program holds (its lock) stays.
  write_bytes("D/.Y.SF.kovtmp-InUse1", "");
  const int held = ::open("D/.Y.SF.kovtmp-InUse1", O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  std::vector<std::string> kept;
  for (const std::string& n : temp_files("D"))
    if (n.rfind(".M.SF.", 0) != 0 && n != ".X.SF.kovtmp-aB3xYz") kept.push_back(n);
  // So does the temporary of a file open here.
  open_file("D\\A.SF", 2, FileMode::Output, WriteSafety::ReplaceByRename);

  open_file("d\\B.SF", 3, FileMode::Output, WriteSafety::ReplaceByRename);
  std::vector<std::string> left = temp_files("D");
  EXPECT_EQ(left.size(), kept.size() + 2);  // and those of A.SF and B.SF
  for (const std::string& n : kept) EXPECT_NE(std::find(left.begin(), left.end(), n), left.end()) << n;
  EXPECT_TRUE(fs::exists("E/.X.SF.kovtmp-aB3xYz"));
  close_file(2);
  close_file(3);
  EXPECT_TRUE(fs::exists("D/A.SF"));
  EXPECT_TRUE(fs::exists("D/B.SF"));
  ::close(held);
}

// Another program that locks a new temporary before this one does (its sweep, say, which
// then removes it) never gets this save written into it: the save takes another temporary.
TEST_F(Files, ATemporaryLockedByAnotherProgramFirstIsNotUsed) {
  write_bytes("M.SF", "old\r\n");
  write_bytes("S.TXT", "copied\r\n");
  int held = -1;
  on_new_temporary_for_tests([&](const fs::path& p) {
    if (held >= 0) return;
    held = ::open(p.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    ::unlink(p.c_str());
  });
  EXPECT_EQ(error_number([] {
              open_file("M.SF", 1, FileMode::Output, WriteSafety::ReplaceByRename);
              print_line(1, "new");
              close_file(1);
            }),
            0);
  EXPECT_EQ(read_bytes("M.SF"), "new\r\n");
  ::close(held);
  held = -1;
  EXPECT_EQ(error_number([] { copy_file("S.TXT", "M.SF"); }), 0);
  EXPECT_EQ(read_bytes("M.SF"), "copied\r\n");
  ::close(held);
  EXPECT_TRUE(temp_files().empty());
}

// A save by replace-by-rename of `saved` and a copy of S.TXT over `copied`, with the bytes
// each leaves in the file written.
struct WriteCase {
  const char* what;
  std::function<void()> write;
  const char* bytes;
};
std::vector<WriteCase> save_and_copy(const std::string& saved, const std::string& copied) {
  return {{"saved",
           [saved] {
             open_file(saved, 1, FileMode::Output, WriteSafety::ReplaceByRename);
             print_line(1, "saved");
             close_file(1);
           },
           "saved\r\n"},
          {"copied over", [copied] { copy_file("S.TXT", copied); }, "copied\r\n"}};
}

// Through a symbolic link (a chain of them, relative or absolute) a save or a copy replaces
// the file the links point to, as a direct write does; the links stay.
TEST_F(Files, ASaveThroughASymbolicLinkReplacesTheFileItPointsTo) {
  fs::create_directory("REAL");
  write_bytes("S.TXT", "copied\r\n");
  for (const auto& c : save_and_copy("LINK.SF", "link.sf")) {
    SCOPED_TRACE(c.what);
    write_bytes("REAL/M.SF", "old\r\n");
    fs::remove("LINK.SF");
    fs::remove("HOP.SF");
    fs::create_symlink("REAL/M.SF", "HOP.SF");
    fs::create_symlink(fs::absolute("HOP.SF"), "LINK.SF");
    c.write();
    EXPECT_TRUE(fs::is_symlink("LINK.SF"));
    EXPECT_TRUE(fs::is_symlink("HOP.SF"));
    EXPECT_EQ(read_bytes("REAL/M.SF"), c.bytes);
    EXPECT_TRUE(temp_files().empty());
    EXPECT_TRUE(temp_files("REAL").empty());
  }
}

// A relative link is resolved from the folder of the link, not from the current folder:
// DATA/M.SF pointing to ../SHARED/M.SF is SHARED/M.SF of the program folder, never the
// SHARED beside it (which the current folder's ".." would name).
TEST_F(Files, ARelativeLinkIsResolvedFromTheLinksFolder) {
  for (const char* d : {"SHARED", "PROGRAM/DATA", "PROGRAM/SHARED"}) fs::create_directories(d);
  write_bytes("SHARED/M.SF", "beside\r\n");
  write_bytes("PROGRAM/S.TXT", "copied\r\n");
  ASSERT_EQ(::chdir("PROGRAM"), 0);
  for (const auto& c : save_and_copy("DATA\\M.SF", "DATA\\M.SF")) {
    SCOPED_TRACE(c.what);
    write_bytes("SHARED/M.SF", "old\r\n");
    fs::remove("DATA/M.SF");
    fs::create_symlink("../SHARED/M.SF", "DATA/M.SF");
    EXPECT_EQ(error_number(c.write), 0);
    EXPECT_TRUE(fs::is_symlink("DATA/M.SF"));
    EXPECT_EQ(read_bytes("SHARED/M.SF"), c.bytes);
    EXPECT_EQ(read_bytes("../SHARED/M.SF"), "beside\r\n");
    EXPECT_TRUE(temp_files("DATA").empty());
    EXPECT_TRUE(temp_files("SHARED").empty());
  }
}

// On a file system without locks (a lock fails with ENOLCK) a save and a copy go on
// unlocked; a lock that fails for another cause still fails them, and the old file stays.
TEST_F(Files, ASaveOnAFileSystemWithoutLocksGoesOnUnlocked) {
  write_bytes("S.TXT", "copied\r\n");
  const struct {
    int lock_error;
    int error;
    const char* saved;
    const char* copied;
  } cases[] = {{ENOLCK, 0, "saved\r\n", "copied\r\n"}, {EIO, file_error::Failed, "old\r\n", "old\r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lock_error);
    write_bytes("M.SF", "old\r\n");
    fail_locks_for_tests(c.lock_error);
    EXPECT_EQ(error_number([] {
                open_file("M.SF", 1, FileMode::Output, WriteSafety::ReplaceByRename);
                print_line(1, "saved");
                close_file(1);
              }),
              c.error);
    EXPECT_EQ(read_bytes("M.SF"), c.saved);
    write_bytes("M.SF", "old\r\n");
    EXPECT_EQ(error_number([] { copy_file("S.TXT", "M.SF"); }), c.error);
    EXPECT_EQ(read_bytes("M.SF"), c.copied);
    EXPECT_TRUE(temp_files().empty());
  }
}

// A file made by a save or a copy gets the permissions a direct write gives it: 0666 less
// the umask. A file that is there keeps its own.
TEST_F(Files, ReplacedFilesGetThePermissionsADirectWriteGives) {
  const mode_t before = ::umask(0);
  for (mode_t mask : {mode_t{022}, mode_t{002}, mode_t{077}}) {
    SCOPED_TRACE(mask);
    ::umask(mask);
    open_file("DIRECT.TXT", 1, FileMode::Output);
    close_file(1);
    open_file("NEW.SF", 1, FileMode::Output, WriteSafety::ReplaceByRename);
    close_file(1);
    copy_file("DIRECT.TXT", "COPY.TXT");
    EXPECT_EQ(permissions_of("DIRECT.TXT"), 0666 & ~mask);
    EXPECT_EQ(permissions_of("NEW.SF"), 0666 & ~mask);
    EXPECT_EQ(permissions_of("COPY.TXT"), 0666 & ~mask);

    ::chmod("NEW.SF", 0640);
    ::chmod("COPY.TXT", 0604);
    open_file("NEW.SF", 1, FileMode::Output, WriteSafety::ReplaceByRename);
    close_file(1);
    copy_file("DIRECT.TXT", "COPY.TXT");
    EXPECT_EQ(permissions_of("NEW.SF"), 0640u);
    EXPECT_EQ(permissions_of("COPY.TXT"), 0604u);
    for (const char* f : {"DIRECT.TXT", "NEW.SF", "COPY.TXT"}) fs::remove(f);
  }
  ::umask(before);
}

TEST_F(Files, NumberedErrorsOnTheirCauses) {
  write_bytes("HERE.TXT", "x\r\n");
  fs::create_directory("DIR");
  write_bytes("DIR/IN.TXT", "x");
  const std::string long_name(261, 'a');
  struct Case {
    const char* what;
    std::function<void()> f;
    int number;
  } cases[] = {
      {"input of a missing file", [] { open_file("NONE.TXT", 1, FileMode::Input); }, file_error::Missing},
      {"delete a missing file", [] { delete_file("NONE.TXT"); }, file_error::Missing},
      {"file number 0", [] { open_file("HERE.TXT", 0, FileMode::Input); }, file_error::BadNumber},
      {"file number 256", [] { open_file("HERE.TXT", 256, FileMode::Input); }, file_error::BadNumber},
      {"listing number 17", [] { start_listing(17, "*.*"); }, file_error::BadNumber},
      {"close a closed file", [] { close_file(9); }, file_error::NotOpen},
      {"read a closed file", [] { read_line(9); }, file_error::NotOpen},
      {"next entry without a listing", [] { next_entry(2); }, file_error::NotOpen},
      {"a folder opened as a file", [] { open_file("DIR", 1, FileMode::Input); }, file_error::AccessDenied},
      {"a folder written as a file", [] { open_file("dir", 1, FileMode::Output); }, file_error::AccessDenied},
      {"a folder deleted as a file", [] { delete_file("DIR"); }, file_error::AccessDenied},
      {"make a present folder", [] { make_folder("DIR"); }, file_error::Exists},
      {"remove a folder that is not empty", [] { remove_folder("DIR"); }, file_error::Failed},
      {"remove a missing folder", [] { remove_folder("NODIR"); }, file_error::Missing},
      {"copy onto a present file, refused", [] { copy_file("HERE.TXT", "DIR\\IN.TXT", true); },
       file_error::Exists},
      {"copy a missing file", [] { copy_file("NONE.TXT", "X.TXT"); }, file_error::Missing},
      {"a name that is not cp932", [] { open_file("A\x81", 1, FileMode::Output); }, file_error::BadName},
      {"a reserved character", [] { open_file("A?.TXT", 1, FileMode::Output); }, file_error::BadName},
      {"a file path over 260 bytes", [&] { open_file(long_name, 1, FileMode::Output); }, file_error::BadName},
      {"a folder path over 260 bytes", [&] { make_folder(long_name); }, file_error::FolderPathTooLong},
      {"output into a missing folder", [] { open_file("NODIR\\X.TXT", 1, FileMode::Output); },
       file_error::Missing},
  };
  for (auto& c : cases) EXPECT_EQ(error_number(c.f), c.number) << c.what;
  EXPECT_FALSE(fs::exists("X.TXT"));
  EXPECT_EQ(read_bytes("DIR/IN.TXT"), "x");

  open_file("HERE.TXT", 5, FileMode::Input);
  EXPECT_EQ(error_number([] { open_file("HERE.TXT", 5, FileMode::Input); }), file_error::InUse);
  EXPECT_EQ(error_number([] { delete_file("here.txt"); }), file_error::InUse);
  EXPECT_EQ(error_number([] { print_line(5, "x"); }), file_error::PastEnd);  // not open for output
  close_file(5);
  open_file("OUT.TXT", 6, FileMode::Output);
  EXPECT_EQ(error_number([] { read_line(6); }), file_error::PastEnd);  // not open for input
  EXPECT_EQ(error_number([] { open_file("out.txt", 7, FileMode::Output); }), file_error::InUse);
  close_file(6);

  EXPECT_EQ(free_file_number(), 1);
  for (int n = 1; n <= kMaxFileNumber; ++n) open_file("HERE.TXT", n, FileMode::Input);
  EXPECT_EQ(error_number([] { free_file_number(); }), file_error::NoFreeNumber);
  close_file(4);
  EXPECT_EQ(free_file_number(), 4);
  close_all_files();
  EXPECT_FALSE(file_is_open(1));

  if (fs::exists("/dev/full")) {  // every write there fails with a full disk
    open_file("\\dev\\full", 8, FileMode::Output);
    EXPECT_EQ(error_number([] { print_line(8, std::string(100000, 'x')); }), file_error::DiskFull);
    close_file(8);  // the failed write was reported already
    open_file("\\dev\\full", 8, FileMode::Output);
    print_line(8, "short");  // buffered: the failure shows when the file is closed
    EXPECT_EQ(error_number([] { close_file(8); }), file_error::DiskFull);
    EXPECT_FALSE(file_is_open(8));
  }

  if (::geteuid() != 0) {  // root reads everything
    write_bytes("LOCKED.TXT", "x");
    fs::permissions("LOCKED.TXT", fs::perms::none);
    EXPECT_EQ(error_number([] { open_file("LOCKED.TXT", 1, FileMode::Input); }), file_error::AccessDenied);
  }
}

TEST_F(Files, CopyAndCurrentFolder) {
  std::string bytes("a\r\nb\0c\x1a", 8);
  write_bytes("SRC.BIN", bytes);
  write_bytes("DST.BIN", "older and longer");
  copy_file("SRC.BIN", "DST.BIN");  // replaces, byte for byte
  EXPECT_EQ(read_bytes("DST.BIN"), bytes);

  std::string expected = dir.path().string();
  std::replace(expected.begin(), expected.end(), '/', '\\');
  EXPECT_EQ(current_folder(), expected);
  EXPECT_EQ(current_folder("C:"), expected);
  EXPECT_TRUE(path_exists("src.bin"));
  EXPECT_FALSE(folder_exists("src.bin"));
  EXPECT_TRUE(folder_exists(current_folder()));
  EXPECT_TRUE(path_exists("C:SRC.BIN"));
}
