#include <cstdio>

#include "apps/commands.h"

int cmd_book(int, char**) {
  std::fprintf(stderr, "zemrak: 'book' is not available yet\n");
  return 1;
}
