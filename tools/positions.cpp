#include "tools/positions.h"

#include <cstdio>

namespace {

struct ResultText {
  const char* text;
  float white_score;
};

constexpr ResultText RESULTS[] = {{"0-1", 0.0f}, {"1/2-1/2", 0.5f}, {"1-0", 1.0f}};

}  // namespace

const char* result_text(GameResult result) { return RESULTS[result].text; }

bool parse_position_line(const std::string& line, LabelledPosition& out) {
  const std::size_t space = line.find_last_of(' ');
  if (space == std::string::npos || space == 0) return false;
  const std::string label = line.substr(space + 1);
  for (const ResultText& r : RESULTS)
    if (label == r.text) {
      out.fen = line.substr(0, space);
      out.white_score = r.white_score;
      return true;
    }
  return false;
}

bool read_positions(const char* path, std::vector<LabelledPosition>& out, long long& bad_lines) {
  FILE* f = std::fopen(path, "r");
  if (!f) return false;
  char buffer[512];
  std::string line;
  LabelledPosition p;
  while (std::fgets(buffer, sizeof buffer, f)) {
    line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.empty()) continue;
    if (parse_position_line(line, p))
      out.push_back(p);
    else
      ++bad_lines;
  }
  std::fclose(f);
  return true;
}
