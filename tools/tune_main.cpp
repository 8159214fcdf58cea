// zemrak-tune: self-play data for the evaluation and the fit of its
// parameters to the game results.
#include <cstdio>
#include <cstring>

#include "tools/tune_commands.h"

int main(int argc, char** argv) {
  if (argc >= 2 && !std::strcmp(argv[1], "selfplay")) return cmd_selfplay(argc - 1, argv + 1);
  if (argc >= 2 && !std::strcmp(argv[1], "fit")) return cmd_fit(argc - 1, argv + 1);
  std::fprintf(stderr,
               "Usage: zemrak-tune selfplay OPTIONS   play games, write labelled quiet positions\n"
               "       zemrak-tune fit OPTIONS        fit the evaluation to labelled positions\n"
               "(each with --help for its options; docs/tuning.md tells the whole run)\n");
  return argc >= 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) ? 0 : 2;
}
