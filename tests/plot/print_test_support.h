// A recording printer installed as the program's printer, a headless window and a fresh
// current folder for each printing test; the printer's log is compared in UTF-8.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/headless/headless.h"
#include "platform/printer.h"
#include "platform/program_state.h"
#include "platform/recording_printer.h"
#include "plot/print_procedures.h"
#include "support/test_support.h"

namespace kov::test {

// Every tag once: the extents come from "L" (0, 0)-(100, 60); "B3" and "X" count nothing.
inline const std::vector<std::string> kReplayList = {
    " ***  temporay  graph  file *** ",
    "\"L\"", "0,0,100,60", "0,3,0,0", "\"\"", "0,0",
    "\"B\"", "10.41,12.23,30.67,20.83", "0,5,0,0", "\"\"", "1,0",
    "\"B2\"", "40.23,10.61,60.47,30.29", "0,5,0,0", "\"\"", "0,0",
    "\"C\"", "50.21,24.43,0,1", "10,9,0,0", "\"\"", "0,0",
    "\"C\"", "50.21,24.43,.5,1", "4.4,11,0,0", "\"\"", "2,0",
    "\"M\"", "20.27,40.43,0,0", "0,15,3,3.5", "\"斜面\"", "0,0",
    "\"P\"", "0,0,0,0", "0,0,0,0", "\"\"", "0,2",
    "\"L\"", "0,60,100,0", "0,8,0,0", "\"\"", "3,0",
    "\"LP\"", "70.21,5.23,74.83,8.61", "0,0,0,0", "\"\"", "0,0",
    "\"PC\"", "80.43,45.27,0,0", "0,0,2,-2", "\"Fs=1.25\"", "0,0",
    "\"B3\"", "5.21,5.63,95.47,44.29", "0,13,0,0", "\"\"", "0,0",
    "\"X\"", "1,1,2,2", "0,0,0,0", "\"\"", "0,0"};

class PrintTest : public ::testing::Test {
 protected:
  PrintTest() : installed(rec) {
    reset_program_state();
    reset_print_state();
  }
  ~PrintTest() override {
    reset_program_state();
    reset_print_state();
  }

  // The log as UTF-8 text, one call a line.
  std::string log_utf8() const { return cp932_to_utf8_lossy(rec.log_text()); }

  void expect_golden_log(const std::string& name) const {
    std::string expected = golden("plot/print/" + name);
    std::string actual = log_utf8();
    EXPECT_EQ(actual, expected) << first_difference(expected, actual);
  }

  // The lines of the log (cp932) that start with the word.
  std::vector<std::string> logged(const std::string& word) const {
    std::vector<std::string> out;
    for (const auto& l : rec.log)
      if (l.rfind(word + " ", 0) == 0 || l == word) out.push_back(l);
    return out;
  }

  // Writes a cp932 text file with CR LF line ends.
  static void write_lines(const std::string& name, const std::vector<std::string>& lines) {
    write_bytes(name, crlf(lines));
  }

  // A screen row (cp932), trailing blanks dropped.
  std::string row(int r) {
    std::string s = hw.window().row_text(r);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }

  TempDir dir;
  HeadlessWindow hw;
  RecordingPrinter rec;
  ScopedPrinter installed;
};

}  // namespace kov::test
