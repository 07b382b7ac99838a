// The program's numbered errors. A failing service throws KovError; the program's
// top level shows "%s [%u行]:エラー[%d]", waits for a key and ends with a non-zero status.
#pragma once

#include <stdexcept>
#include <string>

namespace kov {

struct KovError : std::runtime_error {
  KovError(int number, std::string module = {}, unsigned line = 0, std::string detail = {})
      : std::runtime_error(detail.empty() ? "error " + std::to_string(number) : detail),
        number(number), module(std::move(module)), line(line) {}
  int number;
  std::string module;  // cp932 procedure name
  unsigned line;
  int system_error = 0;  // the system's errno behind a failed write, 0 when not kept
};

}  // namespace kov
