#include "board/movegen.h"

#include <algorithm>
#include <bit>
#include <initializer_list>

#include "board/attacks.h"
#include "board/geometry.h"
#include "board/legality.h"
#include "board/makemove.h"
#include "board/men_bits.h"

bool list_valid(const MoveList& list) { return list.size >= 0 && list.size < MOVE_LIST_CAPACITY; }

void list_remove_at(MoveList& list, int index) {
  for (int i = index; i < list.size - 1; ++i) {
    list.move[i] = list.move[i + 1];
    list.value[i] = list.value[i + 1];
  }
  --list.size;
}

void list_copy(MoveList& destination, const MoveList& source) {
  destination.size = source.size;
  for (int i = 0; i < source.size; ++i) {
    destination.move[i] = source.move[i];
    destination.value[i] = source.value[i];
  }
}

void list_sort(MoveList& list) {
  list.value[list.size] = -32768;  // sentinel: no value is smaller
  for (int i = list.size - 2; i >= 0; --i) {
    const Move move = list.move[i];
    const std::int16_t value = list.value[i];
    int j = i;
    while (list.value[j + 1] > value) {
      list.move[j] = list.move[j + 1];
      list.value[j] = list.value[j + 1];
      ++j;
    }
    list.move[j] = move;
    list.value[j] = value;
  }
}

bool list_contains(const MoveList& list, Move move) {
  for (int i = 0; i < list.size; ++i)
    if (list.move[i] == move) return true;
  return false;
}

void list_score_by_sort_key(MoveList& list) {
  for (int i = 0; i < list.size; ++i)
    list.value[i] = static_cast<std::int16_t>(-list.move[i].sort_key());
}

void list_filter(MoveList& list, Board& board, MoveTest test, bool wanted) {
  int kept = 0;
  for (int i = 0; i < list.size; ++i) {
    if (test(list.move[i], board) != wanted) continue;
    list.move[kept] = list.move[i];
    list.value[kept] = list.value[i];
    ++kept;
  }
  list.size = kept;
}

namespace {

inline void add(MoveList& list, Square from, Square to, int bits = 0) {
  list.move[list.size++] = Move::make(from, to, bits);
}

inline bool is_enemy(int cell, Colour opp) { return cell & (opp + 1); }

constexpr int PROMOTION_ORDER[4] = {PROMOTE_QUEEN_BITS, PROMOTE_KNIGHT_BITS, PROMOTE_ROOK_BITS,
                                    PROMOTE_BISHOP_BITS};

}  // namespace

void push_promotions(MoveList& list, Square from, Square to) {
  const int base = to_square64(to) | to_square64(from) << 6;
  for (int bits : PROMOTION_ORDER) list.move[list.size++] = Move::from_bits(base | bits);
}

void push_pawn_move(MoveList& list, Square from, Square to) {
  if (SQUARE_IS_PROMOTE[to]) {
    push_promotions(list, from, to);
  } else {
    add(list, from, to);
  }
}

namespace {

// Which moves of the men a generator emits.
enum class Emit { all, captures, quiets };

// The four promotions of one pawn step, out of line: inlined, their four
// stores become one vector store whose set-up the compiler hoists into the
// pass over every pawn, though few pawns promote.
[[gnu::noinline]] Move* emit_promotions(Move* out, int origin, Square64 target64) {
  for (int bits : PROMOTION_ORDER) *out++ = Move::from_bits(target64 | origin | bits);
  return out;
}

// The men's moves are written through a pointer of the generator's own: a
// count kept in the list would be stored after every move, since the board's
// cells (ints, like the count) might be the same memory.
struct Emitter {
  Move* out;
  int origin;  // the man's square, in the move's origin bits

