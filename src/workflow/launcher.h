// The program start and the launcher: the window, the unit system and the launcher menu
// with its guidance-and-options menu.
#pragma once

#include <string>

namespace kov {

// The program's title in the launcher and guidance menus.
inline std::string ProgramTitle;

// The start sequence: window, layout, units, then the launcher; returns when the user
// ends the program.
void program_start();

// The launcher: reads (at first start: asks for and writes) NDRIVE.OP and loops over its
// menu until the user chooses to end. data_folder: the data folder (line 1 of NDRIVE.OP).
void MAIN_SELECT(std::string& data_folder);

// The menus, each returning the chosen item.
void MAIN_MENUFS(int& choice);  // 1 slope stability, 2 guidance, 3 end
void GUIDE_MENU(int& choice);   // 1..9
void GUIDE_MENU2(int& choice);  // 1 terms document, 2 back
void MAIN_MENU(int& choice);    // the eight-entry menu of the maker's programs (not shown)

}  // namespace kov
