// zemrak analyse GAMES.pgn: every position of every game searched, the games
// written back annotated, a summary per game and side, and optionally the
// evaluation over each game as an SVG chart.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/commands.h"
#include "apps/interrupt.h"
#include "apps/progress.h"
#include "apps/search_args.h"
#include "engine/analysis.h"
#include "engine/analysis_pgn.h"
#include "engine/analysis_svg.h"
#include "runtime/version.h"

namespace {

constexpr const char* ANNOTATOR = "Zemrak " ZEMRAK_VERSION;
int usage(const char* why) {
  if (why != nullptr) std::fprintf(stderr, "zemrak analyse: %s\n", why);
  std::fprintf(why != nullptr ? stderr : stdout,
               "usage: zemrak analyse [OPTIONS] GAMES.pgn\n"
               "%s"
               "  -o FILE         write the annotated games here (default: standard output)\n"
               "  --svg FILE      draw the first game's evaluation as an SVG chart\n"
               "  --svg-dir DIR   draw every game's chart into DIR (game-1.svg, ...)\n",
               SEARCH_ARGS_USAGE);
  return why != nullptr ? 2 : -1;
}

struct Arguments {
  AnalysisSettings settings;
  std::string input, output, svg, svg_dir;
};

// 0 when the arguments are good, else the exit status (-1: help shown).
int read_arguments(int argc, char** argv, Arguments& args) {
  for (int i = 1; i < argc; ++i) {
    std::string error;
    switch (read_search_arg(i, argc, argv, args.settings, error)) {
      case ArgResult::TAKEN:
        continue;
      case ArgResult::BAD:
        return usage(error.c_str());
      case ArgResult::NOT_MINE:
        break;
    }
    const std::string word = argv[i];
    std::string* value = word == "-o"          ? &args.output
                         : word == "--svg"     ? &args.svg
                         : word == "--svg-dir" ? &args.svg_dir
                                               : nullptr;
    if (value != nullptr) {
      if (i + 1 >= argc) return usage((word + " needs a value").c_str());
      *value = argv[++i];
    } else if (word == "--help" || word == "-h") {
      return usage(nullptr);
    } else if (word.size() > 1 && word[0] == '-') {
      return usage(("unknown option '" + word + "'").c_str());
    } else if (!args.input.empty()) {
      return usage("one games file only");
    } else {
      args.input = word;
    }
  }
  if (args.input.empty()) return usage("no games file given");
  if (!args.svg.empty() && !args.svg_dir.empty()) return usage("--svg or --svg-dir, not both");
  return 0;
}

bool write_file(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  if (file) return true;
  std::fprintf(stderr, "zemrak analyse: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
  return false;
}

}  // namespace

int cmd_analyse(int argc, char** argv) {
  Arguments args;
  if (const int status = read_arguments(argc, argv, args); status != 0)
    return status < 0 ? 0 : status;
  const char* path = args.input.c_str();

  // Every game read first: faults are told before the long work begins.
  bool input_error = false;
  int games_seen = 0;
  std::vector<GameReview> reviews;
  std::string error;
  const bool read = games_read_file(
      path, GameFormat::PGN,
      [&](const PgnGame& game) {
        ++games_seen;
        GameReview review;
        std::string why;
        if (review_from_pgn(game, games_seen, review, why)) {
          reviews.push_back(std::move(review));
        } else {
          std::fprintf(stderr, "zemrak analyse: %s: game %d: %s\n", path, games_seen, why.c_str());
          input_error = true;
        }
      },
      error);
  if (!read) {
    std::fprintf(stderr, "zemrak analyse: %s: %s\n", path, error.c_str());
    return 1;
  }
  if (games_seen == 0) {
    std::fprintf(stderr, "zemrak analyse: %s: no games in the file\n", path);
    return 1;
  }
  if (reviews.empty()) return 1;

  std::FILE* out = stdout;
  if (!args.output.empty()) {
    out = std::fopen(args.output.c_str(), "wb");
    if (out == nullptr) {
      std::fprintf(stderr, "zemrak analyse: cannot write %s: %s\n", args.output.c_str(),
                   std::strerror(errno));
      return 1;
    }
  }
  // The summary goes where it does not mix with the games.
  std::FILE* summary = out == stdout ? stderr : stdout;
  if (!args.svg_dir.empty()) {
    std::error_code failed;
    std::filesystem::create_directories(args.svg_dir, failed);
    if (failed) {
      std::fprintf(stderr, "zemrak analyse: cannot make %s: %s\n", args.svg_dir.c_str(),
                   failed.message().c_str());
      return 1;
    }
  }

  int total = 0;
  for (const GameReview& review : reviews) total += review.positions();
  const double seconds_each = args.settings.depth > 0 ? 0.0 : args.settings.movetime_ms * 0.001;
  Progress progress(stderr, total, "positions", seconds_each);
  interrupt_catch();
  GameAnalyser analyser(args.settings);

  int done_before = 0;
  bool write_failed = false;
  for (std::size_t g = 0; g < reviews.size(); ++g) {
    GameReview& review = reviews[g];
    const std::string where =
        "game " + std::to_string(g + 1) + "/" + std::to_string(reviews.size());
    progress.update(done_before, where);
    // Without a terminal, a line at least at the end of each game.
    analyser.analyse(review, interrupted, [&](const AnalysisProgress& p) {
      progress.update(done_before + p.game_positions_done, where,
                      p.game_positions_done == p.game_positions);
    });
    done_before += review.positions();
    progress.clear();

    const std::string pgn = review_pgn(review, ANNOTATOR);
    write_failed |= std::fputs(pgn.c_str(), out) < 0 || std::fflush(out) != 0;
    std::fputs(review_summary(review).c_str(), summary);
    std::fflush(summary);
    if (!args.svg.empty() && g == 0) write_failed |= !write_file(args.svg, review_svg(review));
    if (!args.svg_dir.empty())
      write_failed |= !write_file(
          (std::filesystem::path(args.svg_dir) / ("game-" + std::to_string(review.number) + ".svg"))
              .string(),
          review_svg(review));
    // A stop between two games goes on to write the next one with its note
    // that the analysis stopped, so the file alone tells it is not complete.
    if (interrupted && !review.complete()) break;
  }
  interrupt_release();
  if (out != stdout && std::fclose(out) != 0) write_failed = true;
  if (write_failed) {
    std::fprintf(stderr, "zemrak analyse: writing the output failed\n");
    return 1;
  }
  if (interrupted) {
    std::fprintf(stderr, "zemrak analyse: interrupted; the games analysed so far are written\n");
    return EXIT_INTERRUPTED;
  }
  if (!args.svg.empty() && reviews.size() > 1)
    std::fprintf(stderr, "zemrak analyse: --svg drew game %d only; --svg-dir draws them all\n",
                 reviews[0].number);
  return input_error ? 1 : 0;
}
