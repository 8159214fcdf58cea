#include "apps/book_verify.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "board/attacks.h"
#include "board/fen.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "book/book_format.h"
#include "eval/startup.h"
#include "search/limits.h"
#include "search/search.h"
#include "search/tt.h"

namespace {

constexpr int VERIFY_HASH_MB = 16;
constexpr int MATE_VALUE = 30000;

// The score of the position for its side to move by one search of the engine.
int search_value(Search& search, Board& board, const VerifyOptions& options, int depth,
                 Move& best) {
  MoveList legal;
  gen_legal(legal, board);
  if (legal.size == 0) {  // mate or stalemate: no search to run
    best = MOVE_NONE;
    return board_in_check(board) ? -MATE_VALUE : 0;
  }
  // A reply search gets the depth option less one, so an option of 1 would give 0, which stands
  // for no depth limit; it is raised to 1.
  const int depth_limit = options.depth > 0 ? (depth < 1 ? 1 : depth) : 0;
  const SearchLimits limits = fixed_limits(depth_limit, options.milliseconds / 1000.0);
  const SearchResult r = search.run({board, legal, limits, SearchParams{}});
  best = r.move;
  return r.value;
}

}  // namespace

void book_verify(BookTally& tally, const VerifyOptions& options) {
  fixed_tables_init();
  TranspositionTable table{};
  tt_alloc(table, VERIFY_HASH_MB);
  SearchHost silent;
  auto search = std::make_unique<Search>(table, silent);
  int checked = 0, dropped = 0;
  for (const auto& [key, fen] : tally.positions) {
    auto first = tally.moves.lower_bound({key, 0});
    std::vector<std::uint16_t> candidates;
    for (auto it = first; it != tally.moves.end() && it->first.first == key; ++it)
      if (it->second.games >= static_cast<std::uint32_t>(tally.options.min_games))
        candidates.push_back(it->first.second);
    if (candidates.empty()) continue;

    Board board;
    board_from_fen(board, fen.c_str());
    tt_clear(table);
    search->clear_eval_cache();
    Move best = MOVE_NONE;
    const int best_value = search_value(*search, board, options, options.depth, best);
    for (const std::uint16_t book_move : candidates) {
      ++checked;
      const Move move = book_move_to_engine(book_move, board);
      if (move == MOVE_NONE || move == best) continue;
      UndoRecord record;
      play_move(board, move, record);
      Move reply = MOVE_NONE;
      const int value = -search_value(*search, board, options, options.depth - 1, reply);
      take_back_move(board, move, record);
      if (best_value - value <= options.margin) continue;
      char move_text[MOVE_TEXT_SIZE], best_text[MOVE_TEXT_SIZE];
      move_to_text(move, move_text, sizeof move_text);
      move_to_text(best, best_text, sizeof best_text);
      std::printf("dropped %s in %s: %d cp, best %s %d cp\n", move_text, fen.c_str(), value,
                  best_text, best_value);
      std::fflush(stdout);  // a long run reports as it goes
      tally.moves.erase({key, book_move});
      ++dropped;
    }
  }
  std::printf("verified %d moves, dropped %d\n", checked, dropped);
  search.reset();
  tt_free(table);
}
