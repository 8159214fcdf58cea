#include "board/board.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "board/bitboard.h"
#include "board/geometry.h"
#include "board/keys.h"
#include "board/makemove.h"
#include "board/men_bits.h"
#include "board/pst_table.h"
#include "runtime/shims.h"

void board_reset(Board& board) {
  for (Cell& c : board.cells) c = CELL_EDGE;
  for (const Square s : SQUARES) board.cells[s] = CELL_EMPTY;
  board.castle_rights = 0;
  board.side_to_move = Colour(-1);  // none until a position is set up
  board.en_passant = SQUARE_NONE;
  board.halfmove_clock = 0;
  board.chess960 = 0;
  for (Square& rook : board.castle_rook) rook = SQUARE_NONE;
}

// A bytewise copy works because Board holds plain integers and no pointers. It takes in the whole
// key history, 4096 keys or 32 KB, on each call.
void board_copy(Board& destination, const Board& source) {
  std::memcpy(&destination, &source, sizeof(Board));
}

namespace {

// Formats the reason in a local buffer, cut at 159 characters, then writes it behind the prefix.
// The result is false with or without a buffer in why, so a caller can refuse and return in one
// statement.
bool refuse(char* why, std::size_t size, const char* format, ...) {
  if (why && size) {
    char reason[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(reason, sizeof reason, format, args);
    va_end(args);
    std::snprintf(why, size, "illegal position: %s", reason);
  }
  return false;
}

const char* colour_name(Colour x) { return x == WHITE ? "White" : "Black"; }

void append(Square* list, int& len, int* list_index, Square s) {
  list_index[s] = len;
  list[len++] = s;
}

// Calls found(from) for each man of colour that attacks square, pawns first,
// until it returns true; then true.
template <bool Through = false, typename Found>
inline bool scan_attackers(const Board& board, Square square, Colour colour, Found found,
                           Square through = SQUARE_NONE) {
  const int pawn = PAWN_OF[colour];
  const Square s = square - PAWN_PUSH[colour];
  if (board.cells[s + 1] == pawn && found(s + 1)) return true;
  if (board.cells[s - 1] == pawn && found(s - 1)) return true;
  for (const Square* p = board.piece_list[colour]; *p; ++p) {
    const Square from = *p;
    const int d = square - from;
    if (!(board.cells[from] & delta_mask(d))) continue;
    const int step = delta_step(d);
    Square t = from + step;
    if constexpr (Through) {
      while (t != square && (board.cells[t] == CELL_EMPTY || t == through)) t += step;
    } else {
      while (t != square && board.cells[t] == CELL_EMPTY) t += step;
    }
    if (t == square && found(from)) return true;
  }
  return false;
}

// The men of colour that attack square, up to max of them (the count goes on).
int attackers_of(const Board& board, Square square, Colour colour, Square* out, int max) {
  int n = 0;
  // The false result makes the scan run through all attackers instead of ending at the first.
  scan_attackers(board, square, colour, [&](Square from) {
    if (n < max) out[n] = from;
    ++n;
    return false;
  });
  return n;
}

// Keeps the rights whose king and rook stand where castling needs them, and
// derives the masks and keys from their rooks.
void set_up_castling(Board& board) {
  for (int i = 0; i < 4; ++i) {
    const Colour x = castle_colour(i);
    const bool queen_side = i & 1;
    const int back_row = x == WHITE ? ROW_1 : ROW_8;
    if (!board.chess960) board.castle_rook[i] = CASTLE_CORNER[i];
    const Square rook = board.castle_rook[i];
    const Square king = board.piece_list[x][0];
    const bool king_fits =
        board.chess960 ? row_of(king) == back_row : king == square_at(4, back_row - 4);
    const bool fits = (board.castle_rights & (1 << i)) && square_is_on_board(rook) &&
                      row_of(rook) == back_row && board.cells[rook] == (ROOK_FLAG | (x + 1)) &&
                      king_fits && (queen_side ? rook < king : rook > king);
    if (fits) continue;
    board.castle_rights &= ~(1 << i);
    board.castle_rook[i] = SQUARE_NONE;
  }
  for (int s = 0; s < 256; ++s) board.castle_mask[s] = board.chess960 ? 15 : CASTLE_MASK[s];
  for (int i = 0; i < 4 && board.chess960; ++i) {
    if (board.castle_rook[i] == SQUARE_NONE) continue;
    const Colour x = castle_colour(i);
    board.castle_mask[board.castle_rook[i]] &= ~(1 << i);
    board.castle_mask[board.piece_list[x][0]] &= ~(3 << 2 * x);
  }
  for (int rights = 0; rights < 16; ++rights) {
    std::uint64_t key = 0;
    for (int i = 0; i < 4; ++i)
      if (rights & (1 << i)) key ^= key_of_castle_right(i, board.castle_rook[i]);
    board.castle_keys[rights] = key;
  }
}

// The generators take at most two checkers, and two only in pairs that one
// move can give: a man moving onto a checking square while it uncovers a
// slider behind it. Pawns and knights are never uncovered, and a line holds
// one checker only.
const char* impossible_double_check(const Board& board, Square king, const Square* checkers) {
  const int a = board.cells[checkers[0]], b = board.cells[checkers[1]];
  const bool pawn_a = a & PAWN_FLAGS, pawn_b = b & PAWN_FLAGS;
  const bool knight_a = a & KNIGHT_FLAG, knight_b = b & KNIGHT_FLAG;
  if (pawn_a && pawn_b) return "two pawns give check";
  if ((pawn_a && knight_b) || (knight_a && pawn_b)) return "a pawn and a knight give check";
  if (knight_a && knight_b) return "two knights give check";
  // Opposite line steps mean that the king stands between the two: with the king on e1, rooks on
  // a1 and h1 lie along -1 and +1.
  if (!pawn_a && !pawn_b && !knight_a && !knight_b &&
      delta_line_step(checkers[0] - king) == -delta_line_step(checkers[1] - king))
    return "two sliders give check along one line";
  return nullptr;
}

// The en-passant square stands only if a pawn of the side not to move can
// just have made its double step: both squares it crossed are empty, it is
// beside a pawn that may take it, and before the step the side to move was
// not in check.
bool en_passant_fits(Board& board) {
  const Colour me = board.side_to_move;
  const Square ep = board.en_passant;
  if (!square_is_on_board(ep) || relative_row(ep, me) != RELATIVE_ROW_6) return false;
  const Square origin = ep + PAWN_PUSH[me];
  const Square pawn = ep - PAWN_PUSH[me];
  const Piece theirs = PAWN_OF[~me], mine = PAWN_OF[me];
  if (board.cells[ep] != CELL_EMPTY || board.cells[origin] != CELL_EMPTY ||
      board.cells[pawn] != theirs)
    return false;
  if (board.cells[pawn - 1] != mine && board.cells[pawn + 1] != mine) return false;
  // The pawn goes back for the test, on the bitboards too.
  const Bitboard step_bits = bit_of(pawn) | bit_of(origin);
  board.cells[pawn] = CELL_EMPTY;
  board.cells[origin] = theirs;
  board.occupied[~me] ^= step_bits;
  board.kind_bits[PIECE_ORDER[theirs]] ^= step_bits;
  const bool was_legal = !square_attacked_by(board, board.piece_list[me][0], ~me);
  board.kind_bits[PIECE_ORDER[theirs]] ^= step_bits;
  board.occupied[~me] ^= step_bits;
  board.cells[origin] = CELL_EMPTY;
  board.cells[pawn] = theirs;
  return was_legal;
}

}  // namespace

bool board_set_up(Board& board, char* why, std::size_t size) {
  for (int& i : board.list_index) i = -1;
  // Slots past the terminators stay 0 from here on, so whole boards compare.
  std::memset(board.piece_list, 0, sizeof board.piece_list);
  std::memset(board.pawn_list, 0, sizeof board.pawn_list);
  board.total_men = 0;
  for (int& k : board.kind_count) k = 0;
  char name[3];
  for (const Square s : SQUARES)
    if (board.cells[s] != CELL_EMPTY && !piece_is_valid(board.cells[s]))
      return square_name(s, name, sizeof name), refuse(why, size, "no such man on %s", name);
  if (board.side_to_move != WHITE && board.side_to_move != BLACK)
    return refuse(why, size, "no side to move");

  for (const Colour x : COLOURS) {
    Square* pieces = board.piece_list[x];
    int n = 0;
    for (const Square s : SQUARES) {
      int code = board.cells[s];
      if (code == CELL_EMPTY || !(code & (x + 1)) || (code & PAWN_FLAGS)) continue;
      if (n == 16) return refuse(why, size, "%s has more than 16 men", colour_name(x));
      append(pieces, n, board.list_index, s);
      ++board.total_men;
      ++board.kind_count[PIECE_TO_12[code]];
    }
    if (board.kind_count[PIECE_TO_12[KING_OF[x]]] == 0)
      return refuse(why, size, "%s has no king", colour_name(x));
    if (board.kind_count[PIECE_TO_12[KING_OF[x]]] > 1)
      return refuse(why, size, "%s has more than one king", colour_name(x));
    pieces[n] = SQUARE_NONE;
    board.piece_list_len[x] = n;
    // Stable insertion sort by decreasing kind: king first, then Q, R, B, N.
    for (int i = 1; i < n; ++i) {
      const Square s = pieces[i];
      int order = PIECE_ORDER[board.cells[s]];
      int j = i;
      while (j > 0 && PIECE_ORDER[board.cells[pieces[j - 1]]] < order) {
        pieces[j] = pieces[j - 1];
        board.list_index[pieces[j]] = j;
        --j;
      }
      pieces[j] = s;
      board.list_index[s] = j;
    }

    for (int& bits : board.pawn_rank_bits[x]) bits = 0;
    Square* pawns = board.pawn_list[x];
    int m = 0;
    for (const Square s : SQUARES) {
      if (board.cells[s] != PAWN_OF[x]) continue;
      if (SQUARE_IS_PROMOTE[s])
        return square_name(s, name, sizeof name), refuse(why, size, "pawn on %s", name);
      if (m == 8) return refuse(why, size, "%s has more than 8 pawns", colour_name(x));
      append(pawns, m, board.list_index, s);
      ++board.total_men;
      ++board.kind_count[x];
      board.pawn_rank_bits[x][column_of(s)] |= 1 << (relative_row(s, x) - 4);
    }
    pawns[m] = SQUARE_NONE;
    board.pawn_list_len[x] = m;
    if (n + m > 16) return refuse(why, size, "%s has more than 16 men", colour_name(x));
    board.occupied[x] = 0;
    for (const Square* list : {pieces, pawns})
      for (const Square* p = list; *p; ++p) board.occupied[x] |= bit_of(*p);
  }
  for (Bitboard& bits : board.kind_bits) bits = 0;
  for (const Square s : SQUARES)
    if (board.cells[s] != CELL_EMPTY) board.kind_bits[PIECE_ORDER[board.cells[s]]] |= bit_of(s);

  const Colour me = board.side_to_move;
  if (!board_last_move_legal(board))
    return refuse(why, size, "%s is in check with %s to move", colour_name(~me), colour_name(me));
  const Square king = board.piece_list[me][0];
  Square checkers[2];
  const int checks = attackers_of(board, king, ~me, checkers, 2);
  if (checks > 2) return refuse(why, size, "%d men give check", checks);
  if (checks == 2)
    if (const char* what = impossible_double_check(board, king, checkers))
      return refuse(why, size, "%s", what);
  if (board.en_passant && !en_passant_fits(board)) board.en_passant = SQUARE_NONE;
  set_up_castling(board);

  board.last_capture_to = SQUARE_NONE;
  board.pst_opening = board_opening_sum(board);
  board.pst_endgame = board_endgame_sum(board);
  if (board.halfmove_clock > HALFMOVE_CLOCK_MAX) board.halfmove_clock = HALFMOVE_CLOCK_MAX;
  if (board.halfmove_clock < 0) board.halfmove_clock = 0;
  board.hash = key_of_position(board);
  board.pawn_hash = key_of_pawns(board);
  board.material_hash = key_of_material(board);
  return true;
}

void board_init_list(Board& board) {
  // Room for the longest reason: 18 characters of prefix and at most 159 after it.
  char why[200];
  if (!board_set_up(board, why, sizeof why)) fatal_error("board_init_list(): %s\n", why);
}

namespace {

int pst_sum(const Board& board, int stage) {
  int sum = 0;
  for (int x = 0; x < 2; ++x) {
    for (int i = 0; i < board.piece_list_len[x]; ++i) {
      Square s = board.piece_list[x][i];
      sum += board.pst->entry[PIECE_TO_12[board.cells[s]]][to_square64(s)][stage];
    }
    for (int i = 0; i < board.pawn_list_len[x]; ++i) {
      Square s = board.pawn_list[x][i];
      sum += board.pst->entry[PIECE_TO_12[board.cells[s]]][to_square64(s)][stage];
    }
  }
  return sum;
}

}  // namespace

void board_use_pst(Board& board, const PieceSquareTable& table) {
  board.pst = &table;
  board.pst_opening = board_opening_sum(board);
  board.pst_endgame = board_endgame_sum(board);
}

int board_opening_sum(const Board& board) { return pst_sum(board, PST_OPENING); }
int board_endgame_sum(const Board& board) { return pst_sum(board, PST_ENDGAME); }

namespace {

inline bool attacked_through(const Board& board, Square square, Colour colour, Bitboard occupied) {
  const int pawn = PAWN_OF[colour];
  const Square s = square - PAWN_PUSH[colour];
  if (board.cells[s + 1] == pawn || board.cells[s - 1] == pawn) return true;
  return piece_attackers(board, to_square64(square), occupied) & board.occupied[colour];
}

}  // namespace

bool square_attacked_by(const Board& board, Square square, Colour colour) {
  return attacked_through(board, square, colour, all_men(board));
}

// Matters when castling opens a line: with the king bound for c1 and its rook leaving b1, an enemy
// rook on a1 attacks c1 although b1 still hides it. Off the board bit_of() is 0, and nothing is
// lifted.
bool square_attacked_past(const Board& board, Square square, Colour colour, Square through) {
  return attacked_through(board, square, colour, all_men(board) & ~bit_of(through));
}

bool square_attacked_walk(const Board& board, Square square, Colour colour) {
  return scan_attackers(board, square, colour, [](Square) { return true; });
}

bool square_attacked_past_walk(const Board& board, Square square, Colour colour, Square through) {
  return scan_attackers<true>(
      board, square, colour, [](Square) { return true; }, through);
}

bool board_last_move_legal(const Board& board) {
  Colour moved = ~board.side_to_move;
  return !square_attacked_by(board, board.piece_list[moved][0], board.side_to_move);
}

bool board_in_check(const Board& board) {
  Colour me = board.side_to_move;
  return square_attacked_by(board, board.piece_list[me][0], ~me);
}
