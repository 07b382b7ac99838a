// In-memory window for tests: keys come from a script of key names and texts, and
// everything shown (grid, primitives, hard copies, beeps) is kept for assertions.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/window.h"

namespace kov {

class HeadlessBackend : public Backend {
 public:
  // Script items: a key name ("UP", "DOWN", "LEFT", "RIGHT", "SUP"/"PGDN", "SDOWN"/"PGUP",
  // "RET", "ESC", "INS", "DEL", "BS", "TAB", "HCLR"/"HOME", "SHOME", "HELP"/"END",
  // "F1".."F12", "CTRL+A".."CTRL+Z") or a text, typed byte by byte as cp932. A text that
  // is valid UTF-8 (script files) is converted; otherwise it is taken as cp932 (literals in
  // the project's sources).
  // A line that starts with '"' is always text (the quote dropped).
  void set_script(std::vector<std::string> items);
  void add_script(std::vector<std::string> items);
  std::size_t script_left() const { return script_.size(); }

  void pump(Window& w, bool waiting) override;
  void hard_copy(Window& w, int content, int option) override;
  void beep(Window& w) override;
  void set_outer_size(Window& w, int width, int height) override;
  void set_caption(Window& w, std::string_view caption) override;

  struct HardCopy {
    int content, option;
    std::vector<std::string> rows;  // grid rows at the time of the copy (cp932)
    std::size_t primitives;
  };
  std::vector<HardCopy> hard_copies;
  int beeps = 0;
  std::vector<std::pair<int, int>> outer_sizes;

 private:
  void feed_one(Window& w);
  std::deque<std::string> script_;
};

// The bytes one script item queues; empty for an unknown function key text.
// Throws std::invalid_argument for text that has no cp932 form.
std::string script_item_bytes(const Window& w, const std::string& item);

// A window with a headless backend, installed as the program's window while it lives.
class HeadlessWindow {
 public:
  explicit HeadlessWindow(std::vector<std::string> script = {});
  ~HeadlessWindow();
  Window& window() { return window_; }
  HeadlessBackend& backend() { return backend_; }
  // The grid as UTF-8 lines, trailing blanks kept.
  std::vector<std::string> grid_utf8() const;
  std::string grid_utf8_text() const;

 private:
  HeadlessBackend backend_;
  Window window_;
  Window* previous_;
};

}  // namespace kov
