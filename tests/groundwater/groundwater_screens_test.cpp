// The groundwater analysis on the headless window: the entry procedure from the file chooser
// through the conditions form and the point table to the report in the text viewer.
#include "groundwater/groundwater_screens.h"

#include "editors/grid_test_support.h"
#include "groundwater/seepage_section.h"
#include "groundwater/steady_solver.h"
#include "platform/files.h"
#include "section_fixtures.h"

namespace kov::test {
namespace {

class GroundwaterScreens : public ScreenFolderTest {
 protected:
  void SetUp() override {
    ScreenFolderTest::SetUp();
    make_folder("DATA");
  }
  std::string data_file(const std::string& name) { return read_bytes(dir.path() / "DATA" / name); }
  bool data_file_exists(const std::string& name) { return path_exists("DATA\\" + name); }
  // The first snapshot whose screen holds the text anywhere.
  const Snapshot* find_screen(const std::string& cp932) {
    for (const auto& s : rw->waits())
      for (const auto& row : s.rows)
        if (row.find(cp932) != std::string::npos) return &s;
    return nullptr;
  }
};

// The keys that type the unconfined section's table along its rows (columns distance, base,
// level, K, collection amount) and leave it with ESC.
std::vector<std::string> unconfined_table_keys() {
  const std::vector<std::vector<std::string>> rows = {{"0", "0", "5", "0.01", "0"},
                                                      {"20", "1", "5.6", "0.01", "0"},
                                                      {"50", "2", "6.4", "0.015", "0.5"},
                                                      {"90", "3", "7.2", "0.01", "0"},
                                                      {"140", "4", "8.3", "0.01"}};
  std::vector<std::string> keys;
  for (const auto& row : rows)
    for (const auto& cell : row) keys.insert(keys.end(), {cell, "RET"});
  keys.back() = "ESC";
  return keys;
}

TEST_F(GroundwaterScreens, ANewSectionIsTypedSavedSolvedAndItsReportShown) {
  std::vector<std::string> keys = {"RET",  // no .WT2 file yet
                                   "GWA", "RET", "5", "RET", "0.6", "RET", "5", "ESC"};  // the form
  for (const auto& k : unconfined_table_keys()) keys.push_back(k);
  keys.insert(keys.end(), {"ESC", "RET"});  // the viewer, then the closing wait
  start(keys);
  STEDY_WATER_ANAL("DATA\\");
  EXPECT_EQ(rw->backend().script_left(), 0u);

  EXPECT_EQ(data_file("GWA.WT2"), golden("groundwater/GWA.WT2"));
  EXPECT_EQ(data_file("GWA.PRN"), golden("groundwater/GWA.PRN"));

  const auto& waits = rw->waits();
  ASSERT_GE(waits.size(), 4u);
  EXPECT_SHOWS(waits[0], 15, 12, "ファイルを新規作成してください。");
  // The form: title, the first field's help with the data folder's name, the preset multiplier.
  const Snapshot& form = waits[1];
  EXPECT_SHOWS(form, 18, 1, " KOV-Fs // 地下水解析(1) // ");
  EXPECT_SHOWS(form, 19, 18, "(断面１次元定常モデル)");
  EXPECT_SHOWS(form, 19, 20, "　フォルダー <DATA>");
  const Snapshot* table = find_screen("地下水解析(2)");
  ASSERT_NE(table, nullptr);
  EXPECT_NE(table->rows[3].find("集水量(l/min)"), std::string::npos);
  EXPECT_EQ(table->rows[3].find("層上面(m)"), std::string::npos);
  const Snapshot& viewer = waits[waits.size() - 2];
  EXPECT_SHOWS(viewer, 0, 0, "  ☆ ファイルビュウ 【 GWA.PRN 】        << ESC / END >> ");
  EXPECT_SHOWS(viewer, 5, 2, " FILE MAME = (GWA)");
  EXPECT_SHOWS(waits.back(), 0, 0, "<<END>>      ( Hit Anykey!!! )");
}

TEST_F(GroundwaterScreens, AnotherNameSavesANewFileAndTheTableKeepsItsEntriesOnTheWayBack) {
  write_section("DATA\\", confined_section());
  const std::string chosen = data_file("GWB.WT2");
  start({"RET", "F1",                      // chosen, then back to the chooser from the form
         "RET", "HCLR", "GWB2", "ESC",     // chosen again, saved under another name
         "RET", "RET", "RET", "HCLR", "28", "F1",  // a level on row 1, back to the form
         "ESC", "ESC",                     // the form, the table as it was left
         "ESC", "RET"});
  STEDY_WATER_ANAL("DATA\\");
  EXPECT_EQ(rw->backend().script_left(), 0u);
  EXPECT_EQ(data_file("GWB.WT2"), chosen);
  SeepageSection saved;
  ASSERT_EQ(read_section("DATA\\GWB2.WT2", saved), "");
  EXPECT_EQ(saved.header[1], "GWB2");
  EXPECT_EQ(saved.points(1, seepage_col::WaterLevel), "28");
  EXPECT_EQ(saved.points(1, seepage_col::ConfinedTop), "10");
  // The confined table shows the top of the layer between base and level.
  const Snapshot* table = find_screen("地下水解析(2)");
  ASSERT_NE(table, nullptr);
  const std::string& headings = table->rows[3];
  EXPECT_LT(headings.find("基盤(m)"), headings.find("層上面(m)"));
  EXPECT_LT(headings.find("層上面(m)"), headings.find("水位(m)"));
  // Point 1 at 28 m, then the levels rise by Q L / (k D) as without the change.
  const std::string report = data_file("GWB2.PRN");
  EXPECT_NE(report.find("  1   28.0   28.0    0.0    0.0  25.0   1.7280"), std::string::npos) << report;
  EXPECT_NE(report.find("  4   27.5   35.3    1.5  100.0 -----"), std::string::npos) << report;
}

TEST_F(GroundwaterScreens, AZeroPermeabilityIsToldAndTheAnalysisEndsWithoutAReport) {
  SeepageSection s = unconfined_section();
  s.points(2, seepage_col::Permeability) = "0";
  write_section("DATA\\", s);
  start({"RET", "ESC", "ESC", "RET"});
  STEDY_WATER_ANAL("DATA\\");
  EXPECT_EQ(rw->backend().script_left(), 0u);
  EXPECT_SHOWS(rw->waits().back(), 0, 0, "透水係数が０になります(hit anykey!!)");
  EXPECT_TRUE(data_file_exists("GWA.WT2"));
  EXPECT_FALSE(data_file_exists("GWA.PRN"));
}

TEST_F(GroundwaterScreens, AnUnconvergedSolutionIsToldBeforeItsReport) {
  SeepageSection s = confined_section();
  s.head = kHeadFixed;
  s.points(4, seepage_col::WaterLevel) = "-5";  // a set level no inflow reaches
  start({"RET"});
  EXPECT_TRUE(STED_ANL("DATA\\", s));
  EXPECT_SHOWS(rw->waits().back(), 0, 0, "計算が収束しませんでした（101回で打ち切り）(hit anykey!!)");
  const std::string report = data_file("GWB.PRN");
  EXPECT_EQ(report.find("nan"), std::string::npos);
  EXPECT_EQ(report.find("inf"), std::string::npos);
  EXPECT_NE(report.find("ave.D ="), std::string::npos);
}

TEST_F(GroundwaterScreens, AFileThatCannotBeWrittenIsToldAndTheFormShownAgain) {
  make_folder("DATA\\GWA.WT2");  // a folder where the file should go
  // The chooser lists it; reading it is refused with a notice and a new section begins.
  std::vector<std::string> keys = {"RET", "RET", "GWA", "RET", "5", "RET", "0.6", "RET", "5", "ESC"};
  for (const auto& k : unconfined_table_keys()) keys.push_back(k);
  keys.insert(keys.end(), {"RET", "F2", "Y"});  // the notice, then leave from the form
  start(keys);
  STEDY_WATER_ANAL("DATA\\");
  EXPECT_EQ(rw->backend().script_left(), 0u);
  EXPECT_NE(find_screen("地下水ファイルが読めません"), nullptr);
  EXPECT_NE(find_screen("ファイル GWA.WT2 を書き込めません"), nullptr);
  EXPECT_TRUE(folder_exists("DATA\\GWA.WT2"));
  EXPECT_FALSE(data_file_exists("GWA.PRN"));
}

TEST_F(GroundwaterScreens, DiscardingFromEitherScreenLeavesWithoutSaving) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
  } cases[] = {
      {"form", {"RET", "GWX", "F2", "N", "F2", "y"}},
      {"table", {"RET", "GWX", "RET", "3", "ESC", "7", "F2", "Y"}},
  };
  for (const auto& c : cases) {
    start(c.keys);
    STEDY_WATER_ANAL("DATA\\");
    EXPECT_EQ(rw->backend().script_left(), 0u) << c.what;
    EXPECT_TRUE(list_folder("DATA\\*.*").size() == 2) << c.what;  // "." and ".." only
    EXPECT_TRUE(find_screen("破棄してもよいですか？＜Yes／No＞") != nullptr) << c.what;
  }
}

