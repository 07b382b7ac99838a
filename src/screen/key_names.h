// Key names, the function-key label bar and the waits for a key.
// Screens read keys as names ("UP", "RET", "F3", ...), never as codes.
#pragma once

#include <string>
#include <vector>

namespace kov {

// A key as a screen receives it: a name of the key table, or the one byte as read.
using KeyName = std::string;
// Labels of the function-key bar, read at 1..11: 1..10 on the buttons F1..F10,
// 11 after " ESC /". Missing slots count as empty.
using FKeyLabels = std::vector<std::string>;

// Turns a raw key byte into its name in place; F11 also prints a hard copy of the window.
void INP_V(std::string& key);
// Gives F1..F12 their codes; modes 1..3 also draw the bar and the explanation frame.
void KEY_DEF(int mode, const FKeyLabels& labels);
// Waits for any key and discards it (no naming, so F11 prints nothing).
void STOPKEY();
// The wait under a result graph: Enter leaves, F1 prints a hard copy. Waits only on "CONS:".
void INKEYQ();
// INKEYQ without the device test.
void INKEYQ2();

// Waits for a key and returns its name through INP_V.
KeyName wait_key_name();
// True for "F1" .. "F12".
bool is_function_key(const KeyName& k);
// True for the keys that leave a field or an editor: the moves between fields, RET, ESC, F-keys.
bool is_field_exit_key(const KeyName& k);

}  // namespace kov
