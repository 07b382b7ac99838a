// Fixture of the design-standards tests: a fresh program folder with its design-standard
// folder and a recording window.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/units.h"
#include "platform/files.h"
#include "screen/screen_test.h"
#include "standards/design_standards.h"

namespace kov::test {

class StandardsTest : public ScreenFolderTest {
 protected:
  void SetUp() override {
    ScreenFolderTest::SetUp();
    make_folder(design_standard_folder());
  }
  void TearDown() override {
    for (std::string* f : {&PileStandardFile, &AnchorStandardFile, &ConcreteStandardFile, &RebarStandardFile,
                           &BearingStandardFile})
      f->clear();
    ScreenFolderTest::TearDown();
  }
  // The host paths of the design-standard folder and of a file in it.
  std::filesystem::path standard_folder() const { return dir.path() / cp932_to_utf8_lossy("設計基準"); }
  std::filesystem::path standard_path(const std::string& file) const {
    return standard_folder() / cp932_to_utf8_lossy(file);
  }
  std::string standard_bytes(const std::string& file) const { return read_bytes(standard_path(file)); }
  void put_standard(const std::string& file, const std::vector<std::string>& lines) const {
    write_bytes(standard_path(file), crlf(lines));
  }
  // Runs a kind driver on the keys; every key must be used.
  void run_kind(StandardKindId id, std::vector<std::string> keys) {
    start(std::move(keys));
    edit_standard_kind(standard_kind(id));
    EXPECT_EQ(rw->backend().script_left(), 0u);
  }
  // Whether some wait showed the text at (col, row).
  bool shown(const std::string& text, int col, int row) const {
    for (const Snapshot& s : rw->waits())
      if (s.text(col, row, static_cast<int>(text.size())) == utf(text)) return true;
    return false;
  }
  // Whether some wait showed the text anywhere.
  bool shown_anywhere(const std::string& text) const {
    for (const Snapshot& s : rw->waits())
      for (const std::string& row : s.rows)
        if (row.find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace kov::test
