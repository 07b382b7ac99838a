// Full-screen forms: a title, labelled fields at the caller's positions, explanation
// lines and the function-key bar. The page ends on ESC or on an enabled function key.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "screen/form_fields.h"
#include "screen/key_names.h"

namespace kov {

// The range a number field's value must lie in (both ends included).
struct NumberRange {
  double min, max;
};

// The fields of a form as parallel arrays, fields 1..n (element 0 unused).
// An empty picture makes a choice field: its value is the OptionList and its choice the
// chosen option. The form writes values (line fields) and choices back.
// A number field with a range is asked again while its value lies outside it (an empty
// value is left to the caller).
struct FormFieldSpec {
  std::vector<std::string> labels{""}, pictures{""}, values{""};
  std::vector<int> choices{0};
  std::vector<int> label_cols{0}, label_rows{0}, value_cols{0}, value_rows{0};
  std::vector<std::array<std::string, 5>> help{{}};  // explanation lines 1..4 of each field
  std::vector<std::optional<NumberRange>> ranges{{}};

  int add_line(const std::string& label, const std::string& picture, const std::string& value, int label_col,
               int label_row, int value_col, int value_row);
  int add_choice(const std::string& label, const OptionList& options, int choice, int label_col, int label_row,
                 int value_col, int value_row);
  void set_range(int field, double min, double max);
  int count() const { return static_cast<int>(labels.size()) - 1; }
};

// Which function keys end a form: the element numbered by the key name's last digit
// ("F10" -> 0, "F11" -> 1, "F12" -> 2) ends it when it is -1.
using FKeyEndFlags = std::vector<int>;

// Three explanation lines for the whole page.
void INP_SLM2(int n, const FKeyEndFlags& ends, int frame_color, FormFieldSpec& fields, const std::string& title,
              const std::string& help1, const std::string& help2, const std::string& help3,
              const FKeyLabels& labels, std::string& key);
// Three explanation lines per field (fields.help[i][1..3]).
void INP_SLM3(int n, const FKeyEndFlags& ends, int frame_color, FormFieldSpec& fields, const std::string& title,
              const FKeyLabels& labels, std::string& key);
// Four explanation lines per field (fields.help[i][1..4]) in a taller frame.
void INP_SLM4(int n, const FKeyEndFlags& ends, int frame_color, FormFieldSpec& fields, const std::string& title,
              const FKeyLabels& labels, std::string& key);

// The refusal of typed reals that the program cannot keep, naming the first such field
// ("" when every one is kept): among `reals` (values or texts kept as typed), a value beyond
// a single (it would become infinite).
std::string typed_reals_refusal(const FormFieldSpec& f, const std::vector<int>& reals);

// The question before a page is dropped: true on Y/y, false on N/n (other keys ignored).
bool ask_discard();

}  // namespace kov
