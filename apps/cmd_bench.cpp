#include <cstdio>

#include "apps/commands.h"

int cmd_bench(int, char**) {
  std::fprintf(stderr, "zemrak: 'bench' is not available yet\n");
  return 1;
}
