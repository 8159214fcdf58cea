// The tuner's data: one position a line, its FEN and the result of the game
// it came from ("1-0", "1/2-1/2", "0-1").
#pragma once

#include <string>
#include <vector>

enum GameResult { RESULT_BLACK_WINS = 0, RESULT_DRAW = 1, RESULT_WHITE_WINS = 2 };

const char* result_text(GameResult result);

struct LabelledPosition {
  std::string fen;
  float white_score;  // 1, 0.5 or 0: the result from White's view
};

// Appends the good lines of the file to out; false when it cannot be read.
// Bad lines are counted in bad_lines and skipped.
bool read_positions(const char* path, std::vector<LabelledPosition>& out, long long& bad_lines);
// One line, without its line end; false when it is not "FEN RESULT".
bool parse_position_line(const std::string& line, LabelledPosition& out);
