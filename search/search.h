// One search as one call: a request in, a result out, and a small interface
// through which the search reports and asks whether to go on. Everything the
// search reads and writes lives in its Search object; the transposition table
// is the caller's, so that several searches can share one.
#pragma once

#include <cstdint>
#include <memory>

#include "board/board.h"
#include "board/key_history.h"
#include "board/makemove.h"
#include "board/move.h"
#include "board/movegen.h"
#include "eval/context.h"
#include "search/ordering.h"
#include "search/params.h"
#include "search/records.h"
#include "search/team.h"
#include "search/tt.h"

struct ModernState;

enum NodeType : int { NODE_ALL = -1, NODE_PV = 0, NODE_CUT = 1 };

// What to search: the caller's position and its root moves (the legal moves,
// or those the caller restricts the search to) stay the caller's and are
// only read.
struct SearchRequest {
  const Board& board;
  const MoveList& moves;
  SearchLimits limits;
  SearchParams params;
  // Answered without a search when set (the caller's book move): one best
  // line with 0 nodes, the table, the ordering tables and the timer untouched.
  Move book_move = MOVE_NONE;
  // `moves` are some of the legal moves, not all ("searchmoves").
  bool restricted = false;
  // Best root lines to find at every iteration (1..MULTIPV_MAX; never more
  // than the root moves). Above 1 they are reported together, ranked, once per
  // completed iteration, and the result comes from the last completed one.
  int multipv = 1;
  // The game's positions before the board, for the repetition test; none
  // when null (a position set up from FEN).
  const KeyHistory* history = nullptr;
};

struct SearchResult {
  Move move;    // the best move; MOVE_NONE without a legal move
  Move ponder;  // the expected reply, when the best line has one
  int value;
  int depth;  // of the last reported best line
  std::int64_t nodes;
  int max_height;
  double time, speed, cpu;  // at the end: seconds, nodes per second, load 0..1
  bool quit;                // the poll said the engine is quitting: no answer is due
  Move pv[HEIGHT_MAX];      // the best line, MOVE_NONE-terminated
  // The root lines the answer comes from, best first (one unless several
  // were asked for; none without a legal move). They belong to the search
  // object and stay valid until its next run.
  const BestLine* lines;
  int line_count;
};

// What the caller's poll tells a running search.
struct SearchPoll {
  bool stop = false;        // end now: the best move so far is the answer
  bool ponder_hit = false;  // the ponder search became a normal one: the limits apply
  bool quit = false;        // end now, whatever the iteration
};

// The caller's side of a search: what happens, as events; the caller puts
// them in words (the search writes no text). The defaults report nothing and
// never stop, for callers that only want the result, which is the last event.
class SearchHost {
 public:
  virtual ~SearchHost() = default;
  // An iteration to this depth begins.
  virtual void report_iteration_start(int /*depth*/) {}
  // A new best line at the root, with the progress at that moment.
  virtual void report_line(const BestLine& /*line*/, const SearchProgress& /*progress*/) {}
  // The iteration to this depth is complete.
  virtual void report_iteration_end(int /*depth*/, const SearchProgress& /*progress*/) {}
  // The root move now searched (number from 1), once the search is long enough to show it.
  virtual void report_current_move(Move /*move*/, int /*number*/) {}
  // About once a second while the search runs.
  virtual void report_statistics(const SearchStatistics& /*statistics*/) {}
  // At every periodic check until a stop is asked for: what arrived since.
  virtual SearchPoll poll() { return {}; }
};

class Search {
 public:
  // The eval context is built here (its tables are allocated once, not per
  // search); table and host must outlive the object.
  Search(TranspositionTable& table, SearchHost& host);
  ~Search();
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;

  // The one entry: iterative deepening, or the request's book move, under the
  // request's limits until they or the host's poll end it.
  SearchResult run(const SearchRequest& request);

  // The records cleared and the ordering tables fresh, with these parameters:
  // what run() does before it searches, for callers of single nodes (tests,
  // benchmarks).
  void prepare(const SearchParams& search_params);

  // Empties the cache of whole evaluations; called wherever the (shared)
  // transposition table is cleared, so that a fresh table means a fresh
  // search. The material and pawn tables stay warm.
  void clear_eval_cache() { eval_cache_clear(eval.cache); }

  // Empties every cache the object keeps from one run to the next (the
  // evaluation's tables); the transposition table is the caller's to clear.
  void clear_caches();

  // Makes this search member `index` of a team (0: the main search, which
  // starts the helpers; above 0: a helper, which neither reports nor polls
  // its host and ends when the team's stop is set). Null leaves the team.
  void join_team(SearchTeam* team, int index);

  // One iteration over the root moves; the modern mode passes its aspiration window.
  int root_search(MoveList& list, Board& board, int depth, bool full_window, int alpha = -VALUE_INF,
                  int beta = VALUE_INF);
  int node_search(Board& board, int alpha, int beta, int depth, int height, Move* pv,
                  int node_type);
  int verify_search(Board& board, int alpha, int beta, int depth, int height, Move* pv,
                    int node_type, Move trans_move, Move& best_move);
  int quiesce(Board& board, int alpha, int beta, int depth, int height, Move* pv);
  // The modern mode's node and quiescence searches (params.modern).
  int modern_search(Board& board, int alpha, int beta, int depth, int height, Move* pv,
                    bool cut_node);
  int modern_quiesce(Board& board, int alpha, int beta, int height, Move* pv);
  void pv_to_table(const Move* pv, Board& board);
  // A new best line at the root: recorded, reported, and checked for a
  // falling score.
  void new_best_line(Move move, int value, int bound, int depth, const Move* child_pv);
  // A root move among the best lines of this iteration (several lines only).
  void add_root_line(Move move, int value, int bound, int depth, const Move* child_pv);

