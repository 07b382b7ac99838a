// The program's entry procedure, shared by kovfs and kovfs-headless.
#pragma once

namespace kov {

// Runs the program on the installed window in the current folder; returns the exit status.
int run_program();

// Fills the table of entry procedures the menus call upward (trial, pile, standards).
void install_entries();

}  // namespace kov
