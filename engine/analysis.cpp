#include "engine/analysis.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "board/fen.h"
#include "board/gamestate.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "book/san.h"
#include "engine/protocol.h"
#include "eval/startup.h"
#include "search/limits.h"
#include "search/search.h"
#include "search/threads.h"
#include "search/tt.h"

namespace {

// Engine lines longer than this add little to a variation a person reads.
constexpr int BEST_LINE_PLIES_MAX = 12;

const char* colour_name(Colour colour) { return colour == WHITE ? "White" : "Black"; }

// "12." for White, "12..." for Black.
std::string move_label(int number, int mover) {
  return std::to_string(number) + (mover == WHITE ? "." : "...");
}

bool board_from_review(Board& board, const GameReview& review, std::string& error) {
  fixed_tables_init();  // the attack tables the set-up reads
  const std::string fen = review.start_fen.empty() ? STARTPOS_FEN : review.start_fen;
  char why[200];
  if (fen_read(board, fen.c_str(), why, sizeof why)) return true;
  error = "bad FEN tag: " + std::string(why);
  return false;
}

// The line in SAN from the board, up to its first move that is not legal
// there (a line is only as good as its moves).
std::vector<std::string> line_to_san(const Board& start, const Move* pv) {
  auto board = std::make_unique<Board>();
  board_copy(*board, start);
  std::vector<std::string> line;
  for (int i = 0; i < BEST_LINE_PLIES_MAX && pv[i] != MOVE_NONE; ++i) {
    MoveList legal;
    gen_legal(legal, *board);
    if (!list_contains(legal, pv[i])) break;
    line.push_back(san_write(pv[i], *board));
    UndoRecord undo;
    play_move(*board, pv[i], undo);
  }
  return line;
}

// The side to move's view to White's.
int white_view(int value, Colour side_to_move) { return side_to_move == WHITE ? value : -value; }

// Polls the caller's stop flag from inside the search.
class StopHost final : public SearchHost {
 public:
  explicit StopHost(const std::atomic<bool>*& stop) : stop_(stop) {}
  SearchPoll poll() override {
    SearchPoll poll;
    poll.stop = stop_ != nullptr && stop_->load(std::memory_order_relaxed);
    return poll;
  }

 private:
  const std::atomic<bool>*& stop_;
};

}  // namespace

int white_mate_moves(int white_value) {
  // The plies to the mate from the value; the mating side's moves are the
  // odd plies.
  const int plies = VALUE_MATE - std::abs(white_value);
  return white_value > 0 ? (plies + 1) / 2 : -((plies + 1) / 2);
}

std::string value_for_side_text(int white_value) {
  if (is_mate_value(white_value)) {
    const int moves = white_mate_moves(white_value);
    const char* side = white_value > 0 ? "White" : "Black";
    if (moves == 0) return std::string(side) + " has mated";
    return std::string(side) + " mates in " + std::to_string(moves < 0 ? -moves : moves);
  }
  // Tenths of a pawn, rounded; under a twentieth it is even.
  const int tenths = (std::abs(white_value) + 5) / 10;
  if (tenths == 0) return "Equal";
  char text[48];
  std::snprintf(text, sizeof text, "%s +%d.%d", white_value > 0 ? "White" : "Black", tenths / 10,
                tenths % 10);
  return text;
}

std::string GameReview::tag(const std::string& name) const {
  for (const auto& [key, value] : tags)
    if (key == name) return value;
  return "";
}

bool review_from_pgn(const PgnGame& game, int number, GameReview& review, std::string& error) {
  review = GameReview{};
  review.number = number;
  review.line = game.line;
  review.tags = game.tags;
  review.start_fen = game.start_fen;
  review.result = game.result;
  auto board = std::make_unique<Board>();
  if (!game.error.empty()) {
    // Which move the fault follows, from the lines the moves were read on.
    int before = 0;
    while (before < static_cast<int>(game.move_lines.size()) &&
           game.move_lines[before] <= game.error_line)
      ++before;
    error = "line " + std::to_string(game.error_line) + ": " + game.error;
    if (before > 0)
      error += " (after " + game.moves[before - 1] + ", ply " + std::to_string(before) + ")";
    return false;
  }
  if (!board_from_review(*board, review, error)) {
    error = "line " + std::to_string(game.line) + ": " + error;
    return false;
  }
  int move_number = 1;
  if (!review.start_fen.empty()) {
    // The FEN's full-move number, its last field.
    const std::size_t space = review.start_fen.find_last_of(' ');
    if (space != std::string::npos)
      move_number = std::max(1, std::atoi(review.start_fen.c_str() + space + 1));
  }
  for (std::size_t i = 0; i < game.moves.size(); ++i) {
    PlyReview ply;
    ply.mover = board->side_to_move;
    ply.move_number = move_number;
    ply.move = san_parse(game.moves[i].c_str(), *board);
    if (ply.move == MOVE_NONE) {
      error = "line " + std::to_string(game.move_lines[i]) + ": illegal move " +
              move_label(move_number, ply.mover) + " " + game.moves[i] + " (" +
              colour_name(ply.mover) + ")";
      return false;
    }
    ply.san = san_write(ply.move, *board);
    UndoRecord undo;
    play_move(*board, ply.move, undo);
    if (ply.mover == BLACK) ++move_number;
    review.plies.push_back(std::move(ply));
  }
  return true;
}