  // The periodic check: the node budget, statistics, the host's poll, the
  // in-tree stop rules.
  void periodic_check();
  // Brings time, speed and load up to date.
  void progress_update();
  // The time brought up to date; the statistics lines when a second has passed.
  void report_progress();
  void report_current_move();
  // The progress as reported: with helpers, their nodes added.
  SearchProgress team_progress() const;

  // The state of the search, kept between runs (the timer, the eval context)
  // or cleared at each start; readable after a run.
  SearchLimits limits;
  SearchControl control;
  RootState root;
  BestLine best_line;
  SearchProgress progress;
  SearchParams params;
  OrderingTables ordering;
  EvalContext eval;
  Board search_board;  // the board searched: a fresh copy of the request's at each iteration
  KeyLine line;        // the positions before search_board's current one
  static_assert(HEIGHT_MAX <= KEY_LINE_SIZE, "the line holds every ply of the search");
  // Set by run() to a mark near the top of its stack; null outside run().
  const char* stack_base = nullptr;
  // With several lines: this iteration's, best first (root.lines of them
  // once filled), and those of the last completed iteration.
  BestLine lines[MULTIPV_MAX];
  int line_count = 0;
  BestLine completed_lines[MULTIPV_MAX];
  int completed_count = 0;

 private:
  // Thrown by periodic_check to leave the search; caught only by run(). The
  // search frames own nothing, so unwinding them needs no clean-up.
  struct Aborted {};

  void reset();
  void answer_book_move(Move move);
  void iterate(const SearchRequest& request);
  // A helper's iterations: staggered, skipping depths half the team is on.
  void help(const SearchRequest& request);
  // search_board set from the request's, its sums over eval's piece-square table.
  void load_board(const SearchRequest& request);
  void report_lines(int depth);
  bool is_helper() const { return team_ != nullptr && member_ > 0; }
  // A helper's periodic check: its count published, the team's stop and
  // node limit obeyed.
  void helper_check();
  // Nodes this member may visit before its next check, taken from the
  // team's node limit; 0 when the limit is used up.
  std::int64_t draw_team_nodes();
  // A helper that waits or ends gives back what it took and did not visit.
  void return_team_nodes();
  void order_root_moves();
  void iteration_stop_rules(int depth);
  // The modern mode: one iteration inside aspiration windows, and its time rules.
  int modern_iteration(int depth);
  void modern_stop_rules(int depth);
  void modern_root_move(Move move, const Board& board);
  bool may_stop() const;
  SearchResult result() const;

  // A move or null move of the search: the position it leaves joins the line.
  void play(Board& board, Move move, UndoRecord& undo) {
    line.push(board.hash);
    play_move(board, move, undo);
  }
  void take_back(Board& board, Move move, const UndoRecord& undo) {
    take_back_move(board, move, undo);
    line.pop();
  }
  void play_null_move(Board& board, UndoRecord& undo) {
    line.push(board.hash);
    play_null(board, undo);
  }
  void take_back_null_move(Board& board, const UndoRecord& undo) {
    take_back_null(board, undo);
    line.pop();
  }

  // Counts one node of the tree (not the root) and runs the periodic check
  // when due, which is also on the node that reaches a node limit.
  void node_enter(int height) {
    ++progress.nodes;
    if (height > progress.max_height) progress.max_height = height;
    if (--control.poll_countdown <= 0) periodic_check();
  }
  // Nodes until the next periodic check, with this many left under the limit.
  int next_poll_countdown(std::int64_t nodes_left) const;
  // Far below any real search: the line ends as at the height limit.
  bool stack_low() const {
    const char here = 0;
    return stack_base != nullptr &&
           reinterpret_cast<std::intptr_t>(stack_base) - reinterpret_cast<std::intptr_t>(&here) >
               SEARCH_STACK_BUDGET;
  }

  // The modern mode's frames and statistics; allocated with the object.
  std::unique_ptr<ModernState> modern_;
  // The last iterations' best move and value, for the modern time rules.
  Move modern_last_move_ = MOVE_NONE;
  int modern_stable_ = 0;
  int modern_last_value_ = 0;
  int modern_value_ = 0;

  TranspositionTable& tt_;
  SearchHost& host_;
  SearchTeam* team_ = nullptr;
  int member_ = 0;
  // Slots this search first wrote under the table's date, not yet added to
  // the table's count: threads do not share one counter in their stores.
  std::size_t tt_claimed_ = 0;
  void flush_tt_claimed() {
    tt_add_used(tt_, tt_claimed_);
    tt_claimed_ = 0;
  }
};

// Captures that delta pruning never skips: a pawn to its last two ranks, a
// queen taken, an enemy pawn taken one step from promoting.
bool is_dangerous_capture(Move move, const Board& board);
// The side to move has its king alone in a corner and no square to go to.
bool lone_king_stalemated(const Board& board);
// The depth of a move's child: one less, or the same for a check, a single
// reply and, in the PV, a winning recapture or a pawn to its seventh rank.
int child_depth(int depth, Move move, Board& board, bool single_reply, bool in_pv);
