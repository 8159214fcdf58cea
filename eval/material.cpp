#include "eval/material.h"

#include <algorithm>
#include <cstring>

#include "eval/weight.h"
#include "runtime/shims.h"

namespace {

// What one side has besides its king, as far as the endgame classes look.
enum SideSet { S_NONE, S_P, S_N, S_B, S_R, S_Q, S_BP, S_NP, S_RP, S_OTHER, S_COUNT };

struct ClassRow {
  SideSet white, black;
  EndgameClass recog;
};

constexpr ClassRow CLASS_ROWS[] = {
    {S_NONE, S_NONE, EG_KK}, {S_B, S_NONE, EG_KBK},   {S_NONE, S_B, EG_KKB},
    {S_N, S_NONE, EG_KNK},   {S_NONE, S_N, EG_KKN},   {S_P, S_NONE, EG_KPK},
    {S_NONE, S_P, EG_KKP},   {S_Q, S_Q, EG_KQKQ},     {S_Q, S_P, EG_KQKP},
    {S_P, S_Q, EG_KPKQ},     {S_R, S_R, EG_KRKR},     {S_R, S_P, EG_KRKP},
    {S_P, S_R, EG_KPKR},     {S_B, S_B, EG_KBKB},     {S_B, S_P, EG_KBKP},
    {S_P, S_B, EG_KPKB},     {S_BP, S_NONE, EG_KBPK}, {S_NONE, S_BP, EG_KKBP},
    {S_N, S_N, EG_KNKN},     {S_N, S_P, EG_KNKP},     {S_P, S_N, EG_KPKN},
    {S_NP, S_NONE, EG_KNPK}, {S_NONE, S_NP, EG_KKNP}, {S_RP, S_R, EG_KRPKR},
    {S_R, S_RP, EG_KRKRP},   {S_BP, S_B, EG_KBPKB},   {S_B, S_BP, EG_KBKBP},
};

// In mat a minor piece is 1, a rook 2 and a queen 4; major_units takes a rook as 1 and a queen as
// 2. Pawns enter total but not pieces or mat.
struct Side {
  int p, n, b, r, q;
  int minor, major, pieces, total, mat, major_units;
};

Side side_counts(const Board& board, Colour c) {
  Side s;
  s.p = board.kind_count[0 + c];
  s.n = board.kind_count[2 + c];
  s.b = board.kind_count[4 + c];
  s.r = board.kind_count[6 + c];
  s.q = board.kind_count[8 + c];
  s.minor = s.n + s.b;
  s.major = s.r + s.q;
  s.pieces = s.minor + s.major;
  s.total = s.pieces + s.p;
  s.mat = s.n + s.b + 2 * s.r + 4 * s.q;
  s.major_units = s.r + 2 * s.q;
  return s;
}

SideSet side_set(const Side& s) {
  if (s.total == 0) return S_NONE;
  if (s.total == 1) return s.p ? S_P : s.n ? S_N : s.b ? S_B : s.r ? S_R : S_Q;
  if (s.total == 2 && s.p == 1) return s.b ? S_BP : s.n ? S_NP : s.r ? S_RP : S_OTHER;
  return S_OTHER;
}

EndgameClass endgame_class(const Side& w, const Side& b) {
  SideSet ws = side_set(w), bs = side_set(b);
  if (ws == S_OTHER || bs == S_OTHER) return EG_NONE;  // no row names it
  for (const ClassRow& row : CLASS_ROWS)
    if (row.white == ws && row.black == bs) return row.recog;
  // Some pairs have no row, such as a rook against a bare king.
  return EG_NONE;
}

// The factor applied when side `me` is ahead; `opp` is the other side.
int scale_factor(const Side& me, const Side& opp) {
  if (me.p == 0) {
    if (me.mat == 1) return 0;
    // Two knights cannot force mate on a bare king but sometimes can when the defender still has a
    // pawn to move, hence 1 instead of 0.
    if (me.mat == 2 && me.n == 2) return opp.mat == 0 && opp.p > 0 ? 1 : 0;
    if (me.mat == 2 && me.b == 2 && opp.mat == 1 && opp.n == 1) return 8;
    // Rook against bishop is 2 - 1 = 1 and gets 2; rook against bare king is 2 - 0 = 2 and keeps
    // 16.
    return me.mat - opp.mat <= 1 && me.major_units <= 2 ? 2 : 16;
  }
  if (me.p == 1) {
    if (opp.minor == 0 && opp.r == 0) return 16;
    int opp_mat = opp.minor > 0 ? opp.mat - 1 : opp.mat - 2;  // after giving a piece for the pawn
    if (me.mat == 1 || (me.mat == 2 && me.n == 2)) return 4;
    // Rook and pawn against bishop and knight: opp_mat is 2 - 1 = 1, the lead is 1 and the factor
    // 8. Against a lone rook opp_mat is 0, the lead 2 and the factor 16.
    return me.mat - opp_mat <= 1 && me.major_units <= 2 ? 8 : 16;
  }
  return 16;
}

std::uint8_t colour_flags(const Side& me, const Side& opp) {
  std::uint8_t f = 0;
  bool only_bishops_pawns = me.total == me.b + me.p;
  bool opp_has_piece = opp.total > opp.p;
  if (only_bishops_pawns && me.p >= 1) f |= CF_BISHOPS_PAWNS;
  if (only_bishops_pawns && me.b <= 1 && me.p >= 1 && opp_has_piece) f |= CF_LONE_BISHOP_PAWNS;
  if (me.total == 2 && me.n == 1 && me.p == 1 && opp_has_piece) f |= CF_KNIGHT_PAWN;
  // The count of pieces includes the queen, so 2 means a queen with company.
  if (opp.q >= 1 && opp.pieces >= 2) f |= CF_KING_DANGER;
  return f;
}

// Extreme weights with many promoted pieces can pass the 16-bit field.
std::int16_t to_i16(int v) { return static_cast<std::int16_t>(std::clamp(v, -32767, 32767)); }

}  // namespace

