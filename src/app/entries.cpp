// The table of entry procedures that the lower subsystems' menus call upward.
#include "app/program.h"

namespace kov {

void install_entries() {}

}  // namespace kov
