// The file choosers: one file of an extension in a folder, listed with its title, date
// and time; the chosen base name comes back ("" when nothing was chosen).
#pragma once

#include <string>

namespace kov {

// Design-standard tables and groundwater sections: the title is field 2 of the file up to
// its first "/", the date and time those of the listing. name: in, the current file
// (the cursor starts on its row); out, the chosen base name or "".
void FSELECT(const std::string& title, const std::string& folder, const std::string& extension, std::string& name);
// Slope model files: the title is line 1 of the file, the date and time the first two
// fields of line 3. name: out only; the cursor starts on row 1.
void FSELECT02(const std::string& title, const std::string& folder, const std::string& extension,
               std::string& name);

}  // namespace kov
