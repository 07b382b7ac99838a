// kovfs-headless: runs the program on the headless window for end-to-end tests.
// Usage: kovfs-headless FOLDER SCRIPT [--clock YYYY-MM-DDTHH:MM:SS]
// When the script is used up and the program waits for a key, the grid is printed
// (UTF-8, one line a row) and the exit status is 0.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/clock.h"
#include "platform/cp932.h"
#include "platform/errors.h"
#include "platform/headless/headless.h"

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
  std::string folder, script_path;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--clock" && i + 1 < args.size()) {
      auto t = kov::parse_iso_datetime(args[++i]);
      if (!t) {
        std::cerr << "kovfs-headless: bad --clock value\n";
        return 2;
      }
      kov::set_fixed_clock(*t);
    } else if (folder.empty()) {
      folder = args[i];
    } else if (script_path.empty()) {
      script_path = args[i];
    }
  }
  if (folder.empty() || script_path.empty()) {
    std::cerr << "usage: kovfs-headless FOLDER SCRIPT [--clock YYYY-MM-DDTHH:MM:SS]\n";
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
  if (chdir(folder.c_str()) != 0) {
    std::cerr << "kovfs-headless: cannot enter " << folder << "\n";
    return 2;
  }
  kov::HeadlessWindow hw(items);
  try {
    return kov::run_program();
  } catch (const kov::ScriptExhausted&) {
    print_grid(hw);
    return 0;
  } catch (const kov::KovError& e) {
    print_grid(hw);
    std::cerr << "kovfs-headless: " << kov::cp932_to_utf8_lossy(e.module) << " [" << e.line
              << "]: error " << e.number << "\n";
    return 3;
  } catch (const std::exception& e) {
    print_grid(hw);
    std::cerr << "kovfs-headless: " << e.what() << "\n";
    return 3;
  }
}
