// The fields of the forms: line fields (text or number, shown through a picture) and
// choice fields (one option of a "$"-separated list). Positions are 1-based text columns
// and rows; the value position is the column of the opening bracket.
#pragma once

#include <string>
#include <vector>

namespace kov {

// Options separated by "$" (each "$" ends one option), e.g. "①YES $ ②NO $".
using OptionList = std::string;

// Edits a line field; value is trimmed of leading blanks, edited and written back;
// key receives the key that left the field.
void INP_L2(int frame_color, const std::string& label, const std::string& picture, std::string& value,
            int label_col, int label_row, int value_col, int value_row, std::string& key);
// Draws a line field inactive.
void INP_L3(int frame_color, const std::string& label, const std::string& picture, const std::string& value,
            int label_col, int label_row, int value_col, int value_row);
// Steps through the options of a choice field with LEFT and RIGHT; choice is written back
// (1 when it was out of range).
void INP_S2(int frame_color, const std::string& label, const OptionList& options, int& choice, int label_col,
            int label_row, int value_col, int value_row, std::string& key);
// Draws a choice field inactive (an out-of-range choice becomes 1).
void INP_S3(int frame_color, const std::string& label, const OptionList& options, int& choice, int label_col,
            int label_row, int value_col, int value_row);

// The options of a list and the byte where each begins.
struct SplitOptions {
  std::vector<std::string> texts;
  std::vector<std::size_t> starts;
};
SplitOptions split_options(const OptionList& options);

}  // namespace kov