void material_table_alloc(MaterialTable& table) {
  table.size = MATERIAL_TABLE_SIZE;
  table.mask = MATERIAL_TABLE_SIZE - 1;
  table.entries = static_cast<MaterialInfo*>(my_malloc(sizeof(MaterialInfo) * MATERIAL_TABLE_SIZE));
  material_table_clear(table);
}

void material_table_free(MaterialTable& table) {
  engine_free(table.entries);
  table = MaterialTable{};
}

void material_table_clear(MaterialTable& table) {
  if (table.entries) std::memset(table.entries, 0, sizeof(MaterialInfo) * table.size);
  table.stats = {0, 0};
}

void material_compute(MaterialInfo& out, const Board& board, const EvalParams& P, int weight) {
  const Side w = side_counts(board, WHITE), b = side_counts(board, BLACK);
  std::memset(&out, 0, sizeof out);

  out.recog = endgame_class(w, b);

  bool no_heavy_or_pawn = w.major + b.major + w.p + b.p == 0;
  bool draw_candidate = no_heavy_or_pawn ? w.minor + b.minor <= 1 || out.recog == EG_KBKB
                                         : out.recog == EG_KPK || out.recog == EG_KKP ||
                                               out.recog == EG_KBPK || out.recog == EG_KKBP;
  if (draw_candidate) out.flags |= MF_DRAW_CANDIDATE;
  if (w.n + w.major + b.n + b.major == 0 && w.b == 1 && b.b == 1 && std::abs(w.p - b.p) <= 2)
    out.flags |= MF_SINGLE_BISHOPS;

  out.mul[0] = static_cast<std::uint8_t>(scale_factor(w, b));
  out.mul[1] = static_cast<std::uint8_t>(scale_factor(b, w));
  out.cflags[0] = colour_flags(w, b);
  out.cflags[1] = colour_flags(b, w);
  if (out.recog == EG_KQKQ || out.recog == EG_KRKR) out.mul[0] = out.mul[1] = 0;

  int raw = 24 - 4 * (w.q + b.q) - 2 * (w.r + b.r) - (w.minor + b.minor);
  if (raw < 0) raw = 0;
  out.phase = static_cast<std::int16_t>((raw * 256 + 12) / 24);

  const int count[5] = {w.p - b.p, w.n - b.n, w.b - b.b, w.r - b.r, w.q - b.q};
  int opening = 0, endgame = 0;
  for (int kind = 0; kind < 5; ++kind) {
    opening += P.material[kind].op * count[kind];
    endgame += P.material[kind].eg * count[kind];
  }
  const int pairs = (w.b >= 2) - (b.b >= 2);
  opening += P.bishop_pair.op * pairs;
  endgame += P.bishop_pair.eg * pairs;
  out.opening = to_i16(eval_apply_weight(opening, weight));
  out.endgame = to_i16(eval_apply_weight(endgame, weight));
}

// Out of line: the probe that calls it stays small enough to inline.
[[gnu::noinline]] void material_store(MaterialTable& table, MaterialInfo& out, const Board& board) {
  material_compute(out, board, *table.params, table.weight);
  out.lock = static_cast<std::uint32_t>(board.material_hash >> 32);
  table.entries[static_cast<std::uint32_t>(board.material_hash) & table.mask] = out;
}
