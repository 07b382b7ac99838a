// The one-line field editor: edits a value in place from the text cursor's position.
#pragma once

#include <string>

namespace kov {

// value: in/out. width: in/out, the field's width W; lowered by one on every call (a caller
// that calls again with the same variable gets a narrower field). key: out, the name of the
// key that ended the edit ("UP", "DOWN", "SUP", "SDOWN", "RET", "ESC", "F1".."F12"), or "-2"
// when the field would end beyond column 79 (nothing is drawn then).
// A typed double quote is refused with a beep: values end up in quoted records.
void INP_EDT(std::string& value, int& width, std::string& key);

}  // namespace kov
