// Test suites in EPD: positions with the moves to find ("bm") or to avoid
// ("am") and a name ("id"), each searched once; a position is solved when
// the engine's move is right, and settled at the time and depth from which
// every later best line it reported kept a right move.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/move.h"
#include "engine/analysis.h"

struct EpdPosition {
  int line = 0;  // in the file
  std::string id;
  std::string fen;  // the four fields, with "0 1" added
  std::vector<std::string> best_texts, avoid_texts;
  std::vector<Move> best, avoid;
  bool right(Move move) const;
};

// One EPD line: false with the reason (a bad position, a move that is not
// legal there, no "bm" or "am"). Blank lines and "#" lines are to be skipped
// by the caller.
bool epd_parse(const std::string& text, int line, EpdPosition& position, std::string& error);

struct EpdResult {
  Move move = MOVE_NONE;
  std::string san;
  bool solved = false;
  bool done = false;         // false when a stop cut the search
  double settle_time = 0.0;  // seconds; of a solved position only
  int settle_depth = 0;
  int depth = 0;
  double time = 0.0;
  std::int64_t nodes = 0;
};

class EpdRunner {
 public:
  explicit EpdRunner(const AnalysisSettings& settings);
  ~EpdRunner();
  EpdRunner(const EpdRunner&) = delete;
  EpdRunner& operator=(const EpdRunner&) = delete;
  // Searches the position from a fresh table; the stop flag ends it at once.
  EpdResult run(const EpdPosition& position, const std::atomic<bool>& stop);

 private:
  struct Searcher;
  AnalysisSettings settings_;
  std::unique_ptr<Searcher> searcher_;
};
