// The choice of the current design-standard file of a kind, recorded in SI.OP.
#include "platform/program_state.h"
#include "standards_test_support.h"

namespace kov::test {
namespace {

// Fixture whose helpers write an SI.OP file and small table files into the design-standard folder
// and read SI.OP back as raw bytes, so each test can compare the whole file.
class StandardSelect : public StandardsTest {
 protected:
  void put_si_op(const std::string& names) const {
    // Writes the eight lines the tests expect: "Y", " 2", the slash-separated names line, then
    // five empty lines. The keyword cases below show the slot order of the names line: pile,
    // anchor, concrete, rebar, bearing.
    put_standard("SI.OP", {"Y", " 2", names, "", "", "", "", ""});
  }
  void put_table(const std::string& file) const {
    // The first line is the quoted name without its extension, so "A1.AKS" gives "\"A1\"". It is
    // followed by a quoted standard name and an empty quoted comment.
    put_standard(file, {"\"" + file.substr(0, file.find('.')) + "\"", "\"基準/注\"", "\"\""});
  }
  std::string si_op() const { return standard_bytes("SI.OP"); }
};

// Choosing B2 puts it in the anchor slot of SI.OP, sets the globals read from SI.OP, and leaves
// DataFolder as the test set it.
TEST_F(StandardSelect, ChosenFileIsRecordedInSiOp) {
  put_si_op("Dokou_1/A1/Dokou_1/Dokou_1/Dokou_1/");
  put_table("A1.AKS");
  put_table("B2.AKS");
  DataFolder = "\\data\\";
  start({"DOWN", "RET"});  // the cursor starts on the current file A1
  KIJUN_FILE_SELECT("ANCHOR");
  EXPECT_EQ(rw->backend().script_left(), 0u);
  EXPECT_EQ(si_op(), golden("standards/si_chosen.OP"));
  EXPECT_EQ(AnchorStandardFile, "B2");
  EXPECT_EQ(PileStandardFile, "Dokou_1");
  EXPECT_EQ(SiFlag, "Y");
  EXPECT_FLOAT_EQ(GravityFactor, 9.80665f);
  EXPECT_EQ(DataFolder, "\\data\\");
}

// Each keyword writes K1 into its own slot only. Each round starts from a fresh SI.OP and removes
// its table afterwards, so the folder is the same at the start of every round.
TEST_F(StandardSelect, EveryKeywordNamesItsKindsPlaceInSiOp) {
  struct Case {
    const char* keyword;
    const char* file;
    const char* line3;
  } cases[] = {
      {"PILE", "K1.PKS", "K1/Dokou_1/Dokou_1/Dokou_1/Dokou_1/"},
      {"ANCHOR", "K1.AKS", "Dokou_1/K1/Dokou_1/Dokou_1/Dokou_1/"},
      {"CONCRETE", "K1.CKS", "Dokou_1/Dokou_1/K1/Dokou_1/Dokou_1/"},
      {"TEKKIN", "K1.TKS", "Dokou_1/Dokou_1/Dokou_1/K1/Dokou_1/"},
      {"JIBANSIJI", "K1.QKS", "Dokou_1/Dokou_1/Dokou_1/Dokou_1/K1/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    put_si_op("Dokou_1/Dokou_1/Dokou_1/Dokou_1/Dokou_1/");
    put_table(c.file);
    // A single RET picks the row the cursor starts on, and K1 is the only file of the kind.
    start({"RET"});
    KIJUN_FILE_SELECT(c.keyword);
    EXPECT_EQ(si_op(), crlf({"Y", " 2", c.line3, "", "", "", "", ""}));
    std::filesystem::remove(standard_path(c.file));
  }
}

// After the refused empty row, SI.OP and AnchorStandardFile still hold A1.
TEST_F(StandardSelect, EmptyChoiceIsToldAndAskedAgain) {
  put_si_op("Dokou_1/A1/Dokou_1/Dokou_1/Dokou_1/");
  put_table("A1.AKS");
  start({"DOWN", "DOWN", "RET", "x", "RET"});  // an empty row, then the current file again
  KIJUN_FILE_SELECT("ANCHOR");
  EXPECT_EQ(rw->backend().script_left(), 0u);
  EXPECT_TRUE(shown(" 基準値を新しく作るかファイルを選択して下さい", 0, 1));
  EXPECT_TRUE(shown(" 初期画面の　(7)ガイダンス＞(7)設計基準の作成　です。", 0, 3));
  EXPECT_TRUE(shown(" <Hit AnyKey!!!>", 0, 4));
  EXPECT_EQ(AnchorStandardFile, "A1");
  EXPECT_EQ(si_op(), crlf({"Y", " 2", "Dokou_1/A1/Dokou_1/Dokou_1/Dokou_1/", "", "", "", "", ""}));
}

// With no rebar file, both messages are dismissed and nothing is chosen. SI.OP, RebarStandardFile
// and DataFolder keep their earlier values.
TEST_F(StandardSelect, NoFileOfTheKindLeavesTheCurrentFileInsteadOfAskingForever) {
  put_si_op("P0/A0/C0/T0/Q0/");
  const std::string before = si_op();
  put_table("X.PKS");
  DataFolder = "\\data\\";
  start({"x", "x"});  // the chooser's message, then the editor's
  KIJUN_FILE_SELECT("TEKKIN");
  EXPECT_EQ(rw->backend().script_left(), 0u);
  EXPECT_EQ(si_op(), before);
  EXPECT_EQ(RebarStandardFile, "T0");
  EXPECT_EQ(DataFolder, "\\data\\");
}

// An unknown keyword shows no screen at all, so no wait is recorded.
TEST_F(StandardSelect, OtherKeywordsDoNothing) {
  put_si_op("P0/A0/C0/T0/Q0/");
  const std::string before = si_op();
  start({});
  KIJUN_FILE_SELECT("TETSU");
  EXPECT_EQ(si_op(), before);
  EXPECT_TRUE(rw->waits().empty());
}

// With no SI.OP present, the file is created holding "N", "1" and Dokou_1 in every slot except the
// chosen bearing slot.
TEST_F(StandardSelect, MissingSiOpIsWrittenWithTheDefaultsAndTheChoice) {
  put_table("Q1.QKS");
  start({"RET"});
  KIJUN_FILE_SELECT("JIBANSIJI");
  EXPECT_EQ(si_op(), crlf({"N", "1", "Dokou_1/Dokou_1/Dokou_1/Dokou_1/Q1/", "", "", "", "", ""}));
  EXPECT_EQ(UnitSystemLabel, " tf単位系");
}

}  // namespace
}  // namespace kov::test
