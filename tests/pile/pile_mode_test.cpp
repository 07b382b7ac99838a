// The pile position mode from the model chooser to the printed, saved and drawn results.
#include "pile/pile_mode.h"

#include <filesystem>

#include "engine/model_file.h"
#include "pile/pile_files.h"
#include "pile_fixture.h"
#include "platform/recording_printer.h"

namespace kov::test {
namespace {

namespace fs = std::filesystem;

class PileModeTest : public PileTest {
 protected:
  void SetUp() override {
    PileTest::SetUp();
    ASSERT_TRUE(write_model_file("", pile1_model(), ModelFileTarget::Own).ok);
  }
};

// The texts the listing printer was given, in order.
std::vector<std::string> printed_texts(const RecordingPrinter& p) {
  std::vector<std::string> out;
  for (const std::string& l : p.log) {
    if (l.rfind("text ", 0) != 0) continue;
    const std::size_t q = l.find('"');
    out.push_back(l.substr(q + 1, l.size() - q - 2));
  }
  return out;
}

std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t e; (e = bytes.find("\r\n", from)) != std::string::npos; from = e + 2)
    out.push_back(bytes.substr(from, e - from));
  return out;
}

// Model chosen, uplift strength 2, the list viewed, all three outputs.
const std::vector<std::string> kAllOutputs = {"RET",  "DOWN",  "RIGHT", "ESC",   "ESC",
                                              "RIGHT", "DOWN", "RIGHT", "DOWN", "RIGHT", "ESC"};

TEST_F(PileModeTest, ScanWritesSettingsListAndSheet) {
  RecordingPrinter p;
  ScopedPrinter use(p);
  SiFlag = "N";
  // An older listing's second name sees the new one: the listing is written in place.
  write_bytes("TEMP.$$4", "older\r\n");
  fs::create_hard_link("TEMP.$$4", "LIST.LNK");
  std::string screen;
  ASSERT_TRUE(run_keys(kAllOutputs, [] { FS_PCALC(""); }, screen)) << screen;

  EXPECT_EQ(read_bytes("PILE1.KUI"), golden("pile/PILE1.KUI"));
  const std::string list = read_bytes("PILE1.PTK");
  EXPECT_EQ(list, golden("pile/PILE1.PTK")) << first_difference(golden("pile/PILE1.PTK"), list);

  // The listing was printed from TEMP.$$4 and the file removed.
  EXPECT_FALSE(fs::exists("TEMP.$$4"));
  EXPECT_EQ(read_bytes("LIST.LNK"), golden("pile/TEMP.$$4"));
  std::vector<std::string> printed = printed_texts(p);
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.front(), "<杭位置適正>");
  std::vector<std::string> expected;
  for (const std::string& l : lines_of(golden("pile/TEMP.$$4"))) expected.push_back(std::string(16, ' ') + l);
  // After the title come the lines (the sheet's texts follow the listing).
  ASSERT_GT(printed.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(printed.begin() + 1, printed.begin() + 1 + expected.size()), expected);

  for (const char* f : {"FSBAK.$$1", "FSBAK.$$2", "FSBAK.$$3"}) EXPECT_FALSE(fs::exists(f)) << f;
  EXPECT_EQ(SiFlag, "N");  // the program's units are back
  const std::string sheet = read_bytes("GRAPH.$$$");
  EXPECT_EQ(sheet, golden("pile/GRAPH.$$$")) << first_difference(golden("pile/GRAPH.$$$"), sheet);
}

TEST_F(PileModeTest, FolderWithoutModelsIsTold) {
  fs::remove("PILE1.SF");
  std::string screen;
  ASSERT_TRUE(run_keys({"RET", "RET"}, [] { FS_PCALC(""); }, screen)) << screen;
  // The mode's words stand on rows of their own under the chooser's notice.
  std::vector<std::string> rows;
  for (std::size_t from = 0, e; (e = screen.find('\n', from)) != std::string::npos; from = e + 1)
    rows.push_back(screen.substr(from, e - from));
  ASSERT_GT(rows.size(), 10u);
  EXPECT_EQ(rows[8].substr(10, 34), "新規作成してください。[Hit Anykey]");
  EXPECT_EQ(rows[8].substr(44, 40), std::string(40, ' '));
  EXPECT_EQ(rows[9].substr(0, 22), "ファイルがありません  ");
  EXPECT_EQ(rows[10].substr(0, 18), "< Hit Anykey!! >  ");
}

