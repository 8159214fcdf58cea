#include "apps/search_args.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "search/team.h"

namespace {

struct IntArg {
  const char* name;
  int AnalysisSettings::*field;
  int low, high;
};
constexpr IntArg INT_ARGS[] = {
    {"--movetime", &AnalysisSettings::movetime_ms, 1, 86'400'000},
    {"--depth", &AnalysisSettings::depth, 1, 63},
    {"--threads", &AnalysisSettings::threads, 1, THREADS_MAX},
    {"--hash", &AnalysisSettings::hash_mb, 1, 1024},
};

}  // namespace

const char* const SEARCH_ARGS_USAGE =
    "  --movetime MS   search each position this long (default 1000)\n"
    "  --depth N       search each position to depth N instead (1..63)\n"
    "  --threads N     search threads (default 1)\n"
    "  --hash MB       transposition table size (default 64)\n"
    "  --modern        the modern search (the \"Modern Search\" option) instead of\n"
    "                  the described one\n";

ArgResult read_search_arg(int& i, int argc, char** argv, AnalysisSettings& settings,
                          std::string& error) {
  if (std::strcmp(argv[i], "--modern") == 0) {
    settings.params.modern = true;
    return ArgResult::TAKEN;
  }
  for (const IntArg& arg : INT_ARGS) {
    if (std::strcmp(argv[i], arg.name) != 0) continue;
    if (i + 1 >= argc) {
      error = std::string(arg.name) + " needs a value";
      return ArgResult::BAD;
    }
    const char* text = argv[++i];
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || value < arg.low || value > arg.high) {
      error = std::string(arg.name) + " must be a number from " + std::to_string(arg.low) + " to " +
              std::to_string(arg.high) + ", not '" + text + "'";
      return ArgResult::BAD;
    }
    settings.*arg.field = static_cast<int>(value);
    // The last of --movetime and --depth given decides.
    if (std::strcmp(arg.name, "--movetime") == 0) settings.depth = 0;
    return ArgResult::TAKEN;
  }
  return ArgResult::NOT_MINE;
}
