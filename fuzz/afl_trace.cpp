// Edge coverage for afl-fuzz from g++'s -fsanitize-coverage=trace-pc: every basic block
// calls this with its own address, which is folded with the previous block's into the
// shared map of AFL++'s runtime. This file itself is built without the instrumentation.
#include "afl_trace.h"

#include <cstdint>

extern "C" std::uint8_t* __afl_area_ptr;
extern "C" int __afl_persistent_loop(unsigned int max_cnt);

namespace {
constexpr std::uintptr_t kMapMask = (1u << 16) - 1;  // AFL++'s default map of 64 KiB
thread_local std::uintptr_t previous = 0;
}  // namespace

extern "C" void __sanitizer_cov_trace_pc() {
  std::uintptr_t pc = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  std::uintptr_t here = ((pc * 0x9E3779B97F4A7C15ull) >> 40) & kMapMask;
  __afl_area_ptr[here ^ previous]++;
  previous = here >> 1;
}

bool kov::fuzz::next_input(unsigned int max_count) {
  // Reset once the runtime has handed over the next input, so that no block of the input
  // before is folded into the next one's first edge.
  bool more = __afl_persistent_loop(max_count) != 0;
  previous = 0;
  return more;
}
