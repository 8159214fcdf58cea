// zemrak: the console UCI engine, and its tools as subcommands.
#include <cstdio>
#include <cstring>

#include "apps/commands.h"
#include "runtime/version.h"

namespace {

// The help text may span several lines; print_help indents only the first, so further lines carry
// their own spaces.
struct Subcommand {
  const char* name;
  int (*run)(int argc, char** argv);
  const char* help;
};

constexpr Subcommand SUBCOMMANDS[] = {
    {"perft", cmd_perft,
     "perft [--chess960] [--full] DEPTH [FEN]\n"
     "                               count the move paths of a position"},
    {"eval", cmd_eval, "eval [FEN]                   show the static evaluation and its terms"},
    {"bench", cmd_bench,
     "bench [--modern] [DEPTH]     search the built-in positions; prints the node total"},
    {"book", cmd_book, "book make|show|check ...     make and inspect opening books"},
    {"analyse", cmd_analyse,
     "analyse [OPTIONS] GAMES.pgn  annotate every move of every game (--help for the options)"},
    {"epd", cmd_epd,
     "epd [OPTIONS] SUITE.epd      run a test suite (bm/am); prints \"solved N/M\""},
};

void print_help() {
  std::printf("Usage: zemrak [COMMAND [ARGS]]\n\n");
  std::printf("With no command, zemrak is a UCI chess engine on standard input and output.\n\n");
  std::printf("Commands:\n");
  for (const Subcommand& c : SUBCOMMANDS) std::printf("  %s\n", c.help);
  std::printf("  --help                       this text\n");
  std::printf("  --version                    the version\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return cmd_engine(argc, argv);
  const char* word = argv[1];
  if (!std::strcmp(word, "--help") || !std::strcmp(word, "-h")) return print_help(), 0;
  if (!std::strcmp(word, "--version")) return std::puts(ZEMRAK_VERSION_LINE), 0;
  for (const Subcommand& c : SUBCOMMANDS)
    if (!std::strcmp(word, c.name)) return c.run(argc - 1, argv + 1);
  std::fprintf(stderr, "zemrak: unknown command '%s' (try --help)\n", word);
  return 2;
}
