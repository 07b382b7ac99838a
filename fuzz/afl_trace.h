// The fuzz build's edge trace (afl_trace.cpp) and the persistent loop that feeds it inputs.
#pragma once

namespace kov::fuzz {

// AFL++'s persistent loop: true while another input waits, at most max_count in one
// process. Each input's trace starts afresh, so its first edge does not depend on where
// the input before it ended.
bool next_input(unsigned int max_count);

}  // namespace kov::fuzz
