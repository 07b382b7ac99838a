// The small options menu: data folders, the terms-of-use document, the background size.
#pragma once

#include <string>

namespace kov {

// Shows the options menu once and performs the chosen action; terms_document is the file
// name of the terms-of-use document in the current folder.
void OPTION_PASSINP(const std::string& terms_document);
// The menu itself: the chosen entry, 1 to 4.
void OPT_SELMENU00(int& choice);

}  // namespace kov
