// Entry procedures of higher subsystems that menus of lower ones reach (the unit-system
// dialog, the design-standards editor). The program fills the slots at start; an empty
// slot tells the user that the function is not available yet.
#pragma once

#include <functional>
#include <string>

namespace kov {

struct EntryTable {
  std::function<void()> unit_system;       // unit-system dialog
  std::function<void()> design_standards;  // design-standards editor
};

EntryTable& entries();

// Runs the slot; when it is empty, says in Japanese that `what` is not available yet and
// waits for a key.
void run_entry(const std::function<void()>& slot, const std::string& what);

}  // namespace kov
