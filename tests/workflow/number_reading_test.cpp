// The shipped sample edited by hand, through the built kovfs-headless: a number item takes
// the number its text starts with ("40m" is 40).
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

}  // namespace
}  // namespace kov::test
