// The fuzz build's edge trace, with this file standing in for AFL++'s runtime: its map and
// a persistent loop that clears the map before each input, as the runtime does.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>

#include "../../fuzz/afl_trace.h"

namespace {
std::array<std::uint8_t, 1 << 16> g_map;
unsigned g_inputs_left = 0;
}  // namespace

extern "C" {
std::uint8_t* __afl_area_ptr = g_map.data();
void __sanitizer_cov_trace_pc();
int __afl_persistent_loop(unsigned int) {
  std::memset(g_map.data(), 0, g_map.size());
  if (g_inputs_left == 0) return 0;
  --g_inputs_left;
  return 1;
}
}

namespace {

volatile int g_last_block = 0;

// A basic block of its own: the trace is called from a return address no other has (the
// store after the call keeps it from being a tail call or folded with another block).
template <int N>
[[gnu::noinline]] void block() {
  __sanitizer_cov_trace_pc();
  g_last_block = N;
}

// The map's hit cells: edge key to count.
std::map<int, int> edges() {
  std::map<int, int> out;
  for (std::size_t i = 0; i < g_map.size(); ++i)
    if (g_map[i]) out[int(i)] = g_map[i];
  return out;
}

}  // namespace

TEST(FuzzTrace, AnInputLeavesTheSameEdgesWhateverInputCameBefore) {
  auto first = [] { block<1>(), block<2>(), block<3>(); };
  auto second = [] { block<4>(), block<5>(); };
  g_inputs_left = 3;
  ASSERT_TRUE(kov::fuzz::next_input(10));
  first();
  const auto alone = edges();
  EXPECT_EQ(alone.size(), 3u);
  ASSERT_TRUE(kov::fuzz::next_input(10));
  second();
  ASSERT_TRUE(kov::fuzz::next_input(10));
  first();
  EXPECT_EQ(edges(), alone) << "the first edge is keyed to where the input before ended";
  EXPECT_FALSE(kov::fuzz::next_input(10));
}
