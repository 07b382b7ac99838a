// Main window sizing at start, the cover panel and the menu panel.
#include "screen/cover.h"

#include <cmath>

#include "platform/files.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "screen/file_utils.h"

namespace kov {

namespace {

int px(float v) { return static_cast<int>(std::nearbyint(v)); }

// Grows the window from 100 x 100 in equal steps up to 1028 x 768.
void grow_window(int step) {
  int w = 100, h = 100;
  for (;;) {
    w += step;
    h += step;
    int W = w > 1020 ? 1028 : w;
    int H = h > 760 ? 768 : h;
    win().set_outer_size(W, H);
    if (W >= 1028) break;
  }
}

const std::string kCoverFile = "COVER.FNT";

}  // namespace

bool cover_file_exists() {
  int16_t found = 0;
  F_KFILE("", "", "COVER", "FNT", found);
  return found != 0;
}

int read_cover_area() {
  int n = free_file_number();
  try {
    open_file(kCoverFile, n, FileMode::Input);
  } catch (const KovError&) {
    return 1;  // not readable (a folder of that name, no access): the small layout
  }
  int v = 0;
  try {
    v = read_int_field(n);
  } catch (const KovError&) {
    v = 0;  // no number: the small layout
  }
  close_file(n);
  return v == 2 ? 2 : 1;
}

void write_cover_area(int value) {
  int n = free_file_number();
  open_file(kCoverFile, n, FileMode::Output, WriteSafety::ReplaceByRename);
  try {
    write_record(n, {value});
  } catch (...) {
    abandon_file(n);  // the old setting stays
    throw;
  }
  close_file(n);
}

void FOCOVERINITIAL() {
  grow_window(50);
  win().cls();
  int area = 1;
  if (cover_file_exists()) {
    area = read_cover_area();
  } else {
    try {
      write_cover_area(1);
    } catch (const KovError&) {
      // a program folder that cannot be written: start in the small layout all the same
    }
  }
  apply_cover_area(area);
}

void WINZOOM() { grow_window(20); }

void COVERSCREEN() {
  Window& w = win();
  if (CoverArea == 2) {
    constexpr float s = 1.27f;
    w.fill_box(0, 0, px(664 * s), px(434 * s), 15);
    w.fill_box(px(2 * s), px(2 * s + 0.5f), px(662 * s), px(432 * s), 0);
  } else {
    w.fill_box(0, 0, 664, 434, 15);
    w.fill_box(2, 2, 662, 432, 0);
  }
}

void MENUSCREEN(float a, float b, float t, float u) {
  Window& w = win();
  w.color(7, 2);
  COVERSCREEN();
  int c = MenuFrameColor == 0 ? 11 : MenuFrameColor;
  float L, T, R, B;
  if (CoverArea == 2) {
    constexpr float s = 1.23f;
    L = (a - 3) * s;
    T = (t - 0.5f) * s;
    R = (b + 4.5f) * s;
    B = (u + 2.5f) * s - 1;
  } else {
    L = a - 3;
    T = t - 1.5f;
    R = b + 4.5f;
    B = u + 1;
  }
  w.fill_box(px(8 * (L + 1)), px(18 * (T + 0.5f)), px(8 * (R + 1)), px(18 * (B + 0.5f)), c);
  w.fill_box(px(8 * L), px(18 * T), px(8 * R - 1), px(18 * B - 2), 14);
  w.fill_box(px(8 * L + 2), px(18 * T + 2), px(8 * R - 3), px(18 * B - 4), 3);
}

void apply_cover_area(int value) {
  CoverArea = value;
  win().set_layout(value);
}

}  // namespace kov