class WaterForm : public GroundwaterScreens {
 protected:
  std::vector<std::string> header = {"", "GW1", "5", "1", "2", "0", "予備"};
  int aquifer = 0, head = 0, permeability = 0, collection = 0;
  KeyName key;
  void run(std::vector<std::string> keys) {
    start(std::move(keys));
    WAT_SELECT("DATA\\", header, aquifer, head, permeability, collection, key);
    EXPECT_EQ(rw->backend().script_left(), 0u);
  }
};

TEST_F(WaterForm, StoresTheTextsAndChoicesWithTheMultiplierRule) {
  run({"UP", "RIGHT", "UP", "UP", "RIGHT", "F11"});  // collection 2, head 2; F11 "次頁"
  EXPECT_EQ(key, "F11");
  EXPECT_EQ(header[5], "1");  // 0 or less
  EXPECT_EQ(header[6], "予備");
  EXPECT_EQ(std::vector<int>({aquifer, head, permeability, collection}), std::vector<int>({1, 2, 1, 2}));
  // Every field of the form at its line, entries at column 27.
  const Snapshot& s = rw->waits()[0];
  EXPECT_SHOWS(s, 4, 2, "ファイル名");
  EXPECT_SHOWS(s, 4, 15, "集水計算");
  EXPECT_SHOWS(s, 35, 7, "0.00");

  header[5] = "";
  run({"ESC"});
  EXPECT_EQ(header[5], "1");  // empty
  header[5] = "-2.5";
  run({"ESC"});
  EXPECT_EQ(header[5], "1");
  header[5] = "0.5";
  run({"ESC"});
  EXPECT_EQ(header[5], "0.5");
}

