// The slope-stability menu: the working folder from NDRIVE.OP, the four calculation modes,
// the choice of another working folder and the clean-up on the way back.
#pragma once

#include <string>
#include <vector>

namespace kov {

// working_folder: out, the working folder in force when the menu is left (the caller's
// value is not used: the folder is read from NDRIVE.OP).
void FS_SELECT(std::string& working_folder);
// The menu itself: 1..6.
void FS_MENU(int& choice);

// What item <6> deletes: GRAPH.$$$ of the current folder, FSBAK.$$1 to $$3 and every
// preview file (.GR) of the working folder, and FSBAK.$$1 to $$3 of the other folders the
// plain calculation saved into.
void delete_stability_work_files(const std::string& working_folder, const std::vector<std::string>& other_folders);

}  // namespace kov
