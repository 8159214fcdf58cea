#include <cstdio>

#include "apps/commands.h"

int cmd_eval(int, char**) {
  std::fprintf(stderr, "zemrak: 'eval' is not available yet\n");
  return 1;
}
