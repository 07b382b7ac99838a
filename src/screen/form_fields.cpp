// Line fields and choice fields of the forms.
#include "screen/form_fields.h"

#include "platform/cp932.h"
#include "platform/window.h"
#include "screen/field_editor.h"
#include "screen/key_names.h"
#include "screen/number_text.h"

namespace kov {

namespace {

// Colour numbers for the active label, a text value and a number value.
constexpr int kActiveColor = 15, kTextValueColor = 5, kValueColor = 7;
// Each bracket takes two columns, so a field needs its shown text plus 4.
const std::string kOpen = "［", kClose = "］";

// A picture holding "&" is text; any other is a number picture.
bool is_text_field(const std::string& picture) { return picture.find('&') != std::string::npos; }

// A picture of 3 bytes or fewer gets a box of 5 columns.
int box_width(const std::string& picture) { return picture.size() > 3 ? static_cast<int>(picture.size()) : 5; }

// Positions arrive 1-based and print 0-based. An inactive label gets two blanks where the active
// one has "☆", so the text does not move.
void draw_label(int frame_color, const std::string& label, int col, int row, bool active) {
  Window& w = win();
  w.color(active ? kActiveColor : frame_color);
  w.print_at(col - 1, row - 1, (active ? "☆" : "  ") + label);
}

// The value as a field shows it while not active; ends in the frame colour.
// Returns the number of columns written.
int draw_line_value(int frame_color, const std::string& picture, const std::string& value, int col, int row) {
  Window& w = win();
  std::string shown;
  int color = kValueColor;
  if (is_text_field(picture)) {
    shown = format_picture_text(picture, value);
    color = kTextValueColor;
  } else if (!value.empty()) {
    shown = format_picture_d(picture, text_value(value));
  } else {
    // An empty number shows blanks of the box width in the frame colour.
    shown.assign(box_width(picture), ' ');
    color = frame_color;
  }
  w.color(frame_color);
  w.print_at(col - 1, row - 1, kOpen);
  w.color(color);
  w.print(shown, PrintEnd::Semicolon);
  w.color(frame_color);
  w.print(kClose, PrintEnd::Semicolon);
  return static_cast<int>(shown.size()) + 4;
}

// Prints every option in the value colour, then prints the chosen one again in the active colour
// at its own start.
void draw_options(int frame_color, const SplitOptions& opts, int choice, int col, int row) {
  Window& w = win();
  w.color(frame_color);
  w.print_at(col - 1, row - 1, kOpen);
  w.color(kValueColor);
  for (const auto& t : opts.texts) w.print(" " + t, PrintEnd::Semicolon);
  w.color(frame_color);
  w.print(kClose, PrintEnd::Semicolon);
  if (choice >= 1 && choice <= static_cast<int>(opts.texts.size())) {
    w.color(kActiveColor);
    // "［" fills cells col - 1 and col, a blank follows: option text from col + 2 + start
    w.print_at(col + 2 + static_cast<int>(opts.starts[choice - 1]), row - 1, opts.texts[choice - 1]);
  }
}

// Strips leading ASCII blanks and the byte pair 0x81 0x40, in any mix, up to the first other byte.
void strip_leading_blanks(std::string& s) {
  std::size_t i = 0;
  for (;;) {
    if (i < s.size() && s[i] == ' ') {
      ++i;
    } else if (i + 1 < s.size() && static_cast<unsigned char>(s[i]) == 0x81 &&
               static_cast<unsigned char>(s[i + 1]) == 0x40) {
      i += 2;
    } else {
      break;
    }
  }
  s.erase(0, i);
}

}  // namespace

// Each "$" ends an option, and anything after the last one is dropped. "YES$NO$" gives "YES" at 0
// and "NO" at 4, which draw_options prints at col + 2 and col + 6; a list without "$" gives no
// options.
SplitOptions split_options(const OptionList& options) {
  SplitOptions out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < options.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(options[i]);
    if (is_lead_byte(b) && i + 1 < options.size()) {  // "$" is never half of a character
      ++i;
      continue;
    }
    if (b == '$') {
      out.texts.push_back(options.substr(start, i - start));
      out.starts.push_back(start);
      start = i + 1;
    }
  }
  return out;
}

