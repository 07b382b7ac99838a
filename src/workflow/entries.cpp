// The table of the workflow's entry procedures, filled by the program at start.
#include "workflow/entries.h"

namespace kov {

WorkflowEntries& workflow_entries() {
  static WorkflowEntries table;
  return table;
}

}  // namespace kov
