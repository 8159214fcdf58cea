#include "eval/draw.h"

#include <cstdlib>
#include <initializer_list>

#include "board/geometry.h"
#include "eval/params_dispatch.h"

namespace {

constexpr Square sq(int file, int rank) { return square_at(file, rank); }
constexpr Square A7 = sq(0, 6), B7 = sq(1, 6), C7 = sq(2, 6), D7 = sq(3, 6), E7 = sq(4, 6),
                 G7 = sq(6, 6), H7 = sq(7, 6);
constexpr Square A8 = sq(0, 7), B8 = sq(1, 7), C8 = sq(2, 7), D8 = sq(3, 7), E8 = sq(4, 7);

int dist(Square a, Square b) { return distance(a - b); }
Square mirror_lr(Square s) { return Square(s ^ 15); }
Square mirror_tb(Square s) { return Square(s ^ 0xF0); }
bool same_colour(Square a, Square b) {
  const int x = a ^ b;
  return ((x ^ (x >> 4)) & 1) == 0;
}
bool either(Square s, Square a, Square b) { return s == a || s == b; }

// The men of colour x then of the other colour, turned so that x's first pawn
// runs up the board on files a-d.
struct DrawList {
  Square squares[33];
};

void draw_list(DrawList& list, const Board& board, Colour x) {
  int n = 0;
  for (Colour c : {x, ~x}) {
    for (const Square* p = board.piece_list[c]; *p; ++p) list.squares[n++] = *p;
    for (const Square* p = board.pawn_list[c]; *p; ++p) list.squares[n++] = *p;
  }
  list.squares[n] = SQUARE_NONE;
  const bool flip_lr = column_of(board.pawn_list[x][0]) >= COLUMN_E;
  for (int i = 0; i < n; ++i) {
    if (flip_lr) list.squares[i] = mirror_lr(list.squares[i]);
    if (x == BLACK) list.squares[i] = mirror_tb(list.squares[i]);
  }
}

// Some square in front of the pawn is the bishop's or is reached by it first,
// before its walk meets the king k (the only blocker considered).
bool bishop_controls_path(Square pawn, Square k, Square b) {
  for (Square s = pawn + 16; row_of(s) <= ROW_8; s += 16) {
    if (s == b) return true;
    const int d = s - b;
    if (!(delta_mask(d) & BISHOP_FLAG)) continue;
    const int step = delta_line_step(d);
    Square t = b + step;
    while (t != s && t != k) t += step;
    if (t == s) return true;
  }
  return false;
}

}  // namespace

bool bishop_on_colour(const Board& board, Square square, Colour colour) {
  for (const Square* p = board.piece_list[colour] + 1; *p; ++p) {
    const Piece code = board.cells[*p].piece();
    if ((code & BISHOP_FLAG) && !(code & ROOK_FLAG) && same_colour(*p, square)) return true;
  }
  return false;
}

bool kpk_is_draw(Square p, Square ak, Square dk, bool t) {
  const int pr = row_of(p);
  const bool behind = ak == p - 15 || ak == p - 17;
  const bool beside = ak == p - 1 || ak == p + 1;
  if (dk == p + 16) {  // the defending king blocks the pawn
    if (pr <= 9) return true;
    if (t ? behind : !behind) return true;
  } else if (dk == p + 32) {
    if (pr <= 8 || !t || !beside) return true;
  } else {
    const bool ahead = (ak == p + 15 || ak == p + 16 || ak == p + 17) && pr <= 7;
    if ((beside || ahead) && dk == ak + 32 && t) return true;
  }
  // What is left is only drawn with a rook pawn.
  if (column_of(p) != COLUMN_A) return false;
  if (dist(dk, A8) <= 1) return true;
  if (column_of(ak) != COLUMN_A) return false;
  const int r = pr == 5 ? 6 : pr;  // a pawn on its second rank counts as on its third
  return column_of(dk) == COLUMN_C && row_of(dk) > r;
}

bool kbpk_is_draw(Square p, Square b, Square dk) {
  return column_of(p) == COLUMN_A && dist(dk, A8) <= 1 && !same_colour(b, A8);
}