  void to(Square target, int bits = 0) {
    *out++ = Move::from_bits(to_square64(target) | origin | bits);
  }
  void to64(Square64 target64) { *out++ = Move::from_bits(target64 | origin); }
  void promotions_to(Square target) { out = emit_promotions(out, origin, to_square64(target)); }
  void pawn_to(Square target) {
    if (SQUARE_IS_PROMOTE[target]) {
      promotions_to(target);
    } else {
      to(target);
    }
  }
};

inline Emitter emitter_for(Square from, Move* out) { return Emitter{out, to_square64(from) << 6}; }

// The step orders the generators below emit in.
template <int... Steps>
constexpr bool steps_are(const int* list) {
  int i = 0;
  return ((list[i++] == Steps) && ...) && list[i] == 0;
}
static_assert(steps_are<-33, -31, -18, -14, 14, 18, 31, 33>(KNIGHT_STEPS));
static_assert(steps_are<-17, -15, 15, 17>(BISHOP_STEPS));
static_assert(steps_are<-16, -1, 1, 16>(ROOK_STEPS));
static_assert(steps_are<-17, -16, -15, -1, 1, 15, 16, 17>(QUEEN_STEPS));
static_assert(steps_are<-17, -16, -15, -1, 1, 15, 16, 17>(KING_STEPS));

// The squares of a set in rising or falling order: along a ray with a
// positive step the nearest square has the lowest bit.
template <bool Rising>
inline void emit_squares(Emitter& e, Bitboard set) {
  if constexpr (Rising) {
    for (; set; set &= set - 1) e.to64(lowest_square(set));
  } else {
    for (; set; set ^= bit_of(highest_square(set))) e.to64(highest_square(set));
  }
}

// A slider's moves to its targets, one ray after the other in the step
// order, each from the nearest square outwards (a ray holds one capture at
// most, its farthest target).
template <int... Steps>
inline void ray_moves(Emitter& e, Bitboard targets, int from64) {
  (emit_squares<(Steps > 0)>(
       e, targets & bitboard_detail::RAYS[bitboard_detail::RAY_OF_STEP[Steps + 17]][from64]),
   ...);
}

// The moves of the men other than pawns in piece-list order and, per man, in
// the order of its step list; then the pawns in pawn-list order, captures
// towards the west first (from + 15 for White, from - 17 for Black), then the
// pushes. Every generator keeps this emission order. One function for both
// loops, so the side and the cells are read once.
template <Emit E>
inline void men_moves(MoveList& list, const Board& board) {
  const Colour me = board.side_to_move;
  const Colour opp = ~me;
  const Cell* cells = board.cells;
  Move* out = list.move + list.size;
  // The pieces' moves from their attack sets (the jumps' steps rise with the
  // target's bit, so their sets come in step order); most men have no capture.
  const Bitboard occupied = all_men(board);
  const Bitboard wanted = E == Emit::all        ? ~board.occupied[me]
                          : E == Emit::captures ? board.occupied[opp]
                                                : ~occupied;
  for (const Square* p = board.piece_list[me]; *p; ++p) {
    const Square from = *p;
    const Square64 f64 = to_square64(from);
    Emitter e = emitter_for(from, out);
    switch (cells[from] & (KNIGHT_FLAG | SLIDER_FLAGS | KING_FLAG)) {
      case KNIGHT_FLAG:
        emit_squares<true>(e, KNIGHT_ATTACKS[f64] & wanted);
        break;
      case BISHOP_FLAG:
        if (const Bitboard targets = bishop_attacks(f64, occupied) & wanted)
          ray_moves<-17, -15, 15, 17>(e, targets, f64);
        break;
      case ROOK_FLAG:
        if (const Bitboard targets = rook_attacks(f64, occupied) & wanted)
          ray_moves<-16, -1, 1, 16>(e, targets, f64);
        break;
      case SLIDER_FLAGS:
        if (const Bitboard targets =
                (bishop_attacks(f64, occupied) | rook_attacks(f64, occupied)) & wanted)
          ray_moves<-17, -16, -15, -1, 1, 15, 16, 17>(e, targets, f64);
        break;
      case KING_FLAG:
        emit_squares<true>(e, KING_ATTACKS[f64] & wanted);
        break;
      default:
        break;
    }
    out = e.out;
  }
  if constexpr (E == Emit::captures) {
    // No pawn that takes or steps to the last rank: nothing to walk.
    constexpr Bitboard FILE_A = 0x0101010101010101ull, FILE_H = FILE_A << 7;
    constexpr Bitboard RANK_2 = 0xffull << 8, RANK_7 = 0xffull << 48;
    const Bitboard pawns = board.kind_bits[ORDER_PAWN] & board.occupied[me];
    const Bitboard takes = me == WHITE ? ((pawns << 7) & ~FILE_H) | ((pawns << 9) & ~FILE_A)
                                       : ((pawns >> 9) & ~FILE_H) | ((pawns >> 7) & ~FILE_A);
    if (!(takes & board.occupied[opp]) && !(pawns & (me == WHITE ? RANK_7 : RANK_2))) {
      list.size = static_cast<int>(out - list.move);
      return;
    }
  }
  const int step = PAWN_PUSH[me];
  for (const Square* p = board.pawn_list[me]; *p; ++p) {
    const Square from = *p;
    Emitter e = emitter_for(from, out);
    if constexpr (E != Emit::quiets) {
      if (is_enemy(cells[from + step - 1], opp)) e.pawn_to(from + step - 1);
      if (is_enemy(cells[from + step + 1], opp)) e.pawn_to(from + step + 1);
    }
    if constexpr (E == Emit::all) {
      if (cells[from + step] == CELL_EMPTY) {
        e.pawn_to(from + step);
        if (relative_row(from, me) == RELATIVE_ROW_2 && cells[from + 2 * step] == CELL_EMPTY)
          e.to(from + 2 * step);
      }
    } else if constexpr (E == Emit::captures) {
      // A push to the last rank counts with the captures.
      if (relative_row(from, me) == RELATIVE_ROW_7 && cells[from + step] == CELL_EMPTY)
        e.promotions_to(from + step);
    } else {
      const int row = relative_row(from, me);
      if (row != RELATIVE_ROW_7 && cells[from + step] == CELL_EMPTY) {
        e.to(from + step);
        if (row == RELATIVE_ROW_2 && cells[from + 2 * step] == CELL_EMPTY) e.to(from + 2 * step);
      }
    }
    out = e.out;
  }
  list.size = static_cast<int>(out - list.move);
}

}  // namespace

