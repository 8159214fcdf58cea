// Game texts for the book maker: PGN as found in the wild (tags, comments,
// variations, NAGs, escaped lines, several games per file) and opening lists
// in the ECO classification format (a code, a quoted name, SAN moves, "*").
// Only the tags and the main line's move words are kept; the moves are read against a board by
// the book maker.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

enum GameResult { RESULT_UNKNOWN, RESULT_WHITE_WINS, RESULT_DRAW, RESULT_BLACK_WINS };

struct PgnGame {
  int line = 0;  // line of the game's first tag or move
  std::vector<std::string> moves;
  std::vector<int> move_lines;
  GameResult result = RESULT_UNKNOWN;
  std::string start_fen;  // the FEN tag, empty for the start position
  std::string name;       // the ECO code and name of an opening-list line
  std::string error;      // a fault of the text itself: the game is unusable
  int error_line = 0;
  // Every tag's name and value, in the order of the text.
  std::vector<std::pair<std::string, std::string>> tags;
};

using GameVisitor = std::function<void(const PgnGame& game)>;

enum class GameFormat { PGN, ECO };

// Calls visit for every game of the text, malformed ones included (with
// error set); never stops early.
void games_read_text(const std::string& text, GameFormat format, const GameVisitor& visit);
// False with the reason when the file cannot be read.
bool games_read_file(const char* path, GameFormat format, const GameVisitor& visit,
                     std::string& error);
// ECO for files named *.eco, else PGN.
GameFormat game_format_of_path(const std::string& path);
