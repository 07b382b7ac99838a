// The head, fields and field loop of the forms beside a drawing.
#include "editors/form_field_loop.h"

#include <stdexcept>

#include "editors/section_preview.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "screen/cover.h"
#include "screen/form_fields.h"

namespace kov {

namespace {

// Help goes at text column 19 on rows 18 to 20; 66 blanks are what the loop prints to clear each
// of those rows before the next field's help.
constexpr int kHelpCol = 19, kFirstHelpRow = 18, kHelpBlanks = 66;

void show_help(const FormFieldSpec& f, int i) {
  Window& w = win();
  for (int l = 1; l <= 3; ++l) w.print_at(kHelpCol, kFirstHelpRow + l - 1, f.help[i][l]);
}

// Fields are counted from 1 with element 0 unused, so every array needs an element n, e.g. n = 8
// needs size 9 or more; this runs before anything is drawn so later loops index 1..n unchecked.
void check_form_fields(int n, const FormFieldSpec& f, const FieldPlaces& places) {
  auto holds = [n](std::size_t size) { return size > static_cast<std::size_t>(n); };
  if (n < 1 || !holds(places.size()) || !holds(f.labels.size()) || !holds(f.pictures.size()) ||
      !holds(f.values.size()) || !holds(f.choices.size()) || !holds(f.help.size()))
    throw std::invalid_argument("form: fields 1..n are needed, within the form's positions");
}

// Only the section forms pass with_redraw, which adds the F3 label; the title starts at column 8
// when CoverArea is 2, otherwise at 15.
void draw_form_head(const std::string& title, bool with_redraw) {
  FKeyLabels labels(13);
  labels[1] = "前頁";
  labels[2] = "破棄";
  if (with_redraw) labels[3] = "改線";
  labels[11] = "次頁";
  COVERSCREEN();
  KEY_DEF(1, labels);
  Window& w = win();
  w.show_cursor(false);
  w.locate(CoverArea == 2 ? 8 : 15, 1);
  w.color(4);
  w.print("【", PrintEnd::Semicolon);
  w.color(7);
  w.print(" " + title, PrintEnd::Semicolon);
  w.color(4);
  w.print(" 】");
}

void draw_form_fields(int n, FormFieldSpec& f, const FieldPlaces& places, bool with_help) {
  Window& w = win();
  w.color(7);
  for (int i = 1; i <= n; ++i) {
    // A choice of 0 is stored back as 1 in the caller's `fields` before the field is drawn, so the
    // field loop starts with it at 1 or more.
    if (f.choices[i] == 0) f.choices[i] = 1;
    if (with_help) show_help(f, i);
    const FieldPlace& p = places[i];
    // Fields without a picture go through INP_S3 with their choice number; fields with a picture
    // go through INP_L3 as text in that picture.
    if (f.pictures[i].empty()) {
      INP_S3(7, f.labels[i], f.values[i], f.choices[i], p.label_col, p.label_row, p.value_col, p.value_row);
    } else {
      INP_L3(7, f.labels[i], f.pictures[i], f.values[i], p.label_col, p.label_row, p.value_col, p.value_row);
    }
  }
}

void run_form_fields(int n, FormFieldSpec& f, const FieldPlaces& places, bool f3_ends, KeyName& key) {
  Window& w = win();
  int i = 1;
  for (;;) {
    w.color(7);
    // All three help rows are blanked first so that no line of the previous field's help stays
    // under a shorter one.
    for (int r = 0; r < 3; ++r) w.print_at(kHelpCol, kFirstHelpRow + r, std::string(kHelpBlanks, ' '));
    show_help(f, i);
    const FieldPlace& p = places[i];
    if (f.pictures[i].empty()) {
      INP_S2(7, f.labels[i], f.values[i], f.choices[i], p.label_col, p.label_row, p.value_col, p.value_row, key);
    } else {
      // The text is edited in a local copy and stored back only after the call returns.
      std::string value = f.values[i];
      INP_L2(7, f.labels[i], f.pictures[i], value, p.label_col, p.label_row, p.value_col, p.value_row, key);
      f.values[i] = value;
    }
    // These keys leave the loop with `key` still set, so the caller learns which one ended the
    // form; keys not handled below keep the same field.
    if (key == "ESC" || key == "F1" || key == "F2" || (f3_ends && key == "F3")) return;
    if (key == "RET" || key == "DOWN" || key == "SDOWN") {
      ++i;
    } else if (key == "UP" || key == "SUP") {
      --i;
    }
    // Moves wrap around: with n = 8, RET on field 8 gives i = 9 and goes back to 1, and UP on
    // field 1 goes to 8.
    if (i < 1) i = n;
    if (i > n) i = 1;
  }
}

}  // namespace

// The fields are checked before anything is drawn, so a bad n throws with the screen untouched;
// then the head, the drawing, the inactive fields and the loop follow in that order.
void run_form_beside(FormKind kind, int n, FormFieldSpec& fields, const std::string& title, const FieldPlaces& places,
                     const std::function<void()>& drawing, KeyName& key) {
  const bool section = kind == FormKind::Section;
  check_form_fields(n, fields, places);
  draw_form_head(title, section);
  drawing();
  draw_form_fields(n, fields, places, section);
  run_form_fields(n, fields, places, section, key);
}

void run_section_form(const PreviewFiles& files, const DataWindow& window, int n, FormFieldSpec& fields,
                      const std::string& title, const FieldPlaces& places,
                      const std::function<void(const SectionView&)>& over_frame, KeyName& key) {
  run_form_beside(FormKind::Section, n, fields, title, places, [&] {
    const SectionView view = section_view(window);
    preview_grid(view);
    preview_frame(view);
    // over_frame is called only when it is non-empty; INP_SLM6 passes nullptr.
    if (over_frame) over_frame(view);
    preview_files(files);
  }, key);
}

}  // namespace kov