TEST_F(PileModeTest, BackFromTheFormWritesNoSettingsOrWorkFiles) {
  SiFlag = "N";
  std::string screen;
  ASSERT_TRUE(run_keys({"RET", "F1"}, [] { FS_PCALC(""); }, screen)) << screen;
  for (const char* f : {"PILE1.KUI", "FSBAK.$$1", "FSBAK.$$2", "FSBAK.$$3"}) EXPECT_FALSE(fs::exists(f)) << f;
  // The previews are there for the form: strata, the slip cases; no groundwater line.
  for (const char* f : {"GRND01.GR", "SLIP_1.GR", "SLIP_2.GR"}) EXPECT_TRUE(fs::exists(f)) << f;
  EXPECT_FALSE(fs::exists("WATER.GR"));
  EXPECT_EQ(SiFlag, "N");
}

TEST_F(PileModeTest, StoredSettingsChooseCaseMethodAndRequiredForce) {
  write_pile_settings("PILE1.KUI", {2, "D", "350", 1});
  SlopeModel m = pile1_model();
  m.water = pile_line({{0, 1}, {100, 1}});
  ASSERT_TRUE(write_model_file("", m, ModelFileTarget::Own).ok);
  std::string screen;
  // Accepted as stored; the list viewed; file out only.
  ASSERT_TRUE(run_keys({"RET", "ESC", "ESC", "DOWN", "DOWN", "RIGHT", "ESC"}, [] { FS_PCALC(""); }, screen))
      << screen;
  EXPECT_EQ(read_bytes("PILE1.KUI"), crlf({"2", "\"D/350\"", "1"}));
  EXPECT_TRUE(fs::exists("WATER.GR"));
  const std::vector<std::string> list = lines_of(read_bytes("PILE1.PTK"));
  ASSERT_GT(list.size(), 8u);
  EXPECT_EQ(list[7].substr(0, 25), "必要抑止力 Pr  = 350.00kN");
  EXPECT_FALSE(fs::exists("TEMP.$$4"));
  EXPECT_FALSE(fs::exists("GRAPH.$$$"));
}

TEST_F(PileModeTest, UnreadableSettingsAreToldAndTheDefaultsUsed) {
  write_bytes("PILE1.KUI", crlf({"x"}));
  std::string screen;
  ASSERT_FALSE(run_keys({"RET"}, [] { FS_PCALC(""); }, screen));
  EXPECT_NE(screen.find("設定ファイル PILE1.KUI が読めません。"), std::string::npos) << screen;
  ASSERT_TRUE(run_keys({"RET", "RET", "F1"}, [] { FS_PCALC(""); }, screen)) << screen;
  EXPECT_EQ(read_bytes("PILE1.KUI"), crlf({"x"}));
}

TEST_F(PileModeTest, InvalidSlipOfTheChosenCaseIsToldAndNothingIsLeft) {
  SlopeModel m = pile1_model();
  m.slip[1].segments[1] = {shape::ThreePoint, 1, {24, 6}, {36, 9}, {48, 12}};
  ASSERT_TRUE(write_model_file("", m, ModelFileTarget::Own).ok);
  std::string screen;
  ASSERT_TRUE(run_keys({"RET", "ESC", "RET"}, [] { FS_PCALC(""); }, screen)) << screen;
  EXPECT_NE(screen.find("３点円弧が間違っています！"), std::string::npos) << screen;
  for (const char* f : {"FSBAK.$$1", "FSBAK.$$2", "FSBAK.$$3"}) EXPECT_FALSE(fs::exists(f)) << f;
}

}  // namespace
}  // namespace kov::test