void review_judge(GameReview& review) {
  for (SideSummary& side : review.sides) side = SideSummary{};
  double cp_loss_sum[2] = {}, accuracy_sum[2] = {};
  int before = review.start_eval;
  bool before_known = review.start_analysed;
  for (PlyReview& ply : review.plies) {
    const bool known = before_known && ply.analysed;
    ply.judgement = Judgement::NONE;
    ply.drop = 0.0;
    ply.cp_loss = 0;
    ply.accuracy = 100.0;
    if (known) {
      // The mover's view. The engine's own choice costs nothing: the two
      // searches of one move differ by noise, not by the move.
      const int sign = ply.mover == WHITE ? 1 : -1;
      const int best = sign * before, played = sign * ply.eval_after;
      if (ply.move != ply.best_move) {
        ply.drop = std::max(0.0, expected_score(best) - expected_score(played));
        ply.cp_loss = std::max(0, clamped_centipawns(best) - clamped_centipawns(played));
      }
      ply.judgement = judge_drop(ply.drop);
      ply.accuracy = move_accuracy(ply.drop);
      SideSummary& side = review.sides[ply.mover];
      ++side.moves;
      side.inaccuracies += ply.judgement == Judgement::INACCURACY;
      side.mistakes += ply.judgement == Judgement::MISTAKE;
      side.blunders += ply.judgement == Judgement::BLUNDER;
      cp_loss_sum[ply.mover] += ply.cp_loss;
      accuracy_sum[ply.mover] += ply.accuracy;
    }
    before = ply.eval_after;
    before_known = ply.analysed;
  }
  for (int colour = 0; colour < 2; ++colour) {
    SideSummary& side = review.sides[colour];
    if (side.moves == 0) continue;
    side.average_cp_loss = cp_loss_sum[colour] / side.moves;
    side.accuracy = accuracy_sum[colour] / side.moves;
  }
}

struct GameAnalyser::Searcher {
  TranspositionTable table{};
  const std::atomic<bool>* stop = nullptr;
  StopHost host{stop};
  std::unique_ptr<SearchThreads> threads;
  Board board;
};

GameAnalyser::GameAnalyser(const AnalysisSettings& settings)
    : settings_(settings), searcher_(std::make_unique<Searcher>()) {
  fixed_tables_init();
  tt_alloc(searcher_->table, settings_.hash_mb);
  searcher_->threads = std::make_unique<SearchThreads>(searcher_->table, searcher_->host);
  searcher_->threads->set_count(settings_.threads);
}

GameAnalyser::~GameAnalyser() {
  searcher_->threads.reset();
  tt_free(searcher_->table);
}

bool GameAnalyser::best_move(const GameReview& review, const std::atomic<bool>& stop,
                             std::string& san, int& white_value) {
  Searcher& e = *searcher_;
  std::string error;
  san.clear();
  white_value = 0;
  if (!board_from_review(e.board, review, error)) return false;
  for (const PlyReview& ply : review.plies) {
    UndoRecord undo;
    play_move(e.board, ply.move, undo);
  }
  MoveList moves;
  gen_legal(moves, e.board);
  if (moves.size == 0) return false;
  e.stop = &stop;
  const SearchLimits limits = settings_.depth > 0 ? fixed_limits(settings_.depth, 0.0)
                                                  : fixed_limits(0, settings_.movetime_ms * 0.001);
  const SearchResult r = e.threads->run({e.board, moves, limits, settings_.params});
  e.stop = nullptr;
  if (stop.load() || r.move == MOVE_NONE) return false;
  san = san_write(r.move, e.board);
  white_value = white_view(r.value, e.board.side_to_move);
  return true;
}

bool GameAnalyser::analyse(GameReview& review, const std::atomic<bool>& stop,
                           const AnalysisObserver& observer) {
  Searcher& e = *searcher_;
  e.stop = &stop;
  std::string error;
  if (!board_from_review(e.board, review, error)) return false;
  // A new game starts from an empty table; within it, each search finds
  // the last one's entries.
  tt_clear(e.table);
  e.threads->clear_caches();
  review.positions_done = 0;
  review.start_analysed = false;
  for (PlyReview& ply : review.plies) ply.analysed = false;
  const SearchLimits limits = settings_.depth > 0 ? fixed_limits(settings_.depth, 0.0)
                                                  : fixed_limits(0, settings_.movetime_ms * 0.001);
  const int positions = review.positions();
  bool stopped = false;
  for (int k = 0; k < positions; ++k) {
    if (stop.load()) {
      stopped = true;
      break;
    }
    Board& board = e.board;
    const Colour side = board.side_to_move;
    MoveList moves;
    gen_legal(moves, board);
    int value = 0;
    Move best = MOVE_NONE;
    std::vector<std::string> line;
    if (moves.size == 0) {
      // Over on the board: mated, or a stalemate.
      value = board_in_check(board) ? value_mated_in(0) : VALUE_DRAW;
    } else {
      const SearchResult r = e.threads->run({board, moves, limits, settings_.params});
      if (stop.load()) {
        stopped = true;
        break;
      }
      value = r.value;
      best = r.move;
      line = line_to_san(board, r.pv);
    }
    if (k == 0) {
      review.start_eval = white_view(value, side);
      review.start_analysed = true;
    } else {
      PlyReview& ply = review.plies[k - 1];
      ply.eval_after = white_view(value, side);
      ply.analysed = true;
    }
    if (k < positions - 1) {
      PlyReview& ply = review.plies[k];
      ply.best_move = best;
      ply.best_line = std::move(line);
      UndoRecord undo;
      play_move(board, ply.move, undo);
    }
    review.positions_done = k + 1;
    if (observer) observer({k + 1, positions});
  }
  e.stop = nullptr;
  review_judge(review);
  return !stopped;
}
