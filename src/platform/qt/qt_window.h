// The main window on Qt 6 Widgets: shows the Window model (text grid, then the pixel
// primitives on top), turns key events and committed input-method text into queued key
// bytes, and repaints at most about 60 times a second when the model changed.
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>
#include <string_view>

#include "platform/window.h"

class QPainter;

namespace kov {

class ScreenWidget;

class QtWindow : public Backend {
 public:
  // Needs a QApplication. The model starts at its outer size of 1028 x 768, caption "KOV-FsⅡ".
  QtWindow();
  ~QtWindow() override;
  QtWindow(const QtWindow&) = delete;
  QtWindow& operator=(const QtWindow&) = delete;

  Window& window() { return window_; }
  QWidget* widget();
  void show();
  // The window's image as it shows now, without passing overlays (what a hard copy prints).
  QImage grab();
  int beeps() const { return beeps_; }

  void pump(Window& w, bool waiting) override;
  void hard_copy(Window& w, int content, int option) override;
  void beep(Window& w) override;
  void set_outer_size(Window& w, int width, int height) override;
  void set_caption(Window& w, std::string_view caption) override;
  void notice(Window& w, std::string_view text) override;

 private:
  Window window_;
  std::unique_ptr<ScreenWidget> widget_;
  int beeps_ = 0;
};

// Paints the model onto a painter at the window's pixel coordinates: cell backgrounds and
// glyphs of the grid, the cursor, then the primitives.
void paint_window(QPainter& p, const Window& w);

// UTF-16 text -> cp932 key bytes, one character at a time; characters without a cp932 form
// are left out and counted in `dropped`.
std::string key_text_bytes(const QString& text, int* dropped);

}  // namespace kov
