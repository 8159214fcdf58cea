#include "engine/uci_output.h"

#include <cstdio>

#include "engine/protocol.h"
#include "search/score.h"

namespace {

// The score part of a best line, by bound (upper, lower, exact) and mate or not.
constexpr const char* SCORE_FORMAT[4][2] = {
    {"score cp %d", "score mate %d"},
    {"score cp %d upperbound", "score mate %d upperbound"},
    {"score cp %d lowerbound", "score mate %d lowerbound"},
    {"score cp %d", "score mate %d"},
};

}  // namespace

void best_line_text(char* buffer, const BestLine& line, const SearchProgress& progress,
                    const Board& board) {
  char pv[512];
  pv_to_text(line.pv, board, pv, sizeof pv);
  const int mate = value_to_mate_moves(line.value);
  const int bound =
      line.bound >= BOUND_UPPER && line.bound <= BOUND_EXACT ? line.bound : BOUND_EXACT;
  char rank[24] = "";
  if (line.multipv > 0) std::snprintf(rank, sizeof rank, " multipv %d", line.multipv);
  char score[48];
  std::snprintf(score, sizeof score, SCORE_FORMAT[bound][mate != 0], mate != 0 ? mate : line.value);
  std::snprintf(buffer, BEST_LINE_TEXT_SIZE,
                "info depth %d seldepth %d%s %s time %.0f nodes %lld pv %s", line.depth,
                progress.max_height, rank, score, progress.time * 1000.0,
                static_cast<long long>(progress.nodes), pv);
}

void send_iteration_start(int depth) { send_line("info depth %d", depth); }

void send_best_line(const BestLine& line, const SearchProgress& progress, const Board& root) {
  char text[BEST_LINE_TEXT_SIZE];
  best_line_text(text, line, progress, root);
  send_line("%s", text);
}

void send_iteration_end(int depth, const SearchProgress& progress) {
  send_line("info depth %d seldepth %d time %.0f nodes %lld nps %.0f", depth, progress.max_height,
            progress.time * 1000.0, static_cast<long long>(progress.nodes), progress.speed);
}

void send_current_move(Move move, int number, const Board& root) {
  char text[MOVE_TEXT_SIZE];
  move_to_text(move, root, text, sizeof text);
  send_line("info currmove %s currmovenumber %d", text, number);
}

void send_statistics(const SearchStatistics& s) {
  send_line("info time %.0f nodes %lld nps %.0f cpuload %.0f", s.time * 1000.0,
            static_cast<long long>(s.nodes), s.speed, s.cpu * 1000.0);
  send_line("info hashfull %.0f", s.hash_fill);
}

void send_best_move(Move move, Move ponder, const Board& root) {
  if (move == MOVE_NONE) {
    send_line("bestmove (none)");
    return;
  }
  char text[MOVE_TEXT_SIZE], reply[MOVE_TEXT_SIZE];
  move_to_text(move, root, text, sizeof text);
  if (ponder == MOVE_NONE) {
    send_line("bestmove %s", text);
    return;
  }
  move_to_text(ponder, root, reply, sizeof reply);
  send_line("bestmove %s ponder %s", text, reply);
}
