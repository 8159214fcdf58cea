/*
 * Finds the move a text denotes by elimination among the legal moves. The text loses its marks and
 * is read into a pattern, and each legal move is held against that. A single match is the answer,
 * and several give MOVE_NONE. Text with no pattern or no match is tried as coordinates, which must
 * also name a legal move.
 */
#include "book/san.h"

#include <cstring>
#include <string>

#include "board/movegen.h"
#include "book/san_pattern.h"

namespace {

// The move's 2-bit promotion field per kind rank (knight 0 .. queen 3).
constexpr int PROMOTION_FIELD[6] = {-1, 0, 1, 2, 3, -1};

bool matches(const SanPattern& p, Move move, const Board& board) {
  const int kind = move_kind(move);
  if (p.castle) {
    if (kind != MOVE_CASTLE) return false;
    // The low three bits are the target file: 6, the g file, is king side, and any other file fits
    // castle 2.
    return (p.castle == 1) == ((move & 7) == 6);
  }
  const int from = (move >> 6) & 63, to = move & 63;
  if (to % 8 != p.to_file || to / 8 != p.to_rank) return false;
  if (p.from_file >= 0 && from % 8 != p.from_file) return false;
  if (p.from_rank >= 0 && from / 8 != p.from_rank) return false;
  const Piece man = board.cells[SQUARE_FROM_64[from]];
  // Halving drops the colour, which needs no test because legal moves belong to the side to move.
  if (PIECE_TO_12[man] >> 1 != p.kind) return false;
  if (kind == MOVE_PROMOTE)
    return p.promotion >= 0 && PROMOTION_FIELD[p.promotion] == ((move >> 12) & 3);
  return p.promotion < 0;
}

Move find_coordinate_move(const char* text, Board& board, const MoveList& legal) {
  const std::size_t n = std::strlen(text);
  if (n != 4 && n != 5) return MOVE_NONE;
  const Move move = move_parse(text, board);
  return move != MOVE_NONE && list_contains(legal, move) ? move : MOVE_NONE;
}

}  // namespace

Move san_parse(const char* text, Board& board) {
  MoveList legal;
  gen_legal(legal, board);
  SanPattern pattern;
  const std::string core = san_core(text);
  if (!san_read_pattern(core, pattern)) return find_coordinate_move(core.c_str(), board, legal);
  Move found = MOVE_NONE;
  int count = 0;
  for (int i = 0; i < legal.size; ++i)
    if (matches(pattern, legal.move[i], board)) found = legal.move[i], ++count;
  // "g1f3" reads as a pawn move from g1, so a knight there leaves count at 0.
  if (count == 1) return found;
  // "e2e4" also reads as a pawn move with a file and rank given; take the
  // coordinate reading when the algebraic one finds nothing.
  return count == 0 ? find_coordinate_move(core.c_str(), board, legal) : MOVE_NONE;
}
