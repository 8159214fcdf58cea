#include "book/book_maker.h"

#include <algorithm>
#include <unordered_set>

#include "board/fen.h"
#include "board/makemove.h"
#include "book/book_format.h"
#include "book/san.h"

namespace {

constexpr const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr std::uint32_t WEIGHT_MAX = 65535;

struct PlyRecord {
  std::uint64_t key;
  std::uint16_t move;
  Colour side;
  std::string fen;
};

// Three wins, two draws and one loss weigh 6 by games and 2 * 3 + 2 = 8 by results.
std::uint32_t weight_of(const BookMoveCount& count, BookWeights weights) {
  if (weights == BookWeights::GAMES) return count.games;
  return 2 * count.wins + count.draws;
}

void visit_kept_lines(const BookTally& tally, Board& board,
                      std::unordered_set<std::uint64_t>& reached) {
  // Positions already reached are not walked again, which also ends cycles.
  if (!reached.insert(board.hash).second) return;
  // Move 0 sorts before any other move of the same key, so this finds the position's first counted
  // move.
  const auto first = tally.moves.lower_bound({board.hash, 0});
  for (auto it = first; it != tally.moves.end() && it->first.first == board.hash; ++it) {
    if (it->second.games < static_cast<std::uint32_t>(tally.options.min_games)) continue;
    const Move move = book_move_to_engine(it->first.second, board);
    if (move == MOVE_NONE) continue;
    UndoRecord record;
    play_move(board, move, record);
    visit_kept_lines(tally, board, reached);
    take_back_move(board, move, record);
  }
}

}  // namespace

bool book_tally_game(BookTally& tally, const PgnGame& game, std::string& error, int& error_line) {
  error_line = game.line;
  if (!game.error.empty()) {
    error = game.error;
    error_line = game.error_line;
    return false;
  }
  if (!game.start_fen.empty()) {
    error = "starts from a set-up position (FEN tag)";
    return false;
  }
  // The whole game is read, beyond the ply limit too, so that a broken game
  // is refused as a whole rather than counted up to its fault.
  Board board;
  board_from_fen(board, START_FEN);
  std::vector<PlyRecord> plies;
  for (std::size_t i = 0; i < game.moves.size(); ++i) {
    const Move move = san_parse(game.moves[i].c_str(), board);
    if (move == MOVE_NONE) {
      error = "illegal or ambiguous move \"" + game.moves[i] + "\"";
      error_line = game.move_lines[i];
      return false;
    }
    if (static_cast<int>(i) < tally.options.max_ply) {
      char fen[FEN_BUFFER_SIZE];
      fen_write(board, fen, sizeof fen);
      plies.push_back({board.hash, book_move_from_engine(move), board.side_to_move, fen});
    }
    UndoRecord record;
    play_move(board, move, record);
  }

  for (const PlyRecord& ply : plies) {
    if (tally.options.only_colour >= 0 && ply.side != tally.options.only_colour) continue;
    BookMoveCount& count = tally.moves[{ply.key, ply.move}];
    ++count.games;
    const bool white = ply.side == WHITE;
    switch (game.result) {
      case RESULT_WHITE_WINS:
        ++(white ? count.wins : count.losses);
        break;
      case RESULT_BLACK_WINS:
        ++(white ? count.losses : count.wins);
        break;
      default:
        ++count.draws;
        break;
    }
    tally.positions.emplace(ply.key, ply.fen);
  }
  ++tally.games_used;
  return true;
}

int book_tally_prune_unreached(BookTally& tally) {
  if (tally.options.only_colour >= 0) return 0;
  Board board;
  board_from_fen(board, START_FEN);
  std::unordered_set<std::uint64_t> reached;
  visit_kept_lines(tally, board, reached);
  int removed = 0;
  for (auto it = tally.moves.begin(); it != tally.moves.end();) {
    if (reached.count(it->first.first)) {
      ++it;
      continue;
    }
    // Moves below the game minimum never reach the book: not counted as removed.
    removed += it->second.games >= static_cast<std::uint32_t>(tally.options.min_games);
    it = tally.moves.erase(it);
  }
  for (auto it = tally.positions.begin(); it != tally.positions.end();)
    it = reached.count(it->first) ? std::next(it) : tally.positions.erase(it);
  return removed;
}

std::vector<BookEntry> book_tally_entries(const BookTally& tally) {
  std::vector<BookEntry> entries;
  std::vector<std::uint32_t> raw;  // weights before scaling, one per entry
  std::size_t first = 0;
  auto close_position = [&] {
    const std::uint32_t top = raw.empty() ? 0 : *std::max_element(raw.begin() + first, raw.end());
    for (std::size_t i = first; i < entries.size(); ++i) {
      std::uint64_t w = raw[i];
      // Scaling uses 64 bits because the product can pass 32. Raw weights 200000, 100000 and 1
      // become 65535, 32767 and 1; the floor of 1 keeps a rare move from dropping to zero.
      if (top > WEIGHT_MAX) w = std::max<std::uint64_t>(1, w * WEIGHT_MAX / top);
      entries[i].weight = static_cast<std::uint16_t>(w);
    }
    first = entries.size();
  };
  for (const auto& [key_move, count] : tally.moves) {
    if (count.games < static_cast<std::uint32_t>(tally.options.min_games)) continue;
    const std::uint32_t weight = weight_of(count, tally.options.weights);
    if (weight == 0) continue;
    // The map is ordered by key, so a new key means the open group is complete. It must be closed
    // before the push, or the new entry would be scaled with it.
    if (first < entries.size() && entries[first].key != key_move.first) close_position();
    entries.push_back({key_move.first, key_move.second, 0, 0, 0});
    raw.push_back(weight);
  }
  if (first < entries.size()) close_position();
  return entries;
}
