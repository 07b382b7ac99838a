// kovfs: the program in its Qt window.
#include <cstdio>

#include "app/program.h"

int main() {
  std::fprintf(stderr, "kovfs: window not built yet\n");
  return 1;
}