bool kpkq_is_draw(Square K, Square P, Square k, Square q, bool t) {
  int limit;
  Square target;
  if (P == A7) {
    target = A8;
    if (either(K, B7, B8)) {
      limit = t ? 3 : 4;
    } else if (K == A8) {
      if (!(t || column_of(q) == COLUMN_B)) return false;
      limit = 4;
    } else if (either(K, C7, C8)) {
      if (q == A8 || !(t || column_of(q) == COLUMN_B)) return false;
      limit = 4;
    } else {
      return false;
    }
  } else if (P == C7) {
    target = C8;
    const bool beyond = K - C7 == delta_line_step(C7 - q);
    if (K == C8) {
      limit = t ? 4 : 5;
    } else if (either(K, B7, B8)) {
      limit = (beyond ? 4 : 3) - (t ? 1 : 0);
    } else if (either(K, D7, D8)) {
      limit = (beyond ? 5 : 4) - (t ? 1 : 0);
    } else if (either(K, A7, A8)) {
      if (q == C8 || !(t || column_of(q) == COLUMN_B)) return false;
      limit = 3;
    } else if (either(K, E7, E8)) {
      if (q == C8 || !(t || column_of(q) == COLUMN_D)) return false;
      limit = 4;
    } else {
      return false;
    }
  } else {
    return false;
  }
  return dist(k, target) > limit;
}

bool kpkr_is_draw(Square K, Square P, Square k, Square r, bool t) {
  const Square promo = promotion_square(WHITE, column_of(P));
  const int dkp = dist(K, P);
  const bool near = dkp == 1 || (dkp == 2 && std::abs(row_of(K) - row_of(P)) <= 1 &&
                                 (t || column_of(r) == (column_of(K) + column_of(P)) / 2));
  if (!near) return false;
  int d = dist(promo, P) + dist(promo, K);
  if (K == promo) ++d;
  if (K == P + 16) {
    if (column_of(P) == COLUMN_A) return false;
    ++d;
  }
  if (column_of(r) != column_of(P) && row_of(r) != ROW_8) --d;
  if (t) --d;
  return dist(promo, k) > d;
}

bool kpkb_is_draw(Square, Square P, Square k, Square b) { return bishop_controls_path(P, k, b); }

bool kpkn_is_draw(Square, Square P, Square, Square n) {
  for (Square s = P + 16; row_of(s) <= ROW_8; s += 16) {
    if (row_of(s) == ROW_8 && column_of(P) == COLUMN_A) break;
    if (s == n || (delta_mask(s - n) & KNIGHT_FLAG)) return true;
  }
  return false;
}

bool knpk_is_draw(Square, Square, Square P, Square k) { return P == A7 && dist(k, A8) <= 1; }

bool krpkr_is_draw(Square K, Square R, Square P, Square k, Square r) {
  const Square promo = promotion_square(WHITE, column_of(P));
  if (k == promo) return column_of(r) > column_of(P);
  if (column_of(k) == column_of(P) && row_of(k) > row_of(P)) return true;
  if (R == promo && row_of(P) == ROW_7 && either(k, G7, H7) && column_of(r) == column_of(P)) {
    const int d = dist(P, K);
    return (row_of(r) <= ROW_3 && d > 1) || (row_of(r) > ROW_3 && d > 2);
  }
  return false;
}

bool kbpkb_is_draw(Square, Square B, Square P, Square k, Square b) {
  if (same_colour(B, b)) return false;
  return bishop_controls_path(P, k, b);
}

bool recognize_draw(const Board& board, MaterialTable& table) {
  if (board.total_men > 4) return false;
  MaterialInfo mat;
  material_probe(table, mat, board);
  if (!(mat.flags & MF_DRAW_CANDIDATE)) return false;

  switch (mat.recog) {
    case EG_KK:
    case EG_KBK:
    case EG_KKB:
    case EG_KNK:
    case EG_KKN:
      return true;
    case EG_KBKB:
      return same_colour(board.piece_list[WHITE][1], board.piece_list[BLACK][1]);
    case EG_KPK:
    case EG_KKP:
    case EG_KBPK:
    case EG_KKBP: {
      const Colour x = mat.recog == EG_KPK || mat.recog == EG_KBPK ? WHITE : BLACK;
      Square p = board.pawn_list[x][0];
      Square own = board.piece_list[x][0];
      Square bishop = board.piece_list[x][1];  // 0 in king-and-pawn endings
      Square dk = board.piece_list[~x][0];
      if (x == BLACK) {
        p = mirror_tb(p), own = mirror_tb(own), dk = mirror_tb(dk);
        if (bishop) bishop = mirror_tb(bishop);
      }
      if (column_of(p) >= COLUMN_E) {
        p = mirror_lr(p), own = mirror_lr(own), dk = mirror_lr(dk);
        if (bishop) bishop = mirror_lr(bishop);
      }
      if (mat.recog == EG_KPK || mat.recog == EG_KKP)
        return kpk_is_draw(p, own, dk, board.side_to_move == x);
      return kbpk_is_draw(p, bishop, dk);
    }
    default:
      return false;
  }
}

