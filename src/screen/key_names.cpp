// Key names, the function-key label bar and the waits for a key.
#include "screen/key_names.h"

#include "platform/program_state.h"
#include "platform/window.h"

namespace kov {

namespace {

struct NamedCode {
  unsigned char code;
  const char* name;
};

// INP_V scans this table in order and takes the first entry whose code equals the byte.
constexpr NamedCode kNames[] = {
    {30, "UP"},   {31, "DOWN"}, {29, "LEFT"}, {28, "RIGHT"}, {20, "SUP"},  {19, "SDOWN"},
    {13, "RET"},  {27, "ESC"},  {18, "INS"},  {127, "DEL"},  {8, "BS"},    {9, "TAB"},
    {11, "HCLR"}, {21, "HELP"}, {1, "F1"},    {2, "F2"},     {25, "F3"},   {6, "F4"},
    {7, "F5"},    {16, "F6"},   {17, "F7"},   {22, "F8"},    {23, "F9"},   {24, "F10"},
    {5, "F11"},   {4, "F12"},
};

// The one-byte text each function key queues.
constexpr unsigned char kFunctionCodes[12] = {1, 2, 25, 6, 7, 16, 17, 22, 23, 24, 5, 4};

// Indexes outside the vector read as one shared empty string, so callers may pass a short or empty
// label list.
const std::string& label_at(const FKeyLabels& labels, std::size_t i) {
  static const std::string empty;
  return i < labels.size() ? labels[i] : empty;
}

// Pixel geometry of the bar in one layout.
struct BarLayout {
  int first_x[3];    // x1 of the first button of each group (buttons 1-4, 5-8, 9-10)
  int step;          // distance between buttons of a group
  int button_w;      // x2 - x1
  int button_y1, button_y2, label_y;
  int esc_x1, esc_y1, esc_x2, esc_y2, esc_text_x, esc_text_y;
};

// KEY_DEF picks one of these by CoverArea == 2.
constexpr BarLayout kSmallBar{{38, 280, 522}, 56, 48, 396, 414, 397, 38, 370, 135, 387, 40, 371};
constexpr BarLayout kLargeBar{{83, 368, 653}, 66, 52, 469, 487, 470, 83, 443, 180, 460, 85, 444};

struct ExplainBox {
  int x1, y1, x2, y2;  // label box
  int tx, ty;          // its text
  int fx2, fy2;        // frame: from (x2, y1) to (fx2, fy2)
};

// The large layout distinguishes mode 1 from every other mode; the small layout has separate boxes
// for modes 1 and 3, and every other mode gets the third box.
ExplainBox explain_box(bool large, int mode) {
  if (large) {
    if (mode == 1) return {83, 390, 185, 412, 81, 392, 771, 460};
    return {83, 371, 185, 393, 81, 373, 771, 460};
  }
  if (mode == 1) return {38, 317, 140, 339, 36, 319, 626, 387};
  if (mode == 3) return {38, 279, 140, 301, 36, 281, 626, 379};
  return {38, 298, 140, 320, 36, 300, 626, 387};
}

// With test_device set and PlotDevice other than "CONS:", it returns right after printing the
// prompt, without waiting. RET clears the screen. F1 first blanks the prompt row so it is not
// copied, makes the hard copy, then clears.
void wait_for_exit_key(bool test_device) {
  Window& w = win();
  w.color(2);
  w.print_at(0, 0, std::string(24, ' '));
  w.print_at(0, 0, "[ <Enter>EXIT <F1>COPY ]");
  if (test_device && PlotDevice != "CONS:") return;
  for (;;) {
    std::string k = w.wait_key();
    // Naming is needed so the comparisons below see "RET" and "F1" rather than raw bytes.
    INP_V(k);
    if (k == "RET") {
      w.cls();
      return;
    }
    if (k == "F1") {
      w.print_at(0, 0, std::string(27, ' '));
      w.hard_copy(2, 1);
      w.cls();
      return;
    }
  }
}

}  // namespace

// Keys longer than one byte, and bytes not in kNames, are left exactly as read.
void INP_V(std::string& key) {
  if (key.size() != 1) return;
  unsigned char b = static_cast<unsigned char>(key[0]);
  for (const auto& n : kNames) {
    if (n.code != b) continue;
    key = n.name;
    // The key has already been renamed, so the caller still receives "F11" after the copy is
    // printed.
    if (b == 5) win().hard_copy(2, 0);
    return;
  }
}

void KEY_DEF(int mode, const FKeyLabels& labels) {
  Window& w = win();
  // Always assigns all twelve keys, key i + 1 getting kFunctionCodes[i]. Mode 0 stops after this
  // and draws nothing.
  for (int i = 0; i < 12; ++i) w.set_function_key(i + 1, std::string(1, static_cast<char>(kFunctionCodes[i])));
  if (mode == 0) return;

  constexpr int kBoxColor = 13, kTextColor = 0;
  bool large = CoverArea == 2;
  const BarLayout& b = large ? kLargeBar : kSmallBar;

  ExplainBox e = explain_box(large, mode);
  w.fill_box(e.x1, e.y1, e.x2, e.y2, kBoxColor);
  w.text(e.tx, e.ty, "《 解  説 》", kTextColor);
  w.box(e.x2, e.y1, e.fx2, e.fy2, kBoxColor);

  w.fill_box(b.esc_x1, b.esc_y1, b.esc_x2, b.esc_y2, kBoxColor);
  w.text(b.esc_text_x, b.esc_text_y, " ESC /" + label_at(labels, 11), kTextColor);

  // Button k of group g starts at first_x[g] + step * k. Example: in the small layout, F6 is group
  // 1 with k 1, giving x1 = 280 + 56 = 336 and x2 = 384.
  constexpr int kGroupStart[3] = {1, 5, 9}, kGroupSize[3] = {4, 4, 2};
  for (int g = 0; g < 3; ++g) {
    for (int k = 0; k < kGroupSize[g]; ++k) {
      int x1 = b.first_x[g] + b.step * k;
      w.fill_box(x1, b.button_y1, x1 + b.button_w, b.button_y2, kBoxColor);
      const std::string& label = label_at(labels, static_cast<std::size_t>(kGroupStart[g] + k));
      // An empty label leaves its button as a plain box.
      if (!label.empty()) w.text(x1 + 2, b.label_y, label, kTextColor);
    }
  }
}

void STOPKEY() { win().wait_key(); }

void INKEYQ() { wait_for_exit_key(true); }

void INKEYQ2() { wait_for_exit_key(false); }

KeyName wait_key_name() {
  std::string k = win().wait_key();
  INP_V(k);
  return k;
}

// Accepts exactly "F1".."F9" and "F10".."F12"; "F0", "F13" and "F1x" are refused.
bool is_function_key(const KeyName& k) {
  if (k.size() < 2 || k.size() > 3 || k[0] != 'F') return false;
  if (k.size() == 2) return k[1] >= '1' && k[1] <= '9';
  return k[1] == '1' && k[2] >= '0' && k[2] <= '2';
}

bool is_field_exit_key(const KeyName& k) {
  return k == "UP" || k == "DOWN" || k == "SUP" || k == "SDOWN" || k == "RET" || k == "ESC" ||
         is_function_key(k);
}

}  // namespace kov
