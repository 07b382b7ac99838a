// A headless window, a fresh current folder and the kit's start values for each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/program_state.h"
#include "plot/plot.h"
#include "screen/number_text.h"
#include "support/test_support.h"

namespace kov::test {

// The numbers of a comma-record line.
inline std::vector<double> numbers(const std::string& line) {
  std::vector<double> out;
  std::size_t at = 0;
  while (at <= line.size()) {
    std::size_t end = line.find(',', at);
    if (end == std::string::npos) end = line.size();
    out.push_back(text_value(line.substr(at, end - at)));
    at = end + 1;
  }
  return out;
}

// The lines of a file that ends its lines with CR LF.
inline std::vector<std::string> file_lines(const std::string& path) {
  std::string b = read_bytes(path);
  std::vector<std::string> out;
  for (std::size_t at = 0, e; (e = b.find("\r\n", at)) != std::string::npos; at = e + 2)
    out.push_back(b.substr(at, e - at));
  return out;
}

// One record of the display list, its five lines as written (quotes kept).
struct ListRecord {
  std::string tag, points, size_colour, text, style_pen;
};

// The records of GRAPH.$$$ after its header line (when present).
inline std::vector<ListRecord> list_records(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  std::size_t i = !lines.empty() && lines[0].rfind(" ***", 0) == 0 ? 1 : 0;
  std::vector<ListRecord> out;
  for (; i + 4 < lines.size(); i += 5)
    out.push_back({lines[i], lines[i + 1], lines[i + 2], lines[i + 3], lines[i + 4]});
  return out;
}

class PlotTest : public ::testing::Test {
 protected:
  PlotTest() {
    reset_program_state();
    reset_plot_state();
  }
  ~PlotTest() override {
    reset_program_state();
    reset_plot_state();
  }
  const std::vector<Primitive>& prims() { return hw.window().primitives(); }
  std::string display_list() { return read_bytes("GRAPH.$$$"); }
  std::vector<ListRecord> records() { return list_records(display_list()); }
  // The point lines of the records with the tag ("L", "C", ...).
  std::vector<std::string> points_of(const std::string& tag) {
    std::vector<std::string> out;
    for (auto& r : records())
      if (r.tag == "\"" + tag + "\"") out.push_back(r.points);
    return out;
  }

  TempDir dir;
  HeadlessWindow hw;
};

// The display-list header line.
inline const std::string kHeader = " ***  temporay  graph  file *** \r\n";

}  // namespace kov::test