TEST_F(WaterForm, RefusesAPointCountOutside2To99AndNamesThatCannotBeFiles) {
  struct Case {
    std::vector<std::string> keys;
    const char* notice;
    const char* name;
    const char* count;
  } cases[] = {
      {{"DOWN", "HCLR", "100", "ESC", "RET", "DOWN", "HCLR", "99", "ESC"}, "Ｘ分割数は２～９９の範囲で入力して下さい", "GW1", "99"},
      {{"DOWN", "HCLR", "1", "ESC", "RET", "DOWN", "HCLR", "2", "ESC"}, "Ｘ分割数は２～９９の範囲で入力して下さい", "GW1", "2"},
      {{"HCLR", "a/b", "ESC", "RET", "HCLR", "B2", "ESC"}, "名前に \\ / : * ? \" < > | .. や制御文字は使えません", "B2", "5"},
      {{"HCLR", "..", "ESC", "RET", "HCLR", "B3", "ESC"}, "名前に \\ / : * ? \" < > | .. や制御文字は使えません", "B3", "5"},
      {{"HCLR", "ESC", "RET", "B4", "ESC"}, "ファイル名を入力して下さい", "B4", "5"},
  };
  for (const auto& c : cases) {
    header = {"", "GW1", "5", "1", "2", "1", ""};
    run(c.keys);
    EXPECT_EQ(key, "ESC");
    EXPECT_EQ(header[1], c.name);
    EXPECT_EQ(header[2], c.count);
    EXPECT_NE(find_screen(c.notice), nullptr) << c.name;
  }
}

TEST_F(WaterForm, F1LeavesWithoutStoringAndF2AsksFirst) {
  run({"HCLR", "NEW", "DOWN", "HCLR", "7", "F1"});
  EXPECT_EQ(key, "F1");
  EXPECT_EQ(header[1], "GW1");
  EXPECT_EQ(header[2], "5");
  run({"HCLR", "NEW", "F2", "x", "n", "F2", "Y"});
  EXPECT_EQ(key, "F2");
  EXPECT_EQ(header[1], "GW1");
}

