// Small helpers on folder and file paths ("\" between the parts; a folder path ends in "\").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kov {

// The parts of a path between its "\" characters, each trimmed of blanks; a "\" that is the
// second byte of a double-byte character does not split. k backslashes give k + 1 parts.
std::vector<std::string> split_path(const std::string& path);

// Makes the folder; an existing one is fine. Any other failure is shown with its number,
// a key is awaited and the error goes on to end the program.
void MAKE_FOLDER(const std::string& path);
// flag = 1 when the full folder path (with a final "\") names a sub-folder of the current
// folder, letters compared case-blind; else 0.
void DR_DFFERENCE(const std::string& path, int16_t& flag);
// Splits a path into its folder part (ending in "\", or "") and its last part.
void DR_FS(const std::string& path, std::string& folder, std::string& name);
// flag = 1 when the file named by the path exists, else 0.
void F_KFILE3(const std::string& path, int16_t& flag);
// Copies the source over the destination when the source exists; mode "R" then deletes it.
void FCOPYNAME(const std::string& source, const std::string& target, const std::string& mode);

}  // namespace kov
