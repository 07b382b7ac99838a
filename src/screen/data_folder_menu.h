// Maintenance of the data folders: the small add/delete menu, the form that makes a new
// folder, the listings of a folder's sub-folders and files, and the deletion of a folder.
#pragma once

#include <string>
#include <vector>

namespace kov {

// The menu "データフォルダ処理メニュー": 1 add, 2 delete, 3 back.
void DRIVEMENU(int& choice);
// Makes a new sub-folder of the current folder from a typed name; result is its full path
// with a final "\", or "" when the form was discarded.
void ADDFO(std::string& result);
// Names (from element 1) of the entries of folder (ending in "\") without a "." : sub-folders.
void FOLDER_INP(const std::string& folder, std::vector<std::string>& names, int& count);
// Names (from element 1) of the entries with a "." : the files, without "." and "..".
void DFILE_INP(const std::string& folder, std::vector<std::string>& names, int& count);

// Deletes a data folder chosen by the user, with its files after a confirmation. The folders
// in use (the data and working folders named in NDRIVE.OP, DataFolder) and 設計基準 are
// not offered.
void delete_data_folder();

// DRIVEMENU and its action: 1 makes a folder (ADDFO), 2 deletes one, 3 goes back.
void data_folder_action();

// A message on a cleared window followed by "[Hit Enter key]" in colour 2; waits for a key
// and clears the window again.
void show_notice(const std::string& message, int color = 6, int blank_lines = 1);
// The same with a line each; "[Hit Enter key]" follows the last.
void show_notice(const std::vector<std::string>& lines, int color = 6, int blank_lines = 1);

}  // namespace kov
