// The one-line field editor: edits a value in place from the text cursor's position.
#pragma once

#include <string>

#include "screen/key_names.h"

namespace kov {

// value: in/out. width: in/out, the field's width W; lowered by one on every call (a caller
// that calls again with the same variable gets a narrower field). key: out, the name of the
// key that ended the edit ("UP", "DOWN", "SUP", "SDOWN", "RET", "ESC", "F1".."F12"), or "-2"
// when the field would end beyond column 79 (nothing is drawn then).
// A typed double quote is refused with a beep: values end up in quoted records.
void INP_EDT(std::string& value, int& width, std::string& key);

// A value being edited on one line, split at the cursor; the editing keys shared by the
// field editor and other line editors. Lengths count bytes; a double-byte character is
// always moved, deleted or typed whole.
struct LineEdit {
  std::string before, after;  // the text before and after the cursor
  bool insert = true;
  std::size_t limit = 0;      // the most bytes the value may hold

  std::string value() const { return before + after; }
  // RIGHT, LEFT, INS, TAB, DEL, BS, HELP (jump between the ends), HCLR (empty);
  // false for any other key.
  bool edit_key(const KeyName& k);
  // A typed byte (not a key name): control bytes are ignored, a double quote is refused with
  // a beep, a lead byte waits for its trail byte. A byte read that does not complete the
  // character is left in `pending` as the next key. Each byte needs room, after the one
  // before it took the place of a character in overwrite mode; a character is taken whole
  // or not at all.
  void typed(const std::string& k, std::string& pending);
};

}  // namespace kov
