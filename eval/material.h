// Material table: everything that depends only on the piece counts (phase,
// balance, endgame class, scale factors, flags), cached by material_hash.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "eval/params.h"
#include "eval/weight.h"

enum EndgameClass : std::uint8_t {
  EG_NONE = 0,
  EG_KK = 1,
  EG_KBK = 2,
  EG_KKB = 3,
  EG_KNK = 4,
  EG_KKN = 5,
  EG_KPK = 6,
  EG_KKP = 7,
  EG_KQKQ = 8,
  EG_KQKP = 9,
  EG_KPKQ = 10,
  EG_KRKR = 11,
  EG_KRKP = 12,
  EG_KPKR = 13,
  EG_KBKB = 14,
  EG_KBKP = 15,
  EG_KPKB = 16,
  EG_KBPK = 17,
  EG_KKBP = 18,
  EG_KNKN = 19,
  EG_KNKP = 20,
  EG_KPKN = 21,
  EG_KNPK = 22,
  EG_KKNP = 23,
  EG_KRPKR = 24,
  EG_KRKRP = 25,
  EG_KBPKB = 26,
  EG_KBKBP = 27,
};

// MaterialInfo::flags
inline constexpr std::uint8_t MF_DRAW_CANDIDATE = 1;
inline constexpr std::uint8_t MF_SINGLE_BISHOPS = 2;
// MaterialInfo::cflags[colour]
inline constexpr std::uint8_t CF_BISHOPS_PAWNS = 1;
inline constexpr std::uint8_t CF_LONE_BISHOP_PAWNS = 2;
inline constexpr std::uint8_t CF_KNIGHT_PAWN = 4;
inline constexpr std::uint8_t CF_KING_DANGER = 8;  // this colour's king safety is evaluated

inline constexpr int MATERIAL_TABLE_SIZE = 256;

// Also the layout of a table entry.
struct MaterialInfo {
  std::uint32_t lock;  // high 32 bits of material_hash
  std::uint8_t recog;  // EndgameClass
  std::uint8_t flags;
  std::uint8_t cflags[2];
  std::uint8_t mul[2];  // sixteenths, applied when that colour is ahead
  std::int16_t phase;   // 0 all pieces on .. 256 no pieces
  std::int16_t opening;
  std::int16_t endgame;

  bool operator==(const MaterialInfo&) const = default;
};

struct HashTableStats {
  std::uint64_t probes;
  std::uint64_t hits;
};

struct MaterialTable {
  MaterialInfo* entries;
  int size;
  int mask;
  HashTableStats stats;
  // What the entries were computed with (eval_context_use_params and
  // EvalContext::set_scales set them).
  const EvalParams* params = &EVAL_PARAMS_DESCRIBED;
  int weight = WEIGHT_UNIT;  // "Material" in 256ths
};
// A cold table; alloc releases nothing, free leaves an empty record.
void material_table_alloc(MaterialTable& table);
void material_table_free(MaterialTable& table);
void material_table_clear(MaterialTable& table);

// The probe's miss: compute the record with the table's parameters, lock it
// and overwrite its slot.
void material_store(MaterialTable& table, MaterialInfo& out, const Board& board);
// In the header so that a hit costs no call.
inline void material_probe(MaterialTable& table, MaterialInfo& out, const Board& board) {
  const MaterialInfo& entry =
      table.entries[static_cast<std::uint32_t>(board.material_hash) & table.mask];
  ++table.stats.probes;
  if (entry.lock == static_cast<std::uint32_t>(board.material_hash >> 32)) {
    ++table.stats.hits;
    out = entry;
    return;
  }
  material_store(table, out, board);
}
// Every field but lock, from the piece counts alone (a miss: the numbers are
// read at run time).
void material_compute(MaterialInfo& out, const Board& board,
                      const EvalParams& params = EVAL_PARAMS_DESCRIBED, int weight = WEIGHT_UNIT);
