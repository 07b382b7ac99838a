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
  std::string screen;
  ASSERT_TRUE(run_keys(kAllOutputs, [] { FS_PCALC(""); }, screen)) << screen;

  EXPECT_EQ(read_bytes("PILE1.KUI"), golden("pile/PILE1.KUI"));
  const std::string list = read_bytes("PILE1.PTK");
  EXPECT_EQ(list, golden("pile/PILE1.PTK")) << first_difference(golden("pile/PILE1.PTK"), list);

  // The listing was printed from TEMP.$$4 and the file removed.
  EXPECT_FALSE(fs::exists("TEMP.$$4"));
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

}  // namespace
}  // namespace kov::test
