// The shipped sample edited by hand, through the built kovfs-headless: a number item takes
// the number its text starts with ("40m" is 40), and an HWL kept as its typed text ("10m")
// stays as typed while every mode that reads the model calculates with its value.
#include <gtest/gtest.h>

#include <filesystem>

#include "road_fixture.h"

namespace kov::test {
namespace {

namespace fs = std::filesystem;

const std::string kUnreadable = "モデルファイル SAMPLE.SF が読めません";

// The shipped program folder in `dir`, the text `from` of its sample replaced by `to`.
void sample_folder(const fs::path& dir, const std::string& from, const std::string& to) {
  fs::copy(fixture_path("../data/program"), dir, fs::copy_options::recursive);
  std::string sample = read_bytes(dir / "DATA" / "SAMPLE.SF");
  ASSERT_NE(sample.find(from), std::string::npos);
  write_bytes(dir / "DATA" / "SAMPLE.SF", sample.replace(sample.find(from), from.size(), to));
}

TEST(NumberReading, AWindowItemWithItsUnitOpensAndIsSavedAsItsNumber) {
  TempDir dir;
  sample_folder(dir.path(), "\r\n70,40,0,0\r\n", "\r\n70,40m,0,0\r\n");
  Outcome page = run_road(dir.path(), {"1", "1", "2", "RET"});
  ASSERT_EQ(page.status, 0) << page.out;
  EXPECT_EQ(page.out.find(u(kUnreadable)), std::string::npos) << page.out;
  EXPECT_NE(page.out.find(u("ｸﾞﾗﾌ Xmax        ［   70.0 ］")), std::string::npos) << page.out;
  EXPECT_NE(page.out.find(u("ｸﾞﾗﾌ Ymax        ［   40.0 ］")), std::string::npos) << page.out;

  // Paged through and calculated, the model is saved as the shipped sample (the clock is
  // the sample's own date): Ymax is the number 40.
  std::vector<std::string> keys = {"1", "1", "2", "RET"};
  keys.insert(keys.end(), 21, "RET");
  keys.insert(keys.end(), 8, "ESC");
  Outcome r = run_road(dir.path(), keys);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find(u("ハードコピー（Y/N）")), std::string::npos) << r.out;
  const std::string shipped = read_bytes(fixture_path("../data/program/DATA/SAMPLE.SF"));
  const std::string saved = read_bytes(dir.path() / "DATA" / "SAMPLE.SF");
  EXPECT_EQ(saved, shipped) << first_difference(shipped, saved);
}

// Each mode on the sample with a drawdown from HWL to LWL 0 with μ 0.5, its HWL typed as
// "10m", as "10" and left empty: "10m" gives what "10" gives, and where the drawdown reaches
// the slip (not in the dam mode, whose levels are its own conditions) "" gives another result.
TEST(NumberReading, AnHwlWithItsUnitIsKeptAndEveryModeCalculatesWithItsNumber) {
  std::vector<std::string> plain = {"1", "1", "2", "RET"};
  plain.insert(plain.end(), 8, "ESC");
  // The reports show the drawdown as FORMAT(HWL, "####.##m →"), FORMAT(LWL, "####.##m "),
  // FORMAT(μ × 100, "(μ=###%)").
  const std::string drawdown = "湛 水 条 件：  10.00m →   0.00m (μ= 50%)";
  const struct {
    const char* mode;
    std::vector<std::string> keys;
    const char* output;  // the file in DATA that holds the results; "" for the results screen
    bool hwl_counts;
    std::string shows;  // in the output with HWL 10
  } rows[] = {
      {"plain run", plain, "", true, "( 1)  "},
      {"batch report file", {"1", "1", "4", "5", "Y", "ESC"}, "SAMPLE.FPR", true, drawdown},
      {"trial arc", {"1", "3", "RET", "ESC", "N", "DOWN", "DOWN", "RIGHT", "ESC"}, "SAMPLE.EPR", true, drawdown},
      {"dam water level",
       {"1", "2", "RET", "DOWN", "DOWN", "DOWN", "DOWN", "1", "ESC", "X", "RET", "12", "RET", "8", "RET", ".4", "ESC",
        "N", "DOWN", "DOWN", "RIGHT", "ESC"},
       "SAMPLE.DPR", false, "湛 水 条 件：  12.00m →   8.00m (μ= 40%)"},
      {"pile position", {"1", "4", "RET", "ESC", "ESC", "DOWN", "DOWN", "RIGHT", "ESC"}, "SAMPLE.PTK", true,
       "必要抑止力 Pr  = "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.mode);
    std::string result[3];
    const char* const hwl[3] = {"10m", "10", ""};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(std::string("HWL \"") + hwl[i] + "\"");
      TempDir dir;
      const std::string line = std::string("\"F\",\"") + hwl[i] + "\",\"\",\".5\"";
      sample_folder(dir.path(), "\"F\",\"\",\"\",\"\"", line);
      const Outcome r = run_road(dir.path(), row.keys);
      EXPECT_EQ(r.status, 0) << r.out;
      EXPECT_EQ(r.out.find(u(kUnreadable)), std::string::npos) << r.out;
      if (*row.output) {
        const fs::path file = dir.path() / "DATA" / row.output;
        if (fs::exists(file)) result[i] = read_bytes(file);
      } else if (const std::size_t at = r.out.find(row.shows); at != std::string::npos) {
        result[i] = r.out.substr(at, r.out.find('\n', at) - at);  // the case's Fs and Pr
      }
      EXPECT_FALSE(result[i].empty()) << "no results: " << r.out;
      // The model file keeps the text as typed.
      EXPECT_NE(read_bytes(dir.path() / "DATA" / "SAMPLE.SF").find("\r\n" + line + "\r\n"), std::string::npos);
    }
    EXPECT_NE(result[0].find(row.shows), std::string::npos) << cp932_to_utf8_lossy(result[0]);
    EXPECT_EQ(result[0], result[1]) << first_difference(result[1], result[0]);
    if (row.hwl_counts) {
      EXPECT_NE(result[2], result[1]);
    }
  }
}

}  // namespace
}  // namespace kov::test
