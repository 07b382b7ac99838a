// NDRIVE.OP in the program folder: the data folder (line 1), the working folder of the
// slope-stability calculation (line 2) and six further folder lines kept as they are.
#pragma once

#include <string>
#include <vector>

namespace kov {

inline constexpr const char* kDriveFile = "NDRIVE.OP";
inline constexpr int kDriveLines = 15;
inline constexpr int kDriveLinesRead = 8;

// Lines 1..8 (element 0 unused; missing lines are empty). False when the file is missing
// or cannot be read.
bool read_drive_settings(std::vector<std::string>& lines);
// Writes lines 1..15 (missing ones empty), replacing the file by rename. False when it
// cannot be written.
bool write_drive_settings(const std::vector<std::string>& lines);

// "" when a folder line ("NAME\") may be used as a folder of the program folder; otherwise
// the Japanese message to show (also for an empty line).
std::string folder_line_refusal(const std::string& line);

}  // namespace kov