void gen_piece_and_pawn_moves(MoveList& list, const Board& board) {
  men_moves<Emit::all>(list, board);
}

void gen_noisy_moves(MoveList& list, const Board& board) { men_moves<Emit::captures>(list, board); }

void collect_quiet_moves(MoveList& list, const Board& board) {
  men_moves<Emit::quiets>(list, board);
}

void gen_en_passant(MoveList& list, const Board& board) {
  const Square ep = board.en_passant;
  if (!ep) return;
  const Colour me = board.side_to_move;
  const int pawn = PAWN_OF[me];
  const Square b = ep - PAWN_PUSH[me];
  if (board.cells[b + 1] == pawn) add(list, b + 1, ep, MOVE_EN_PASSANT_BITS);
  if (board.cells[b - 1] == pawn) add(list, b - 1, ep, MOVE_EN_PASSANT_BITS);
}

bool castling_960_allowed(const Board& board, int index) {
  const Colour me = castle_colour(index);
  const bool queen_side = index & 1;
  const Cell* cells = board.cells;
  const Square king = board.piece_list[me][0];
  const Square rook = board.castle_rook[index];
  const Square back = square_at(0, me == WHITE ? 0 : 7);
  const Square king_to = back + (queen_side ? 2 : 6);
  const Square rook_to = back + (queen_side ? 3 : 5);
  const Square low = std::min(std::min(king, king_to), std::min(rook, rook_to));
  const Square high = std::max(std::max(king, king_to), std::max(rook, rook_to));
  for (Square s = low; s <= high; ++s)
    if (cells[s] != CELL_EMPTY && s != king && s != rook) return false;
  // The king is not in check; its path and destination are tested with the
  // rook gone, which may have shielded them (the destination also when the
  // king stays where it is).
  if (square_attacked_past(board, king_to, ~me, rook)) return false;
  const int step = king_to > king ? 1 : -1;
  for (Square s = king; s != king_to; s += step)
    if (s != king && square_attacked_past(board, s, ~me, rook)) return false;
  return true;
}

