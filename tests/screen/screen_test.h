// Helpers shared by the screen kit's tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/headless/headless.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "screen/key_names.h"
#include "support/test_support.h"

namespace kov::test {

// Every test starts from the program's start values.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_program_state(); }
  void TearDown() override { reset_program_state(); }
};

// Narrow literals are cp932; assertions compare UTF-8 so that failures read well:
// EXPECT_EQ(txt(w, 3, 1, 4), utf("表示")).
inline std::string utf(const std::string& cp932) { return cp932_to_utf8_lossy(cp932); }
inline std::string txt(const Window& w, int col, int row, int len) { return utf(w.row_text(row, col, len)); }

// Text of a row as UTF-8 with the trailing blanks removed.
inline std::string row_utf8(const Window& w, int row) {
  std::string s = cp932_to_utf8_lossy(w.row_text(row));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

inline int count_kind(const Window& w, Primitive::Kind k) {
  int n = 0;
  for (const auto& p : w.primitives()) n += p.kind == k;
  return n;
}

inline bool has_box(const Window& w, Primitive::Kind k, int x1, int y1, int x2, int y2, int color) {
  for (const auto& p : w.primitives())
    if (p.kind == k && p.x1 == x1 && p.y1 == y1 && p.x2 == x2 && p.y2 == y2 && p.color == color) return true;
  return false;
}

inline bool has_text(const Window& w, int x, int y, const std::string& cp932, int color) {
  for (const auto& p : w.primitives())
    if (p.kind == Primitive::Kind::Text && p.x1 == x && p.y1 == y && p.text == cp932 && p.color == color)
      return true;
  return false;
}

// What the window showed when the program waited for a key.
struct Snapshot {
  std::vector<std::string> rows;               // cp932 bytes per row
  std::vector<std::vector<unsigned char>> fg;  // logical text colour per cell
  int cursor_col = 0, cursor_row = 0;
  bool cursor_visible = false;
  std::string text(int col, int row, int len) const { return utf(rows[row].substr(col, len)); }
  int color(int col, int row) const { return fg[row][col]; }
};

// A headless window that keeps a snapshot every time the program waits for a key.
class RecordingWindow {
 public:
  explicit RecordingWindow(std::vector<std::string> script = {}) : window_(&backend_) {
    backend_.set_script(std::move(script));
    previous_ = &win();
    set_window(&window_);
  }
  ~RecordingWindow() { set_window(previous_); }
  RecordingWindow(const RecordingWindow&) = delete;
  RecordingWindow& operator=(const RecordingWindow&) = delete;
  Window& window() { return window_; }
  HeadlessBackend& backend() { return backend_; }
  const std::vector<Snapshot>& waits() const { return backend_.snaps; }

 private:
  struct Recorder : HeadlessBackend {
    std::vector<Snapshot> snaps;
    void pump(Window& w, bool waiting) override {
      if (waiting && w.pending_keys() == 0) {
        Snapshot s;
        for (int r = 0; r < w.rows(); ++r) {
          s.rows.push_back(w.row_text(r));
          std::vector<unsigned char> f;
          for (int c = 0; c < w.cols(); ++c) f.push_back(w.cell(c, r).fg);
          s.fg.push_back(std::move(f));
        }
        s.cursor_col = w.cursor_col();
        s.cursor_row = w.cursor_row();
        s.cursor_visible = w.cursor_visible();
        snaps.push_back(std::move(s));
      }
      HeadlessBackend::pump(w, waiting);
    }
  };
  Recorder backend_;
  Window window_;
  Window* previous_;
};

// A screen test in a fresh current folder (small layout), with one recording window a run.
class ScreenFolderTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    CoverArea = 1;
  }
  // A new window with the key script; the function keys have their codes, as every earlier
  // screen of the program has given them.
  void start(std::vector<std::string> keys) {
    rw.reset();  // the old window puts its predecessor back first
    rw = std::make_unique<RecordingWindow>(std::move(keys));
    KEY_DEF(0, {});
  }
  TempDir dir;
  std::unique_ptr<RecordingWindow> rw;
};

inline std::string text_of(const Snapshot& s, int col, int row, std::size_t len) {
  return s.text(col, row, static_cast<int>(len));
}
inline std::string text_of(const Window& w, int col, int row, std::size_t len) {
  return txt(w, col, row, static_cast<int>(len));
}

}  // namespace kov::test

// The screen (a Window or a Snapshot) shows the cp932 text `expected` at (col, row).
#define EXPECT_SHOWS(screen, col, row, expected)                                                  \
  EXPECT_EQ(::kov::test::text_of(screen, col, row, std::string(expected).size()),               \
            ::kov::test::utf(expected))
