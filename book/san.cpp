#include "book/san.h"

#include <cstring>
#include <string>

#include "board/gamestate.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "book/san_pattern.h"

namespace {

// The move's 2-bit promotion field per kind rank (knight 0 .. queen 3).
constexpr int PROMOTION_FIELD[6] = {-1, 0, 1, 2, 3, -1};

bool matches(const SanPattern& p, Move move, const Board& board) {
  const MoveKind kind = move.kind();
  if (p.castle) {
    if (kind != MOVE_CASTLE) return false;
    return (p.castle == 1) == (file_of(move.to64()) == 6);
  }
  const Square64 from = move.from64(), to = move.to64();
  if (file_of(to) != p.to_file || rank_of(to) != p.to_rank) return false;
  if (p.from_file >= 0 && file_of(from) != p.from_file) return false;
  if (p.from_rank >= 0 && rank_of(from) != p.from_rank) return false;
  const Piece man = board.cells[move.from()].piece();
  if (PIECE_TO_12[man] >> 1 != p.kind) return false;
  if (kind == MOVE_PROMOTE)
    return p.promotion >= 0 && PROMOTION_FIELD[p.promotion] == move.promotion_index();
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

std::string san_write(Move move, Board& board) {
  const Square from = move.from(), to = move.to();
  std::string text;
  if (move.kind() == MOVE_CASTLE) {
    // In Chess960 the move names the rook's square: its side is still the
    // side of the king it lies on.
    text = column_of(to) > column_of(from) ? "O-O" : "O-O-O";
  } else {
    const Piece man = board.cells[from].piece();
    const int kind = PIECE_ORDER[man];
    const bool capture = move_captures(move, board);
    if (kind == 0) {
      if (capture) text += column_letter(column_of(from));
    } else {
      text += "PNBRQK"[kind];
      // Another man of the kind reaching the square: its file, else its
      // rank, else both tell the two apart.
      MoveList legal;
      gen_legal(legal, board);
      bool rival = false, same_file = false, same_rank = false;
      for (int i = 0; i < legal.size; ++i) {
        const Move other = legal.move[i];
        const Square other_from = other.from();
        if (other == move || other.to() != to || other_from == from ||
            board.cells[other_from] != man)
          continue;
        rival = true;
        same_file |= column_of(other_from) == column_of(from);
        same_rank |= row_of(other_from) == row_of(from);
      }
      if (rival && (!same_file || same_rank)) text += column_letter(column_of(from));
      if (rival && same_file) text += row_digit(row_of(from));
    }
    if (capture) text += 'x';
    text += column_letter(column_of(to));
    text += row_digit(row_of(to));
    if (move.kind() == MOVE_PROMOTE) {
      text += '=';
      text += static_cast<char>(PIECE_LETTERS[PIECE_TO_12[move_promotion_piece(move)] & ~1]);
    }
  }
  UndoRecord undo;
  play_move(board, move, undo);
  if (board_checkmated(board))
    text += '#';
  else if (board_in_check(board))
    text += '+';
  take_back_move(board, move, undo);
  return text;
}
