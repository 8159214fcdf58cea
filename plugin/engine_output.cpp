#include "plugin/engine_output.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

bool begins_with(const char* line, const char* word) {
  return std::strncmp(line, word, std::strlen(word)) == 0;
}

// The host's ints are 32 bits: a count past their range (an analysis of a few
// billion nodes) is held at the largest value rather than wrapped negative.
std::int32_t to_int32(long long value) {
  constexpr long long LOW = std::numeric_limits<std::int32_t>::min();
  constexpr long long HIGH = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value < LOW ? LOW : value > HIGH ? HIGH : value);
}

long long read_long(const char* text) { return std::strtoll(text, nullptr, 10); }

std::int32_t read_int(const char* text) { return to_int32(read_long(text)); }

}  // namespace

bool parse_best_move(const char* line, std::string& move) {
  if (!begins_with(line, "bestmove")) return false;
  const std::size_t length = std::strlen(line);
  if (length < 9) {
    move.clear();
    return true;
  }
  const char* word = line + 9;
  const char* space = std::strchr(word, ' ');
  std::size_t n = space ? std::size_t(space - word) : std::strlen(word);
  if (!space && n > 0 && word[n - 1] == '\n') --n;  // the line feed
  if (n > 127) n = 127;
  move.assign(word, n);
  return true;
}

bool parse_info_time(const char* line, InfoTimeLine& info) {
  if (!begins_with(line, "info time") || std::strlen(line) < 10) return false;
  info.time = read_int(line + 10);
  const char* nodes = std::strstr(line + 10, "nodes");
  if (!nodes) return false;
  info.nodes = read_int(nodes + 6);
  const char* nps = std::strstr(nodes, "nps");
  if (!nps) return false;
  info.nps = read_int(nps + 4);
  return true;
}

bool parse_info_depth(const char* line, InfoDepthLine& info) {
  info.depth_found = false;
  if (!begins_with(line, "info depth")) return false;
  const std::string copy = line;  // cut into pieces below
  const char* text = copy.c_str();
  const char* score = std::strstr(text, "score");
  if (!score) return false;
  const char* score_text = score + 6 <= text + copy.size() ? score + 6 : text + copy.size();
  const char* time = std::strstr(score_text, "time");
  if (!time) return false;
  const char* depth = std::strstr(text, "depth");
  info.depth = read_int(depth + 6);
  info.depth_found = true;
  info.score.assign(score_text, time);
  const long long time_ms = read_long(time + 4);
  info.time = to_int32(time_ms);
  const char* nodes = std::strstr(time + 5 <= text + copy.size() ? time + 5 : time, "nodes");
  if (!nodes) return false;
  const long long node_count = read_long(nodes + 6);
  info.nodes = to_int32(node_count);
  // Nodes per millisecond are thousands per second; from the full values, so
  // the speed stays right once the count passes what an int holds.
  info.speed = time_ms >= 1 ? to_int32(node_count / time_ms) : 0;
  const char* after_nodes = nodes + 5;
  while (*after_nodes == ' ' || (*after_nodes >= '0' && *after_nodes <= '9') || *after_nodes == '-')
    ++after_nodes;
  const char* pv = std::strstr(after_nodes, "pv");
  if (!pv) return false;
  const char* moves = pv + 2 < text + copy.size() ? pv + 3 : pv + 2;
  const char* end = std::strchr(moves, '\n');
  info.pv.assign(moves, end ? end : moves + std::strlen(moves));
  return true;
}