void gen_castling(MoveList& list, const Board& board) {
  if (board.chess960) {
    const Colour me = board.side_to_move;
    const Square king = board.piece_list[me][0];
    const Square back = square_at(0, me == WHITE ? 0 : 7);
    for (const bool queen_side : {false, true}) {
      const int index = castle_index(me, queen_side);
      if ((board.castle_rights & (1 << index)) && castling_960_allowed(board, index))
        add(list, king, back + (queen_side ? 2 : 6), MOVE_CASTLE_BITS);
    }
    return;
  }
  const int rights = board.castle_rights;
  const Cell* cells = board.cells;
  if (board.side_to_move == WHITE) {
    constexpr Square e1 = square_at(4, 0);
    if ((rights & CASTLE_WK) && !cells[e1 + 1] && !cells[e1 + 2] &&
        !square_attacked_by(board, e1 + 1, BLACK))
      add(list, e1, e1 + 2, MOVE_CASTLE_BITS);
    if ((rights & CASTLE_WQ) && !cells[e1 - 1] && !cells[e1 - 2] && !cells[e1 - 3] &&
        !square_attacked_by(board, e1 - 1, BLACK))
      add(list, e1, e1 - 2, MOVE_CASTLE_BITS);
  } else {
    constexpr Square e8 = square_at(4, 7);
    if ((rights & CASTLE_BK) && !cells[e8 + 1] && !cells[e8 + 2] &&
        !square_attacked_by(board, e8 + 1, WHITE))
      add(list, e8, e8 + 2, MOVE_CASTLE_BITS);
    if ((rights & CASTLE_BQ) && !cells[e8 - 1] && !cells[e8 - 2] && !cells[e8 - 3] &&
        !square_attacked_by(board, e8 - 1, WHITE))
      add(list, e8, e8 - 2, MOVE_CASTLE_BITS);
  }
}

void gen_all_pseudo(MoveList& list, const Board& board) {
  list.size = 0;
  gen_piece_and_pawn_moves(list, board);
  gen_en_passant(list, board);
  gen_castling(list, board);
}

void gen_noisy(MoveList& list, const Board& board) {
  list.size = 0;
  gen_noisy_moves(list, board);
  gen_en_passant(list, board);
}

void gen_quiets(MoveList& list, const Board& board) {
  list.size = 0;
  collect_quiet_moves(list, board);
  gen_castling(list, board);
}

namespace {

// The own men that stand alone between the king and an enemy slider that
// could move along that line.
Bitboard pinned_men(const Board& board) {
  const Colour me = board.side_to_move;
  const Square k = board.piece_list[me][0];
  const Square64 k64 = to_square64(k);
  const Bitboard men = all_men(board);
  Bitboard snipers = ((DIAGONAL_LINES[k64] & diagonal_sliders(board)) |
                      (STRAIGHT_LINES[k64] & straight_sliders(board))) &
                     board.occupied[~me];
  Bitboard pinned = 0;
  for (; snipers; snipers &= snipers - 1) {
    const Square s = to_square(lowest_square(snipers));
    const Bitboard between = squares_between(k, s, delta_line_step(s - k)) & men;
    if (bit_count(between) == 1) pinned |= between & board.occupied[me];
  }
  return pinned;
}

}  // namespace

// The same answers as filtering with is_legal_given_pseudo, with the pins found once.
void gen_legal(MoveList& list, Board& board) {
  CheckInfo info;
  find_checkers(info, board);
  if (info.count) {
    gen_evasions_legal(list, board, info);
    return;
  }
  const Bitboard pinned = pinned_men(board);
  // gen_all_pseudo's order, with the end of the men's moves marked.
  list.size = 0;
  gen_piece_and_pawn_moves(list, board);
  const int men_end = list.size;
  gen_en_passant(list, board);
  gen_castling(list, board);
  const Colour opp = ~board.side_to_move;
  const Square k = board.piece_list[board.side_to_move][0];
  int kept = 0, i = 0;
  // The king leads the piece list, so its steps lead the list.
  for (; i < men_end && list.move[i].from() == k; ++i) {
    if (square_attacked_by(board, list.move[i].to(), opp)) continue;
    list.move[kept] = list.move[i];
    list.value[kept] = list.value[i];
    ++kept;
  }
  // Out of check and with nothing pinned, every other man's move is legal:
  // kept as a block. En passant and castling, at the end, are tested below.
  if (pinned == 0) {
    if (kept == i) {
      kept = men_end;
    } else {
      for (; i < men_end; ++i, ++kept) {
        list.move[kept] = list.move[i];
        list.value[kept] = list.value[i];
      }
    }
    i = men_end;
  }
  for (; i < list.size; ++i) {
    const Move move = list.move[i];
    const Square from = move.from();
    bool legal;
    if (from == k) {
      legal = !square_attacked_by(board, move.to(), opp);
    } else if (move.kind() == MOVE_EN_PASSANT) {
      legal = is_legal_given_pseudo(move, board);
    } else {
      legal =
          !(pinned & bit_of(from)) || delta_line_step(k - move.to()) == delta_line_step(k - from);
    }
    if (!legal) continue;
    list.move[kept] = move;
    list.value[kept] = list.value[i];
    ++kept;
  }
  list.size = kept;
}
