// zemrak epd SUITE.epd: a test suite's positions each searched once, solved
// or missed, with the time and depth the engine settled on a right move, and
// the count solved at the end.
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "apps/commands.h"
#include "apps/interrupt.h"
#include "apps/progress.h"
#include "apps/search_args.h"
#include "engine/epd_suite.h"
#include "runtime/shims.h"

namespace {

int usage(const char* why) {
  if (why != nullptr) std::fprintf(stderr, "zemrak epd: %s\n", why);
  std::fprintf(why != nullptr ? stderr : stdout,
               "usage: zemrak epd [OPTIONS] SUITE.epd\n"
               "%s"
               "  --json          the results as one JSON document on standard output\n",
               SEARCH_ARGS_USAGE);
  return why != nullptr ? 2 : -1;
}

std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string json_list(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ", ";
    out += json_string(items[i]);
  }
  return out + "]";
}

std::string wanted_text(const EpdPosition& p) {
  std::string text;
  for (const std::string& m : p.best_texts) text += (text.empty() ? "bm " : " ") + m;
  if (!p.avoid_texts.empty()) text += text.empty() ? "am" : "; am";
  for (const std::string& m : p.avoid_texts) text += " " + m;
  return text;
}

std::string result_line(const EpdPosition& p, const EpdResult& r) {
  char text[512];
  if (r.solved)
    std::snprintf(text, sizeof text, "%-10s solved  %-7s %7.3f s  depth %2d   (%s)\n", p.id.c_str(),
                  r.san.c_str(), r.settle_time, r.settle_depth, wanted_text(p).c_str());
  else
    std::snprintf(text, sizeof text, "%-10s missed  %-7s                     (%s)\n", p.id.c_str(),
                  r.san.c_str(), wanted_text(p).c_str());
  return text;
}

std::string json_entry(const EpdPosition& p, const EpdResult& r) {
  char numbers[256];
  std::snprintf(numbers, sizeof numbers,
                "\"solved\": %s, \"settle_time\": %.3f, \"settle_depth\": %d, \"depth\": %d, "
                "\"time\": %.3f, \"nodes\": %lld",
                r.solved ? "true" : "false", r.settle_time, r.settle_depth, r.depth, r.time,
                static_cast<long long>(r.nodes));
  return "    {\"id\": " + json_string(p.id) + ", \"line\": " + std::to_string(p.line) +
         ", \"fen\": " + json_string(p.fen) + ", \"bm\": " + json_list(p.best_texts) +
         ", \"am\": " + json_list(p.avoid_texts) + ", \"move\": " + json_string(r.san) + ", " +
         numbers + "}";
}

}  // namespace

int cmd_epd(int argc, char** argv) {
  AnalysisSettings settings;
  std::string path;
  bool json = false;
  for (int i = 1; i < argc; ++i) {
    std::string error;
    const ArgResult taken = read_search_arg(i, argc, argv, settings, error);
    if (taken == ArgResult::BAD) return usage(error.c_str());
    if (taken == ArgResult::TAKEN) continue;
    const std::string word = argv[i];
    if (word == "--json") {
      json = true;
    } else if (word == "--help" || word == "-h") {
      usage(nullptr);
      return 0;
    } else if (word.size() > 1 && word[0] == '-') {
      return usage(("unknown option '" + word + "'").c_str());
    } else if (!path.empty()) {
      return usage("one suite file only");
    } else {
      path = word;
    }
  }
  if (path.empty()) return usage("no suite file given");

  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "zemrak epd: %s: %s\n", path.c_str(), std::strerror(errno));
    return 1;
  }
  std::vector<EpdPosition> positions;
  bool input_error = false;
  int number = 0;
  for (std::string text; std::getline(file, text);) {
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos || text[start] == '#') continue;
    EpdPosition position;
    std::string error;
    if (epd_parse(text, number, position, error)) {
      positions.push_back(std::move(position));
    } else {
      std::fprintf(stderr, "zemrak epd: %s: line %d: %s\n", path.c_str(), number, error.c_str());
      input_error = true;
    }
  }
  if (file.bad()) {
    std::fprintf(stderr, "zemrak epd: %s: %s\n", path.c_str(), std::strerror(errno));
    return 1;
  }
  if (positions.empty()) {
    if (!input_error)
      std::fprintf(stderr, "zemrak epd: %s: no positions in the file\n", path.c_str());
    return 1;
  }

  Progress progress(stderr, static_cast<int>(positions.size()), "positions",
                    settings.depth > 0 ? 0.0 : settings.movetime_ms * 0.001);
  interrupt_catch();
  EpdRunner runner(settings);
  const double start = real_clock();
  int solved = 0, done = 0;
  long long nodes = 0;
  std::vector<std::string> entries;
  for (const EpdPosition& position : positions) {
    const EpdResult r = runner.run(position, interrupted);
    if (!r.done) break;
    ++done;
    solved += r.solved;
    nodes += r.nodes;
    if (json) {
      entries.push_back(json_entry(position, r));
    } else {
      progress.clear();
      std::fputs(result_line(position, r).c_str(), stdout);
      std::fflush(stdout);
    }
    progress.update(done, "solved " + std::to_string(solved));
  }
  progress.clear();
  interrupt_release();
  const double elapsed = real_clock() - start;
  if (json) {
    std::printf(
        "{\n  \"suite\": %s,\n  \"movetime_ms\": %d, \"depth\": %d, \"threads\": %d, \"modern\": "
        "%s,\n"
        "  \"solved\": %d, \"total\": %d, \"searched\": %d, \"time\": %.3f, \"nodes\": %lld,\n"
        "  \"positions\": [\n",
        json_string(path).c_str(), settings.depth > 0 ? 0 : settings.movetime_ms, settings.depth,
        settings.threads, settings.params.modern ? "true" : "false", solved,
        static_cast<int>(positions.size()), done, elapsed, nodes);
    for (std::size_t i = 0; i < entries.size(); ++i)
      std::printf("%s%s\n", entries[i].c_str(), i + 1 < entries.size() ? "," : "");
    std::printf("  ]\n}\n");
  } else {
    std::printf("solved %d/%d, %.1f s, %lld nodes%s\n", solved, done, elapsed, nodes,
                done < static_cast<int>(positions.size())
                    ? (" (stopped after " + std::to_string(done) + " of " +
                       std::to_string(positions.size()) + ")")
                          .c_str()
                    : "");
  }
  if (interrupted) {
    std::fprintf(stderr, "zemrak epd: interrupted\n");
    return EXIT_INTERRUPTED;
  }
  return input_error ? 1 : 0;
}
