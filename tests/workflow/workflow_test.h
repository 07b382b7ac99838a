// Helpers of the workflow's screen tests: a fresh program state and folder, and the grid.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/headless/headless.h"
#include "platform/program_state.h"
#include "support/test_support.h"

namespace kov::test {

// A fresh program state in the SI units of the example program folder (gravity 9.8).
inline void reset_to_si_units() {
  reset_program_state();
  SiFlag = "Y";
  SiFactorSel = "1";
  UnitSystemLabel = " SI単位系";
  ForceUnit = "kN";
  GravityFactor = 9.8f;
}

class WorkflowTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_to_si_units(); }
  void TearDown() override { reset_program_state(); }
  TempDir dir_;
};

// The whole grid as cp932 text, one line a row.
inline std::string screen_text(const Window& w) {
  std::string s;
  for (int r = 0; r < w.rows(); ++r) s += w.row_text(r) + "\n";
  return s;
}

// Runs `body` on a scripted window; true when it returned before the script ran out. The
// grid as it stood last is left in `screen`.
inline bool run_script(const std::vector<std::string>& keys, const std::function<void()>& body, std::string& screen) {
  HeadlessWindow hw(keys);
  bool returned = true;
  try {
    body();
  } catch (const ScriptExhausted&) {
    returned = false;
  }
  screen = screen_text(hw.window());
  return returned;
}

inline bool shows(const std::string& screen, const std::string& cp932) {
  return screen.find(cp932) != std::string::npos;
}

// n RET keys: from field 1 of a form to field n + 1.
inline std::vector<std::string> rets(int n, std::vector<std::string> tail = {}) {
  std::vector<std::string> k(n, "RET");
  k.insert(k.end(), tail.begin(), tail.end());
  return k;
}

}  // namespace kov::test
