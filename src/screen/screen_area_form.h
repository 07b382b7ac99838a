// The form that switches the screen kit between the small and the large layout and keeps
// the choice in COVER.FNT.
#pragma once

namespace kov {

void FOCOVERSIZE();

}  // namespace kov
