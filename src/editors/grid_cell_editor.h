// The cell editor of the table grids: edits one cell's text from the text cursor.
#pragma once

#include <string>

#include "screen/key_names.h"

namespace kov {

// value: in/out, cut to width - 1 bytes on entry (never half a double-byte character).
// width: the field's width in text columns. tag: carries nothing; the grids pass -2.
// key: out, the key that ended the edit ("UP", "DOWN", "SUP", "SDOWN", "LEFT", "RIGHT",
// "RET", "ESC", "F1".."F12"), or "-2" when the field would end beyond column 79.
// The cursor starts after the text; only HELP jumps between its end and its start.
// Control bytes are not taken and a double quote is refused with a beep: cells end up in
// quoted records.
void INP_EDT2(std::string& value, int width, int tag, KeyName& key);

}  // namespace kov
