// Edge coverage for afl-fuzz from g++'s -fsanitize-coverage=trace-pc: every basic block
// calls this with its own address, which is folded with the previous block's into the
// shared map of AFL++'s runtime. This file itself is built without the instrumentation.
#include <cstdint>

extern "C" std::uint8_t* __afl_area_ptr;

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
