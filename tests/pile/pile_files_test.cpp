// The settings file of the pile position mode and the head of the result list.
#include "pile/pile_files.h"

#include "pile_fixture.h"

namespace kov::test {
namespace {

class PileFilesTest : public PileTest {};

// The file holds three CRLF lines: the first number, the method and the required force joined by a
// slash inside double quotes, and the last number. Reading that file gives back a PileSettings
// equal to the one written.
TEST_F(PileFilesTest, SettingsAreWrittenAndReadBack) {
  const PileSettings s{2, "D", "350", 3};
  write_pile_settings("A.KUI", s);
  EXPECT_EQ(read_bytes("A.KUI"), crlf({"2", "\"D/350\"", "3"}));
  EXPECT_EQ(read_pile_settings("A.KUI"), s);
}

// The quoted text up to its first slash is the method, and the text up to a second slash is the
// required force. With no slash the force is empty; with "F/12/5" the third part is dropped.
TEST_F(PileFilesTest, MethodWithoutSlashHasNoRequiredForce) {
  write_bytes("B.KUI", crlf({"1", "\"Y\"", "2"}));
  const PileSettings s = read_pile_settings("B.KUI");
  EXPECT_EQ(s.method, "Y");
  EXPECT_EQ(s.required_force, "");
  write_bytes("C.KUI", crlf({"1", "\"F/12/5\"", "2"}));
  EXPECT_EQ(read_pile_settings("C.KUI").required_force, "12");
}

// Three files are each refused with a nonzero error number: one missing its third line, one with a
// word where the first number stands, and one whose first number is 99999.
TEST_F(PileFilesTest, ShortOrForeignSettingsRaiseTheirError) {
  write_bytes("S.KUI", crlf({"1", "\"F/\""}));
  EXPECT_NE(error_number([] { read_pile_settings("S.KUI"); }), 0);
  write_bytes("T.KUI", crlf({"case", "\"F/\"", "1"}));
  EXPECT_NE(error_number([] { read_pile_settings("T.KUI"); }), 0);
  write_bytes("U.KUI", crlf({"99999", "\"F/\"", "1"}));
  EXPECT_NE(error_number([] { read_pile_settings("U.KUI"); }), 0);
}

TEST_F(PileFilesTest, AMethodTextHoldingADoubleQuoteIsRefused) {
  // Read as "F/3", it would be saved without the rest of the hand-edited text.
  write_bytes("Q.KUI", crlf({"1", "\"F/3\"50\"", "2"}));
  EXPECT_NE(error_number([] { read_pile_settings("Q.KUI"); }), 0);
  // A double quote inside an unquoted method field is refused like one inside a quoted field.
  write_bytes("R.KUI", crlf({"1", "F\"/350", "2"}));
  EXPECT_NE(error_number([] { read_pile_settings("R.KUI"); }), 0);
}

// The name is cut to 14 characters, and here the comment is followed by 30 spaces. The given lines
// stop at the first empty one, so "c" is never listed.
TEST_F(PileFilesTest, ListHeadCutsTheFileNameAndPadsTheComment) {
  const std::vector<std::string> lines = pile_list_lines("LONGMODELNAME1234", "斜面", {"a", "b", "", "c"});
  EXPECT_EQ(lines, (std::vector<std::string>{"ファイルネーム：LONGMODELNAME1",
                                             "コ  メ  ン  ト：斜面" + std::string(30, ' '), "", "",
                                             "【  結  果  】", "a", "b"}));
}

}  // namespace
}  // namespace kov::test
