// The standard perft positions and their published counts, from the data file.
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

inline std::vector<PerftPosition> read_perft_positions() {
  std::vector<PerftPosition> positions;
  std::ifstream file(ZEMRAK_TEST_DATA "/perft-standard.epd");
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
