// File utilities on top of the file and folder services: existence tests, listings by
// extension, deletion before writing, sizes, text copies and counts. A folder argument is
// "" (the current folder) or a path ending in "\"; extensions come without their dot.
// Failures of the file services reach the caller as KovError.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kov {

// Lists folder + "*." + extension: base names (the name less its last extension length + 1
// bytes), dates, times and sizes, from element 1; the arrays grow when too small.
void F_SEARCH(const std::string& folder, const std::string& unused, const std::string& extension,
              int16_t& count, std::vector<std::string>& names, std::vector<std::string>& dates,
              std::vector<std::string>& times, std::vector<float>& sizes);
// found = 1 when the folder holds base name + "." + extension (trimmed, a-z as A-Z), else 0.
void F_KFILE(const std::string& folder, const std::string& unused, const std::string& base_name,
             const std::string& extension, int16_t& found);
// Deletes folder + file name when present; a name without "." deletes nothing.
void F_NEWFILE(const std::string& folder, const std::string& file_name);
// size = bytes / 1000 of the file and found = 1; when missing found = 0, size unchanged.
void F_BYTE(const std::string& folder, const std::string& base_name, const std::string& extension,
            float& size, int16_t& found);
// Existence test by the full name (split at ".", parts 1 and 2).
void F_KFILE2(const std::string& folder, const std::string& file_name, int16_t& found);
// Text copy to a new file (64 when the target exists, which stays unchanged).
void FCOPY(const std::string& source, const std::string& target);
// Text copy over the target, then the source is deleted.
void FCHG(const std::string& source, const std::string& target);
// Clears the window, sets colour 7 and counts the files of the extension.
void FILE_COUNT(const std::string& folder, const std::string& extension, int16_t& count);
// Counts the lines of folder + base name + "." + extension.
void FILE_LINE_COUNT(const std::string& folder, const std::string& base_name, const std::string& extension,
                     int16_t& count);

}  // namespace kov
