#include "eval/pawn.h"

#include <algorithm>
#include <cstring>

#include "eval/king_safety.h"
#include "eval/params_dispatch.h"
#include "eval/pawn_bits.h"
#include "eval/weight.h"
#include "runtime/shims.h"

namespace {

// Clamping before the cast keeps an oversized score from wrapping round to the opposite sign.
std::int16_t to_i16(int v) { return static_cast<std::int16_t>(std::clamp(v, -32767, 32767)); }

}  // namespace

void pawn_table_alloc(PawnTable& table) {
  table.size = PAWN_TABLE_SIZE;
  // The mask works as a modulo only because the size is a power of two: 16384 gives 16383.
  table.mask = PAWN_TABLE_SIZE - 1;
  table.entries = static_cast<PawnInfo*>(my_malloc(sizeof(PawnInfo) * PAWN_TABLE_SIZE));
  pawn_table_clear(table);
}

void pawn_table_free(PawnTable& table) {
  engine_free(table.entries);
  // Leaves entries null, so a later pawn_table_clear skips its memset.
  table = PawnTable{};
}

void pawn_table_clear(PawnTable& table) {
  if (table.entries) std::memset(table.entries, 0, sizeof(PawnInfo) * table.size);
  table.stats = {0, 0};
}

template <const EvalParams& S>
void pawn_compute(PawnInfo& out, const Board& board, int weight, EvalSet<S> set) {
  const EvalParams& P = set.params();
  std::memset(&out, 0, sizeof out);
  ScorePair acc[2] = {{0, 0}, {0, 0}};
  int file_set[2] = {0, 0};

  for (const Colour me : COLOURS) {
    const Colour opp = ~me;
    const int* own = board.pawn_rank_bits[me];
    const int* theirs = board.pawn_rank_bits[opp];
    auto enemy = [&](int x) { return BITS_MIRROR[theirs[x]]; };
    ScorePair& s = acc[me];

    for (const Square* p = board.pawn_list[me]; *p; ++p) {
      const int f = column_of(*p), r = relative_row(*p, me);
      file_set[me] |= 1 << (f - 4);
      if (r == 5) out.flags[me] |= PF_SECOND_RANK_PAWN;

      const int neighbours = own[f - 1] | own[f + 1];
      const int on_file = own[f] | enemy(f);
      const int enemy_sides = enemy(f - 1) | enemy(f + 1);

      const bool doubled = own[f] & RANK_BITS_BELOW[r];
      const bool isolated = neighbours == 0;
      bool backward = neighbours != 0 && (neighbours & RANK_BITS_UPTO[r]) == 0;
      if (backward) {
        // The pawn can still join its neighbour with one step, or with a double step.
        bool single = (neighbours & RANK_BITS_NEXT1[r]) && !(on_file & RANK_BITS_NEXT1[r]) &&
                      !(enemy_sides & RANK_BITS_NEXT2[r]);
        bool twice = r == 5 && (neighbours & RANK_BIT[7]) && !(on_file & RANK_BITS_NEXT2[5]) &&
                     !(enemy_sides & RANK_BITS_NEXT3[5]);
        if (single || twice) backward = false;
      }
      const bool open = (on_file & RANK_BITS_ABOVE[r]) == 0;
      const bool passed = open && (enemy_sides & RANK_BITS_ABOVE[r]) == 0;
      if (passed) out.passed_bits[me] |= static_cast<std::uint8_t>(1 << (f - 4));

      bool candidate = false;
      if (open && !passed) {
        int support = BITS_COUNT[own[f - 1] & RANK_BITS_UPTO[r]] +
                      BITS_COUNT[own[f + 1] & RANK_BITS_UPTO[r]] -
                      BITS_COUNT[enemy(f - 1) & RANK_BITS_ABOVE[r]] -
                      BITS_COUNT[enemy(f + 1) & RANK_BITS_ABOVE[r]];
        int defence =
            BITS_COUNT[own[f - 1] & RANK_BIT[r - 1]] + BITS_COUNT[own[f + 1] & RANK_BIT[r - 1]] -
            BITS_COUNT[enemy(f - 1) & RANK_BIT[r + 1]] - BITS_COUNT[enemy(f + 1) & RANK_BIT[r + 1]];
        candidate = support >= 0 && defence >= 0;
      }

      auto add = [&](ScorePair t) { s.op += t.op, s.eg += t.eg; };
      if (doubled) add(P.doubled);
      if (isolated) add(open ? P.isolated_open : P.isolated);
      if (backward) add(open ? P.backward_open : P.backward);
      if (candidate) {
        const int F = PASSED_RANK_FACTOR[r];
        add({P.candidate_min.op + (F * P.candidate_span.op + 128) / 256,
             P.candidate_min.eg + (F * P.candidate_span.eg + 128) / 256});
      }
    }
  }

  out.opening = to_i16(eval_apply_weight(acc[WHITE].op - acc[BLACK].op, weight));
  out.endgame = to_i16(eval_apply_weight(acc[WHITE].eg - acc[BLACK].eg, weight));

  for (const Colour me : COLOURS) {
    if (BITS_COUNT[file_set[me]] != 1) continue;
    const int f = BITS_LOWEST[file_set[me]];
    const int m = board.pawn_rank_bits[me][f];
    const int* theirs = board.pawn_rank_bits[~me];
    const int enemy_sides = BITS_MIRROR[theirs[f - 1]] | BITS_MIRROR[theirs[f + 1]];
    if ((enemy_sides & RANK_BITS_ABOVE[BITS_LOWEST[m]]) == 0)
      out.single_file[me] = static_cast<std::uint8_t>(f | BITS_HIGHEST[m] << 4);
  }

  for (const Colour me : COLOURS)
    for (int side = 0; side < 2; ++side)
      out.castle_shelter[me][side] = static_cast<std::int16_t>(
          king_shelter<S>(board, CASTLE_KING_SQUARE[me][side], me, set) - P.shelter_without_pawns);
}

EVAL_PARAMS_INSTANTIATE(void, pawn_compute, (PawnInfo&, const Board&, int));

// Out of line: the probe that calls it stays small enough to inline.
[[gnu::noinline]] void pawn_store(PawnTable& table, PawnInfo& out, const Board& board) {
  with_eval_params(table.params, [&]<const EvalParams & S> {
    pawn_compute<S>(out, board, table.weight, EvalSet<S>(*table.params));
  });
  out.lock = static_cast<std::uint32_t>(board.pawn_hash >> 32);
  table.entries[static_cast<std::uint32_t>(board.pawn_hash) & table.mask] = out;
}