// Kept apart from its identical copies, so that each is inlined into its caller.
template <const EvalParams& S>
[[gnu::no_icf]] void eval_draw_scaling(const Board& board, const MaterialInfo& mat,
                                       const PawnInfo& pawn, int mul[2], EvalSet<S>) {
  constexpr int PATTERN_FLAGS = CF_BISHOPS_PAWNS | CF_LONE_BISHOP_PAWNS | CF_KNIGHT_PAWN;
  // Most records have neither a pattern flag nor an endgame class: nothing to test.
  if (!((mat.cflags[WHITE] | mat.cflags[BLACK]) & PATTERN_FLAGS) && mat.recog == EG_NONE) return;
  for (const Colour me : COLOURS) {
    const Colour opp = ~me;
    const int s = pawn.single_file[me];
    const int s_col = s & 15, s_row = s >> 4;
    const Square k = board.piece_list[opp][0];
    const std::uint8_t cf = mat.cflags[me];

    // Rook pawns with the bishop that cannot cover the promotion square.
    if ((cf & CF_BISHOPS_PAWNS) && s && (s_col == COLUMN_A || s_col == COLUMN_H)) {
      const Square promo = promotion_square(me, s_col);
      if (dist(promo, k) <= 1 && !bishop_on_colour(board, promo, me)) mul[me] = 0;
    }
    // The enemy king blockades the front pawn on a square the bishop cannot attack.
    if ((cf & CF_LONE_BISHOP_PAWNS) && s && column_of(k) == s_col && relative_row(k, me) > s_row &&
        !bishop_on_colour(board, k, me))
      mul[me] = 1;
    if (cf & CF_KNIGHT_PAWN) {
      const Square p = board.pawn_list[me][0];
      if (column_of(k) == column_of(p) && relative_row(k, me) > relative_row(p, me) &&
          relative_row(p, me) <= RELATIVE_ROW_6)
        mul[me] = 1;
    }
  }

  Colour x;
  switch (mat.recog) {
    case EG_KPKQ:
    case EG_KPKR:
    case EG_KPKB:
    case EG_KPKN:
    case EG_KNPK:
    case EG_KRPKR:
    case EG_KBPKB:
      x = WHITE;
      break;
    case EG_KQKP:
    case EG_KRKP:
    case EG_KBKP:
    case EG_KNKP:
    case EG_KKNP:
    case EG_KRKRP:
    case EG_KBKBP:
      x = BLACK;
      break;
    default:
      return;
  }
  DrawList l;
  draw_list(l, board, x);
  const Square* q = l.squares;
  const bool t = board.side_to_move == x;
  bool draw = false;
  switch (mat.recog) {
    case EG_KPKQ:
    case EG_KQKP:
      draw = kpkq_is_draw(q[0], q[1], q[2], q[3], t);
      break;
    case EG_KPKR:
    case EG_KRKP:
      draw = kpkr_is_draw(q[0], q[1], q[2], q[3], t);
      break;
    case EG_KPKB:
    case EG_KBKP:
      draw = kpkb_is_draw(q[0], q[1], q[2], q[3]);
      break;
    case EG_KPKN:
    case EG_KNKP:
      draw = kpkn_is_draw(q[0], q[1], q[2], q[3]);
      break;
    case EG_KNPK:
    case EG_KKNP:
      draw = knpk_is_draw(q[0], q[1], q[2], q[3]);
      break;
    case EG_KRPKR:
    case EG_KRKRP:
      draw = krpkr_is_draw(q[0], q[1], q[2], q[3], q[4]);
      break;
    case EG_KBPKB:
    case EG_KBKBP:
      draw = kbpkb_is_draw(q[0], q[1], q[2], q[3], q[4]);
      break;
    default:
      break;
  }
  if (draw) mul[WHITE] = mul[BLACK] = 1;
}

EVAL_PARAMS_INSTANTIATE(void, eval_draw_scaling,
                        (const Board&, const MaterialInfo&, const PawnInfo&, int*));
