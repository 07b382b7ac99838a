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