void INP_L2(int frame_color, const std::string& label, const std::string& picture, std::string& value,
            int label_col, int label_row, int value_col, int value_row, std::string& key) {
  Window& w = win();
  const int box = box_width(picture);
  // Done before the field is drawn, so leading blanks are never part of the edit.
  strip_leading_blanks(value);
  draw_label(frame_color, label, label_col, label_row, true);
  w.color(frame_color);
  // Blanks the whole box before editing.
  w.print_at(value_col - 1, value_row - 1, kOpen + std::string(box, ' ') + kClose);
  w.show_cursor(false);
  // The cursor goes just inside the opening bracket.
  w.locate(value_col + 1, value_row - 1);

  // The editor cuts a value longer than the field; one passed over without an edit comes
  // back whole, so leaving a field never loses what it was given.
  const std::string given = value;
  // INP_EDT is asked again while it answers "-2" with width above 0; the width it leaves is the
  // room checked below.
  int width = box;
  std::string k;
  do {
    INP_EDT(value, width, k);
  } while (k == "-2" && width > 0);
  if (k == "-2") k = "RET";  // no room at all on the line: leave the field as it is
  const std::size_t room = width > 0 ? static_cast<std::size_t>(width) : 0;
  // e.g. a 30-byte value in a 20-column room, left as its fitted first 20 bytes, comes back as all
  // 30.
  if (given.size() > room && value == given.substr(0, cp932_fit(given, room))) value = given;

  draw_label(frame_color, label, label_col, label_row, false);
  w.show_cursor(false);
  int shown = draw_line_value(frame_color, picture, value, value_col, value_row);
  if (shown < box + 4) {  // a shorter picture than the box: blank the rest of the box
    w.color(kValueColor);
    w.print(std::string(box + 4 - shown, ' '), PrintEnd::Semicolon);
  }
  // key is written only after the field is redrawn inactive.
  key = k;
  w.color(kValueColor);
}

void INP_L3(int frame_color, const std::string& label, const std::string& picture, const std::string& value,
            int label_col, int label_row, int value_col, int value_row) {
  draw_label(frame_color, label, label_col, label_row, false);
  win().show_cursor(false);
  draw_line_value(frame_color, picture, value, value_col, value_row);
}

void INP_S2(int frame_color, const std::string& label, const OptionList& options, int& choice, int label_col,
            int label_row, int value_col, int value_row, std::string& key) {
  Window& w = win();
  SplitOptions opts = split_options(options);
  const int count = static_cast<int>(opts.texts.size());
  // An out-of-range choice starts at 1 and is written back that way.
  if (choice < 1 || choice > count) choice = 1;
  for (;;) {
    w.show_cursor(false);
    draw_label(frame_color, label, label_col, label_row, true);
    draw_options(frame_color, opts, choice, value_col, value_row);
    KeyName k;
    for (;;) {
      k = wait_key_name();
      // Other keys are ignored; with no options, LEFT and RIGHT are ignored too.
      if (is_field_exit_key(k) || ((k == "RIGHT" || k == "LEFT") && count > 0)) break;
    }
    if (k == "RIGHT") {
      // Wraps both ways: with 3 options, RIGHT on 3 gives 1 and LEFT on 1 gives 3.
      choice = choice >= count ? 1 : choice + 1;
    } else if (k == "LEFT") {
      choice = choice <= 1 ? count : choice - 1;
    } else {
      // Every other exit key leaves the field and is written to key.
      key = k;
      break;
    }
  }
  // Redrawn inactive with the final choice.
  draw_label(frame_color, label, label_col, label_row, false);
  draw_options(frame_color, opts, choice, value_col, value_row);
  w.color(kValueColor);
}

void INP_S3(int frame_color, const std::string& label, const OptionList& options, int& choice, int label_col,
            int label_row, int value_col, int value_row) {
  SplitOptions opts = split_options(options);
  // Clamped as in INP_S2 and written back.
  if (choice < 1 || choice > static_cast<int>(opts.texts.size())) choice = 1;
  draw_label(frame_color, label, label_col, label_row, false);
  draw_options(frame_color, opts, choice, value_col, value_row);
}

}  // namespace kov
