// Runs a shell command for the tests of the programs: exit status and standard output.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace kov::test {

struct Outcome {
  int status = -1;  // exit status, -1 when the command did not exit normally
  std::string out;
};

inline Outcome run_command(const std::string& command) {
  Outcome r;
  FILE* f = popen(command.c_str(), "r");
  if (!f) return r;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), f)) > 0) r.out.append(buf.data(), n);
  int rc = pclose(f);
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return r;
}

}  // namespace kov::test
