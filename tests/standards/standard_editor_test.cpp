// The design-standards editor: creating, correcting and re-opening the five kinds of
// table files, the standards menu and the refusals of the header form and the table.
#include "platform/program_state.h"
#include "standards_test_support.h"

namespace kov::test {
namespace {

using Keys = std::vector<std::string>;

Keys join(std::initializer_list<Keys> parts) {
  Keys all;
  for (const Keys& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

struct KindCase {
  StandardKindId id;
  std::string file;          // the file the editor writes
  Keys create;               // "(1)", the header form and the table, up to the table's end
  Keys correction;           // keys in the table on the file's first editable cell
  std::string golden_new, golden_corrected;
  int cell_col;                // where the corrected value stands in the table (row 4)
  std::string corrected_cell;  // through its picture, or as typed in the cell being edited
};

const KindCase kKinds[] = {
    {StandardKindId::Pile, "KOUKAN1.PKS",
     {"1", "KOUKAN1", "RET", "道路橋示方書", "RET", "テスト", "ESC",  // header form
      "1400", "RET", "2100", "RET", "900", "RET", "1400", "RET", "140", "RET", "210", "RET", "90", "RET", "140",
      "RET", "2100000", "RET", "210000", "RET",  // down the SKK-400 column; RET on the last row stays
      "RIGHT", "RIGHT", "RIGHT", "5", "ESC"},
     {"RIGHT", "1600"},  // first item of SKK-490
     "standards/pile_new.PKS", "standards/pile_corrected.PKS", 5 + 6 + 21 + 10, "     1600 "},
    {StandardKindId::Anchor, "ANC1.AKS",
     {"1", "ANC1", "RET", "グラウンドアンカー設計施工基準", "RET", "ESC",  // empty comment
      "15", "RET", "25", "RET", "1.5", "RET", "2.5", "RET", "10", "ESC"},
     {"BS", "BS", "12"},
     "standards/anchor_new.AKS", "standards/anchor_corrected.AKS", 5 + 6 + 15, "12 "},
    {StandardKindId::Concrete, "CON1.CKS",
     {"1", "CON1", "RET", "コンクリート標準示方書", "RET", "2005年4月 山田 作成", "ESC",
      "2.35", "RET", "2.5", "RET", "2.8", "RET", "3", "RET", "2.35", "RET", "2.5", "RET", "2.8", "RET", "3", "RET",
      " 7 ", "ESC"},  // written with its blanks, read back trimmed
     {"BS", "BS", "45"},
     "standards/concrete_new.CKS", "standards/concrete_corrected.CKS", 2 + 6 + 15, "2.45 "},
    {StandardKindId::Rebar, "TEK1.TKS",
     {"1", "TEK1", "RET", "道路橋示方書", "RET", "鉄筋", "ESC",
      "180", "RET", "200", "RET", "1800", "RET", "2000", "RET", "DOWN", "DOWN", "DOWN", "DOWN", "200000", "ESC"},
     {"BS", "BS", "60"},
     "standards/rebar_new.TKS", "standards/rebar_corrected.TKS", 5 + 6 + 17, "160 "},
    {StandardKindId::Bearing, "QA1.QKS",
     {"1", "QA1", "RET", "河川砂防技術基準（案）", "RET", "支持力", "ESC",
      "1000", "RET", "100", "RET", "600", "RET", "60", "ESC"},
     {"BS", "BS", "BS", "200"},
     "standards/bearing_new.QKS", "standards/bearing_corrected.QKS", 8 + 6 + 22, "1200 "},
};

class StandardEditor : public StandardsTest {};

TEST_F(StandardEditor, CreatesCorrectsAndReopensEveryKind) {
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.file);
    run_kind(c.id, join({c.create, {"3"}}));
    std::string expected = golden(c.golden_new);
    EXPECT_EQ(standard_bytes(c.file), expected) << first_difference(expected, standard_bytes(c.file));

    // Correct the file: chosen, header kept, one value changed, written over after the question.
    run_kind(c.id, join({{"2", "RET", "ESC"}, c.correction, {"ESC", "Y"},
                         // re-open it and leave the table without saving
                         {"2", "RET", "ESC", "ESC", "N", "F1", "3"}}));
    EXPECT_TRUE(shown("同名のファイル[" + c.file.substr(0, c.file.find('.')) + "]が存在します。", 0, 1));
    expected = golden(c.golden_corrected);
    EXPECT_EQ(standard_bytes(c.file), expected) << first_difference(expected, standard_bytes(c.file));
    EXPECT_TRUE(shown(c.corrected_cell, c.cell_col, 4)) << "the re-opened table shows the corrected value";
  }
}

TEST_F(StandardEditor, TableShowsTheKindsLabelsHeadersAndTitles) {
  run_kind(StandardKindId::Anchor, {"1", "A", "RET", "基準", "ESC", "ESC", "3"});
  const Snapshot* table = nullptr;
  for (const Snapshot& s : rw->waits())
    if (s.text(6, 3, 4) == " NO.") table = &s;
  ASSERT_NE(table, nullptr);
  EXPECT_SHOWS(*table, 15, 1, "【  アンカー 周面摩擦抵抗  / 基準/ 】");
  EXPECT_SHOWS(*table, 12, 3, " 入力岩種 ↓ ");
  EXPECT_SHOWS(*table, 27, 3, "τ1(Kgf/cm2)");
  EXPECT_SHOWS(*table, 11, 4, " 岩　盤 硬　岩 ");
  EXPECT_SHOWS(*table, 19, 18, " 粘性土は C=粘着力として その掛値としての[？]値をτ1 に入力");
  // the header form before it
  EXPECT_TRUE(shown("【 アンカー工仕様 の カスタマイズ / / 】", 15, 1));
  EXPECT_TRUE(shown("☆ ファイル名 ", 5, 4));
  EXPECT_TRUE(shown(" 基準名は例えば", 19, 17));
}

TEST_F(StandardEditor, StandardsMenuRunsTheKindDriversAndPutsDataFolderBack) {
  DataFolder = "\\data\\";
  start({"4", "3", "2", "3", "6"});
  KIJUN_ALL();
  EXPECT_EQ(rw->backend().script_left(), 0u);
  EXPECT_EQ(DataFolder, "\\data\\");
  EXPECT_TRUE(shown_anywhere("基準値を修正／新規作成"));
  EXPECT_TRUE(shown("  (2) アンカー 付 着 応 力 度           ", 19, 5));
  EXPECT_TRUE(shown("  (6) 初  期  画  面  に  戻  る        ", 19, 13));
  EXPECT_TRUE(shown_anywhere("鉄筋の応力度 の 構築"));
  EXPECT_TRUE(shown_anywhere("アンカーの付着応力度 の 構築"));
  EXPECT_TRUE(shown("  (2) 既 存 フ ァ イ ル を 修 正   ", 19, 5));
}

TEST_F(StandardEditor, KindDriverLeavesDataFolderAtTheStandardFolder) {
  DataFolder = "\\data\\";
  run_kind(StandardKindId::Pile, {"3"});
  EXPECT_EQ(DataFolder, design_standard_folder());
}

TEST_F(StandardEditor, CorrectingWithNoFileOfTheKindReturnsToTheKindMenu) {
  put_standard("OTHER.AKS", {"\"OTHER\"", "\"x\"", "\"\""});
  run_kind(StandardKindId::Pile, {"2", "x", "3"});
  EXPECT_TRUE(shown_anywhere("のファイルはありません。"));
  EXPECT_FALSE(std::filesystem::exists(standard_path("OTHER.PKS")));
}

TEST_F(StandardEditor, HeaderFormRefusesMissingAndUnsafeNames) {
  // Empty file name, then empty standard name, each told and the form shown again.
  run_kind(StandardKindId::Bearing,
           {"1", "ESC", "x", "Q9", "ESC", "x", "RET", "基準", "ESC", "ESC", "3"});
  EXPECT_TRUE(shown("ファイル名が無いとデ－タは無効です。", 0, 1));
  EXPECT_TRUE(shown("ファイル名を入力して下さい。", 0, 2));
  EXPECT_TRUE(shown("<Hit AnyKey!!>", 0, 3));
  EXPECT_TRUE(shown("基準名が無いとデ－タは無効です。", 0, 1));
  EXPECT_TRUE(shown("基準名を入力して下さい。", 0, 2));
  EXPECT_TRUE(std::filesystem::exists(standard_path("Q9.QKS")));

  // Names that would leave the folder or make a bad path are refused.
  for (const char* name : {"..", "..\\X", "a/b", "a:b"}) {
    SCOPED_TRACE(name);
    run_kind(StandardKindId::Bearing, {"1", "\"" + std::string(name), "RET", "基準", "ESC", "x", "F2", "Y", "3"});
    EXPECT_TRUE(shown("名前に \\ / : * ? \" < > | .. や制御文字は使えません", 0, 1));
  }
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) left.push_back(e.path().filename().string());
  EXPECT_EQ(left.size(), 2u);  // 設計基準 and Q9.QKS
}

TEST_F(StandardEditor, OverwriteRefusedKeepsTheFileAndTheTexts) {
  put_standard("P1.PKS", {"\"P1\"", "\"old\"", "\"\"", "SKK-400/1"});
  const std::string before = standard_bytes("P1.PKS");
  run_kind(StandardKindId::Pile, {"1", "p1 ", "RET", "新", "ESC", "7", "ESC", "N", "F1", "3"});
  EXPECT_TRUE(shown("同名のファイル[p1]が存在します。", 0, 1));
  EXPECT_TRUE(shown("上書きしても良いですか？  < Yes / No > ", 0, 2));
  EXPECT_EQ(standard_bytes("P1.PKS"), before);
  // the header form came back with the texts as typed (the wait before the kind menu's)
  const Snapshot& form = rw->waits()[rw->waits().size() - 2];
  EXPECT_SHOWS(form, 15, 1, "【 鋼管杭仕様 の カスタマイズ / 新/ 】");
  EXPECT_SHOWS(form, 27, 4, "p1 ");
}

TEST_F(StandardEditor, NewFileStartsFromTheFileShownAndSavesACopy) {
  write_bytes(standard_path("QA1.QKS"), golden("standards/bearing_new.QKS"));
  run_kind(StandardKindId::Bearing,
           {"2", "RET", "ESC", "ESC", "Y",                         // corrected and saved unchanged
            "1", "BS", "BS", "BS", "QA2", "ESC", "ESC", "3"});  // (1) starts from it: a copy
  std::string expected = golden("standards/bearing_new.QKS");
  expected.replace(0, 5, "\"QA2\"");
  EXPECT_EQ(standard_bytes("QA2.QKS"), expected);
  EXPECT_EQ(standard_bytes("QA1.QKS"), golden("standards/bearing_new.QKS"));
}

TEST_F(StandardEditor, DiscardingTheTableKeepsItsEditsForTheNextRound) {
  run_kind(StandardKindId::Bearing, {"1", "T1", "RET", "S", "ESC", "5", "F2", "N",  // asked, and the table again
                                     "F2", "Y",                                     // back to the kind menu
                                     "1", "ESC", "ESC", "3"});
  EXPECT_TRUE(shown("破棄してもよいですか？＜Yes／No＞", 0, 1));
  const std::string bytes = standard_bytes("T1.QKS");
  EXPECT_NE(bytes.find(" 亀裂少ない均一硬岩/5/\r\n"), std::string::npos);
}

TEST_F(StandardEditor, DiscardingTheHeaderFormWritesNothing) {
  run_kind(StandardKindId::Concrete, {"1", "C1", "RET", "S", "F2", "Y", "3"});
  EXPECT_FALSE(std::filesystem::exists(standard_path("C1.CKS")));
}

TEST_F(StandardEditor, ValueWithSlashIsRefusedSoTheFileReadsBackInPlace) {
  run_kind(StandardKindId::Bearing, {"1", "T2", "RET", "S", "ESC", "1/2", "RET", "3", "ESC", "x",  // told
                                     "BS", "BS", "ESC", "3"});  // the table again on the first cell
  EXPECT_TRUE(shown("値に「/」は使えません（亀裂少ない均一硬岩）。", 0, 1));
  EXPECT_NE(standard_bytes("T2.QKS").find(" 亀裂少ない均一硬岩/1/3\r\n"), std::string::npos);
}

TEST_F(StandardEditor, UnreadableFilesAreToldAndTheKindMenuComesBack) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* message;
  } cases[] = {
      {"CUT", {"\"CUT\""}, "基準値ファイル[CUT.CKS]を読めません（エラー 54）。"},
      {"WIDE", {"\"WIDE\"", "\"s\"", "\"\"", "x" + std::string(30, '/') + "9"},
       "基準値ファイル[WIDE.CKS]の行か値が多すぎます（30×30まで）。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(standard_folder());
    make_folder(design_standard_folder());
    put_standard(std::string(c.name) + ".CKS", c.lines);
    run_kind(StandardKindId::Concrete, {"2", "RET", "x", "3"});
    EXPECT_TRUE(shown(c.message, 0, 1));
  }
}

TEST_F(StandardEditor, SavingIntoAMissingFolderIsTold) {
  std::filesystem::remove_all(standard_folder());
  run_kind(StandardKindId::Rebar, {"1", "R1", "RET", "S", "ESC", "ESC", "x", "F1", "3"});
  EXPECT_TRUE(shown_anywhere("を保存できません"));
  EXPECT_FALSE(std::filesystem::exists(standard_folder()));
}

}  // namespace
}  // namespace kov::test