class PointTable : public GroundwaterScreens {
 protected:
  GridCells points{kSectionRows, kSectionColumns};
  KeyName key;
  void run(int aquifer, int collection, int permeability, std::vector<std::string> keys) {
    start(std::move(keys));
    STED_COLUM("DATA\\", 0, aquifer, collection, permeability, 3, points, key);
    EXPECT_EQ(rw->backend().script_left(), 0u);
  }
  std::string headings() { return rw->waits()[0].rows[3]; }
};

TEST_F(PointTable, ShowsTheColumnsTheOptionsCallForAndStoresThemInPlace) {
  points(1, seepage_col::CollectionAmount) = "9";
  // Confined, free collection, given K: 7 columns.
  run(kConfined, kFreeCollection, kGivenK, {"RET", "RET", "12", "RET", "RET", "RET", "4.5", "RET", "50", "ESC"});
  EXPECT_EQ(key, "ESC");
  std::string h = headings();
  std::vector<std::string> order = {"距離(m)", "基盤(m)", "層上面(m)", "水位(m)", "K(cm/s)", "集水高(m)", "断面積(cm2)"};
  for (std::size_t i = 1; i < order.size(); ++i) EXPECT_LT(h.find(order[i - 1]), h.find(order[i])) << i;
  EXPECT_EQ(h.find("集水量(l/min)"), std::string::npos);
  EXPECT_EQ(points(1, seepage_col::ConfinedTop), "12");
  EXPECT_EQ(points(1, seepage_col::CollectionLevel), "4.5");
  EXPECT_EQ(points(1, seepage_col::CollectionSection), "50");
  EXPECT_EQ(points(1, seepage_col::CollectionAmount), "9");  // not shown: kept
  const Snapshot& s = rw->waits()[0];
  EXPECT_NE(find_screen("距離(水平追加距離)  基盤(不透水基盤) 層上面(被圧層上面)"), nullptr);
  EXPECT_NE(find_screen("水位(初期設定水位) 集水高(集水ﾎﾞｰﾘﾝｸﾞ位置標高) "), nullptr);
  EXPECT_NE(find_screen("断面積(集水ﾎﾞｰﾘﾝｸﾞ断面積×本数／集水幅)"), nullptr);
  EXPECT_EQ(s.rows[4].find("   4"), std::string::npos);  // three rows

  // Unconfined, fixed collection, back-calculated K: 4 columns; column 7 stays as it was.
  run(kUnconfined, kFixedCollection, kBackCalculatedK, {"RET", "RET", "RET", "HCLR", "3", "ESC"});
  h = headings();
  EXPECT_EQ(h.find("層上面(m)"), std::string::npos);
  EXPECT_EQ(h.find("K(cm/s)"), std::string::npos);
  EXPECT_EQ(h.find("集水高(m)"), std::string::npos);
  EXPECT_LT(h.find("水位(m)"), h.find("集水量(l/min)"));
  EXPECT_EQ(points(1, seepage_col::CollectionAmount), "3");
  EXPECT_EQ(points(1, seepage_col::ConfinedTop), "12");
  EXPECT_NE(find_screen("水位(透水係数逆算用)  "), nullptr);
  EXPECT_NE(find_screen("集水量(その区間での１本当り集水量×本数／集水幅)"), nullptr);
}

TEST_F(PointTable, F2DiscardsOnlyAfterYes) {
  run(kUnconfined, kFixedCollection, kGivenK, {"5", "F2", "N", "ESC"});
  EXPECT_EQ(key, "ESC");
  EXPECT_EQ(points(1, seepage_col::Distance), "5");
  run(kUnconfined, kFixedCollection, kGivenK, {"6", "F2", "Y"});
  EXPECT_EQ(key, "F2");
  EXPECT_EQ(points(1, seepage_col::Distance), "5");
  run(kUnconfined, kFixedCollection, kGivenK, {"HCLR", "7", "F1"});
  EXPECT_EQ(key, "F1");
  EXPECT_EQ(points(1, seepage_col::Distance), "7");
}

}  // namespace
}  // namespace kov::test
