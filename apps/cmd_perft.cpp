#include <cstdio>

#include "apps/commands.h"

int cmd_perft(int, char**) {
  std::fprintf(stderr, "zemrak: 'perft' is not available yet\n");
  return 1;
}
