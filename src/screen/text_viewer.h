// The text viewer: a document, or any array of lines, shown a page at a time under a title
// between two rules of slashes, until ESC.
#pragma once

#include <string>
#include <vector>

namespace kov {

// Shows folder + file_name ("Manual.DOC"); a missing document is told and a key awaited.
void VIEW00(const std::string& folder, const std::string& file_name);
// Shows lines 1..m (element 0 unused, all of one byte length) with page length p in the
// given colour; UP, DOWN, SUP, SDOWN and HCLR move; key receives "ESC".
void INP_VIEW0(const std::string& title, int p, int m, int color, const std::vector<std::string>& lines,
               std::string& key);

}  // namespace kov
