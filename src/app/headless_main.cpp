// kovfs-headless: runs the program on the headless window for end-to-end tests.
// Usage: kovfs-headless FOLDER SCRIPT [--clock YYYY-MM-DDTHH:MM:SS] [--print-log FILE]
// When the script is used up and the program waits for a key, or the program ends, the
// grid is printed (UTF-8, one line a row, trailing blanks cut). The exit status is 0, or
// the program's own; after an unhandled error (shown on the grid as in kovfs) it is 3.
// Printed output goes to a recording printer whose log --print-log writes (cp932).
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/clock.h"
#include "platform/cp932.h"
#include "platform/error_report.h"
#include "platform/headless/headless.h"
#include "platform/recording_printer.h"

namespace {
void print_grid(kov::HeadlessWindow& hw) {
  for (auto& line : hw.grid_utf8()) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::cout << line << '\n';
  }
  std::cout.flush();
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string folder, script_path, print_log;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--clock" && i + 1 < args.size()) {
      auto t = kov::parse_iso_datetime(args[++i]);
      if (!t) {
        std::cerr << "kovfs-headless: bad --clock value\n";
        return 2;
      }
      kov::set_fixed_clock(*t);
    } else if (args[i] == "--print-log" && i + 1 < args.size()) {
      print_log = args[++i];
    } else if (folder.empty()) {
      folder = args[i];
    } else if (script_path.empty()) {
      script_path = args[i];
    }
  }
  if (folder.empty() || script_path.empty()) {
    std::cerr << "usage: kovfs-headless FOLDER SCRIPT [--clock YYYY-MM-DDTHH:MM:SS] [--print-log FILE]\n";
    return 2;
  }
  std::ifstream in(script_path);
  if (!in) {
    std::cerr << "kovfs-headless: cannot read " << script_path << "\n";
    return 2;
  }
  std::vector<std::string> items;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    items.push_back(line);
  }
  std::ofstream log_out;
  if (!print_log.empty()) {
    log_out.open(print_log, std::ios::binary);
    if (!log_out) {
      std::cerr << "kovfs-headless: cannot write " << print_log << "\n";
      return 2;
    }
  }
  if (chdir(folder.c_str()) != 0) {
    std::cerr << "kovfs-headless: cannot enter " << folder << "\n";
    return 2;
  }
  kov::HeadlessWindow hw(items);
  kov::RecordingPrinter recorder;
  kov::ScopedPrinter installed(recorder);
  int status = 0;
  try {
    status = kov::run_with_error_report(kov::run_program);
  } catch (const kov::ScriptExhausted&) {
    status = 0;
  }
  print_grid(hw);
  if (status == kov::kUnhandledErrorStatus)
    std::cerr << "kovfs-headless: " << kov::cp932_to_utf8_lossy(kov::last_unhandled_error()) << "\n";
  if (log_out.is_open()) log_out << recorder.log_text();
  return status;
}
