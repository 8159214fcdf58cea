// Reading the engine's output lines for the host: the best move and the two
// kinds of analysis line. Each reader works on a copy; the line ends in "\n".
#pragma once

#include <cstdint>
#include <string>

// "bestmove <move>[ ponder <move>]": the first move word.
bool parse_best_move(const char* line, std::string& move);

// "info time T nodes N nps S ...": the statistics line. Numbers past the
// 32-bit range are held at its ends.
struct InfoTimeLine {
  std::int32_t time;
  std::int32_t nodes;
  std::int32_t nps;
};
bool parse_info_time(const char* line, InfoTimeLine& info);

// "info depth D ... score S time T nodes N pv MOVES". depth_found tells
// whether the depth was read (it is kept even when a later word is missing);
// the result says whether the whole line was read. Numbers past the 32-bit
// range are held at its ends; the speed is worked out from the full values.
struct InfoDepthLine {
  bool depth_found;
  std::int32_t depth;
  std::int32_t time;
  std::int32_t nodes;
  std::int32_t speed;  // thousands of nodes per second
  std::string score;   // e.g. "cp 31 " or "mate 3 upperbound ", trailing space kept
  std::string pv;      // the moves, without the line feed
};
bool parse_info_depth(const char* line, InfoDepthLine& info);
