// Perft positions and their counts, from the data files: the standard
// positions with their published counts, and Chess960 positions.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct PerftPosition {
  std::string fen;
  std::vector<std::uint64_t> counts;  // depth 1, 2, ...
};

inline std::vector<PerftPosition> read_perft_positions(const char* name = "perft-standard.epd") {
  std::vector<PerftPosition> positions;
  std::ifstream file(std::string(ZEMRAK_TEST_DATA "/") + name);
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    PerftPosition p;
    const std::size_t semicolon = line.find(';');
    p.fen = line.substr(0, line.find_last_not_of(' ', semicolon - 1) + 1);
    std::istringstream fields(line.substr(semicolon));
    std::string tag;
    std::uint64_t count;
    while (fields >> tag >> count) p.counts.push_back(count);
    positions.push_back(p);
  }
  return positions;
}
