// Whole games searched position by position: every position of a game gets
// one search (the same search as "go", through its one entry), the table kept
// from one position to the next, and every move is judged by what it cost the
// side that played it against the engine's best.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/move.h"
#include "book/pgn.h"
#include "engine/analysis_model.h"
#include "search/params.h"

struct AnalysisSettings {
  int movetime_ms = 1000;  // per position, unless depth is set
  int depth = 0;           // above 0: the depth of each search, no time limit
  int threads = 1;
  int hash_mb = 64;
  SearchParams params;
};

// One move of a game and what the analysis made of it. Values are search
// values from White's view (centipawns, or the mate values of search/score.h).
// A search value from White's view, as a person reads it with the side
// named: "White +1.2", "Black +0.4", "Equal", "White mates in 3".
std::string value_for_side_text(int white_value);
// A mate value (White's view) as moves to mate: above 0 White mates, below
// 0 Black; 0 for mate on the board. Either side counts its own moves alike
// (value_to_mate_moves counts from the side to move).
int white_mate_moves(int white_value);

struct PlyReview {
  Move move = MOVE_NONE;
  std::string san;
  Colour mover = WHITE;
  int move_number = 1;  // the full-move number the move is played at
  bool analysed = false;
  int eval_after = 0;  // the position the move reached
  Judgement judgement = Judgement::NONE;
  double drop = 0.0;  // expected score the mover gave away, 0..1
  int cp_loss = 0;    // centipawns the mover gave away, evaluations clamped
  double accuracy = 100.0;
  // The engine's choice in the position before the move, and its line in
  // SAN (legal move by move; the choice first).
  Move best_move = MOVE_NONE;
  std::vector<std::string> best_line;
};

struct SideSummary {
  int moves = 0;  // moves analysed
  int inaccuracies = 0, mistakes = 0, blunders = 0;
  double average_cp_loss = 0.0;
  double accuracy = 0.0;
};

struct GameReview {
  int number = 0;  // the game's place in its file, from 1
  int line = 0;    // the line the game begins at
  std::vector<std::pair<std::string, std::string>> tags;
  std::string start_fen;  // empty for the standard start
  GameResult result = RESULT_UNKNOWN;
  std::vector<PlyReview> plies;
  int start_eval = 0;  // the first position, White's view
  bool start_analysed = false;
  // Positions searched so far (the first one and those after each move):
  // plies.size() + 1 when the analysis is complete.
  int positions_done = 0;
  SideSummary sides[2];

  int positions() const { return static_cast<int>(plies.size()) + 1; }
  bool complete() const { return positions_done == positions(); }
  std::string tag(const std::string& name) const;
};

// The game read against the board: false with the reason (which move, which
// line) for a fault of the text, a bad set-up or an illegal move.
bool review_from_pgn(const PgnGame& game, int number, GameReview& review, std::string& error);

// Progress seen by the caller after every position searched.
struct AnalysisProgress {
  int game_positions_done = 0;
  int game_positions = 0;
};
using AnalysisObserver = std::function<void(const AnalysisProgress&)>;

class SearchThreads;
struct TranspositionTable;

class GameAnalyser {
 public:
  // The tables are set up here, once for every game analysed.
  explicit GameAnalyser(const AnalysisSettings& settings);
  ~GameAnalyser();
  GameAnalyser(const GameAnalyser&) = delete;
  GameAnalyser& operator=(const GameAnalyser&) = delete;

  // Searches every position of the review (from a fresh table) and judges
  // every move. The stop flag ends the running search at once and the
  // analysis with it: the positions done so far keep their results. False
  // when stopped.
  bool analyse(GameReview& review, const std::atomic<bool>& stop,
               const AnalysisObserver& observer = {});
  // One search of the position after the review's moves: its best move in
  // SAN ("" when there is none or the stop came first) and its value from
  // White's view.
  bool best_move(const GameReview& review, const std::atomic<bool>& stop, std::string& san,
                 int& white_value);

 private:
  struct Searcher;
  AnalysisSettings settings_;
  std::unique_ptr<Searcher> searcher_;
};

// Fills in the judgements and each side's summary from the evaluations and
// best moves of the positions analysed.
void review_judge(GameReview& review);
