// Full-screen forms.
#include "screen/form_screen.h"

#include <algorithm>
#include <stdexcept>

#include "platform/program_state.h"
#include "platform/window.h"
#include "screen/cover.h"
#include "screen/number_text.h"
#include "screen/string_helpers.h"

namespace kov {

namespace {

constexpr int kHelpCol = 19, kHelpWidth = 69;

enum class HelpKind { Page, PerField3, PerField4 };

// True only for a function key whose slot in ends holds -1. The slot is the key name's last digit,
// so "F3" reads ends[3] and "F12" reads ends[2]. A slot past the end of ends never ends the form.
bool ends_form(const FKeyEndFlags& ends, const KeyName& key) {
  if (!is_function_key(key)) return false;
  // is_function_key has already made the last character a digit, so this yields 0..9.
  std::size_t slot = static_cast<std::size_t>(key.back() - '0');
  return slot < ends.size() && ends[slot] == -1;
}

// Makes sure every parallel array that the form reads at 1..n is long enough, so later subscripts
// stay in range. Example: n = 3 needs at least 4 elements in each vector, because element 0 is
// unused. help is required only when a per-field kind will read it.
void check_fields(int n, const FormFieldSpec& f, HelpKind kind) {
  auto has = [n](std::size_t size) { return size > static_cast<std::size_t>(n); };
  if (n < 1 || !has(f.labels.size()) || !has(f.pictures.size()) || !has(f.values.size()) ||
      !has(f.choices.size()) || !has(f.label_cols.size()) || !has(f.label_rows.size()) ||
      !has(f.value_cols.size()) || !has(f.value_rows.size()) || (kind != HelpKind::Page && !has(f.help.size())))
    throw std::invalid_argument("form: fields 1..n are needed");
}

// The range a field's value breaks, if any.
std::optional<NumberRange> broken_range(const FormFieldSpec& f, int i) {
  // Choice fields (empty picture), pictures holding '&' and empty values are never range-checked.
  if (f.pictures[i].empty() || f.pictures[i].find('&') != std::string::npos || f.values[i].empty())
    return std::nullopt;
  // ranges may be shorter than the other arrays when no range was set for a field, so a missing or
  // empty slot means no limit.
  if (static_cast<std::size_t>(i) >= f.ranges.size() || !f.ranges[i]) return std::nullopt;
  double v = text_value(f.values[i]);
  // Both ends are inclusive. With min 1 and max 10, a typed 10 passes and 10.5 is refused.
  if (v >= f.ranges[i]->min && v <= f.ranges[i]->max) return std::nullopt;
  return f.ranges[i];
}

// Tells the user in the explanation rows that the value is out of range; waits for a key.
void tell_out_of_range(const NumberRange& r, int first_row) {
  Window& w = win();
  w.color(7);
  // Blanks every row from first_row down to row 20 before the message, and again after the key, so
  // the help lines can be redrawn on a clear area.
  for (int row = first_row; row <= 20; ++row) w.print_at(kHelpCol, row, std::string(kHelpWidth, ' '));
  w.color(2);
  w.print_at(kHelpCol, first_row,
             "入力値が範囲外です（" + trimmed_number_text_d(r.min) + " ～ " + trimmed_number_text_d(r.max) + "）");
  w.print_at(kHelpCol, first_row + 1, "<Hit Any Key!>");
  // The key itself is discarded.
  w.wait_key();
  w.color(7);
  for (int row = first_row; row <= 20; ++row) w.print_at(kHelpCol, row, std::string(kHelpWidth, ' '));
}

// Checks the arrays, draws the cover, title and every field once, then edits the current field c
// in a loop until ESC or an ending function key. Values and choices are written back into f. On
// return, key holds the key that ended the last field edit.
void run_form(int n, const FKeyEndFlags& ends, int frame, FormFieldSpec& f, const std::string& title,
              const std::string* page_help, HelpKind kind, const FKeyLabels& labels, std::string& key) {
  check_fields(n, f, kind);
  Window& w = win();
  COVERSCREEN();
  // Mode 2 draws the explanation frame used for four help lines; the other kinds use mode 1.
  KEY_DEF(kind == HelpKind::PerField4 ? 2 : 1, labels);

  w.locate(CoverArea == 2 ? 8 : 15, 1);  // the large layout alone puts the title at 8
  w.show_cursor(false);
  w.color(4);
  w.print("【", PrintEnd::Semicolon);
  w.color(7);
  w.print(" " + title, PrintEnd::Semicolon);
  w.color(4);
  w.print(" 】");
  w.color(7);

  // page_help is read only for Page forms; the other kinds pass nullptr, so this lambda must not
  // run for them.
  auto show_page_help = [&] {
    for (int i = 0; i < 3; ++i) w.print_at(kHelpCol, 18 + i, page_help[i]);
  };
  if (kind == HelpKind::Page) show_page_help();

  for (int i = 1; i <= n; ++i) {
    // A choice of 0, as add_line stores it, is raised to 1 before the field is drawn.
    if (f.choices[i] == 0) f.choices[i] = 1;
    w.color(7);
    if (f.pictures[i].empty()) {
      // INP_S3 gets a copy, so this first drawing never changes the stored choice.
      int choice = f.choices[i];
      INP_S3(frame, f.labels[i], f.values[i], choice, f.label_cols[i], f.label_rows[i], f.value_cols[i],
             f.value_rows[i]);
    } else {
      INP_L3(frame, f.labels[i], f.pictures[i], f.values[i], f.label_cols[i], f.label_rows[i], f.value_cols[i],
             f.value_rows[i]);
    }
  }

  // Four help lines start one row higher, so both kinds end at row 20.
  const int first_help_row = kind == HelpKind::PerField4 ? 17 : 18;
  const int help_lines = kind == HelpKind::PerField4 ? 4 : 3;
  int c = 1;
  for (;;) {
    if (kind != HelpKind::Page) {
      w.color(7);
      // Clears rows first_help_row..20, then shows help[c][1..help_lines]; element 0 of each help
      // array is never shown.
      for (int r = first_help_row; r <= 20; ++r) w.print_at(kHelpCol, r, std::string(kHelpWidth, ' '));
      for (int l = 1; l <= help_lines; ++l) w.print_at(kHelpCol, first_help_row + l - 1, f.help[c][l]);
    }
    if (f.pictures[c].empty()) {
      int choice = f.choices[c];
      INP_S2(frame, f.labels[c], f.values[c], choice, f.label_cols[c], f.label_rows[c], f.value_cols[c],
             f.value_rows[c], key);
      f.choices[c] = choice;
    } else {
      // The value is edited through a copy and stored back before the range check. A refused value
      // therefore stays in f and is offered again when the field is re-asked.
      std::string value = f.values[c];
      INP_L2(frame, f.labels[c], f.pictures[c], value, f.label_cols[c], f.label_rows[c], f.value_cols[c],
             f.value_rows[c], key);
      f.values[c] = value;
      // When the range is broken, the key is ignored and the same field is asked again. Page forms
      // get their three lines redrawn, because tell_out_of_range blanked those rows.
      if (auto range = broken_range(f, c)) {
        tell_out_of_range(*range, first_help_row);
        if (kind == HelpKind::Page) show_page_help();
        continue;  // the same field again
      }
    }
    if (key == "ESC") return;
    // Any key that neither moves nor ends the form leaves c unchanged, so the same field is edited
    // again.
    if (key == "RET" || key == "DOWN" || key == "SDOWN") {
      ++c;
    } else if (key == "UP" || key == "SUP") {
      --c;
    } else if (ends_form(ends, key)) {
      return;
    }
    // Wraps around: up from field 1 goes to field n, and past field n returns to field 1.
    if (c < 1) c = n;
    if (c > n) c = 1;
  }
}

}  // namespace

// Checks only fields whose index is listed in reals, in ascending field order, so the message
// names the lowest-numbered failing field. Listed indexes outside 1..count are never checked.
std::string typed_reals_refusal(const FormFieldSpec& f, const std::vector<int>& reals) {
  for (int i = 1; i <= f.count(); ++i) {
    if (std::find(reals.begin(), reals.end(), i) == reals.end()) continue;
    if (!fits_single(text_value(f.values[i])))
      return " 「" + trim_blanks(f.labels[i]) + "」の値が大きすぎます。±3.4E+38 以内で入力して下さい";
  }
  return "";
}

// Appends to every parallel array at once, keeping them the same length. The new field has choice
// 0, empty help and no range. The result is its 1-based index, which equals the new count.
int FormFieldSpec::add_line(const std::string& label, const std::string& picture, const std::string& value,
                            int label_col, int label_row, int value_col, int value_row) {
  labels.push_back(label);
  pictures.push_back(picture);
  values.push_back(value);
  choices.push_back(0);
  label_cols.push_back(label_col);
  label_rows.push_back(label_row);
  value_cols.push_back(value_col);
  value_rows.push_back(value_row);
  help.emplace_back();
  ranges.emplace_back();
  return count();
}

void FormFieldSpec::set_range(int field, double min, double max) {
  // Grows ranges when needed so that any field index can be given a range; slots added in between
  // stay empty.
  if (ranges.size() <= static_cast<std::size_t>(field)) ranges.resize(field + 1);
  ranges[field] = NumberRange{min, max};
}

int FormFieldSpec::add_choice(const std::string& label, const OptionList& options, int choice, int label_col,
                              int label_row, int value_col, int value_row) {
  // A choice field is a line with an empty picture whose value holds the options. The choice is
  // stored after add_line has set it to 0.
  int i = add_line(label, "", options, label_col, label_row, value_col, value_row);
  choices[i] = choice;
  return i;
}

void INP_SLM2(int n, const FKeyEndFlags& ends, int frame_color, FormFieldSpec& fields, const std::string& title,
              const std::string& help1, const std::string& help2, const std::string& help3,
              const FKeyLabels& labels, std::string& key) {
  // The local array lives for the whole run_form call, which reads it through a pointer.
  const std::string page_help[3] = {help1, help2, help3};
  run_form(n, ends, frame_color, fields, title, page_help, HelpKind::Page, labels, key);
}

void INP_SLM3(int n, const FKeyEndFlags& ends, int frame_color, FormFieldSpec& fields, const std::string& title,
              const FKeyLabels& labels, std::string& key) {
  run_form(n, ends, frame_color, fields, title, nullptr, HelpKind::PerField3, labels, key);
}

void INP_SLM4(int n, const FKeyEndFlags& ends, int frame_color, FormFieldSpec& fields, const std::string& title,
              const FKeyLabels& labels, std::string& key) {
  run_form(n, ends, frame_color, fields, title, nullptr, HelpKind::PerField4, labels, key);
}

// Loops until Y or N in either case; every other key is read and ignored.
bool ask_discard() {
  Window& w = win();
  w.cls();
  w.color(6);
  w.print("");
  w.print("破棄してもよいですか？＜Yes／No＞");
  for (;;) {
    std::string k = w.wait_key();
    if (k == "Y" || k == "y") return true;
    if (k == "N" || k == "n") return false;
  }
}

}  // namespace kov
