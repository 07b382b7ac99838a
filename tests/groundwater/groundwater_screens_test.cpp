// The groundwater analysis on the headless window: the entry procedure from the file chooser
// through the conditions form and the point table to the report in the text viewer.
#include "groundwater/groundwater_screens.h"

#include "editors/grid_test_support.h"
#include "groundwater/seepage_section.h"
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
  std::vector<std::string> keys = {"RET",                                                  // no .WT2 file yet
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

}  // namespace
}  // namespace kov::test
