#include "board/bitboard.h"

namespace bitboard_detail {

Magic BISHOP_MAGIC[64];
Magic ROOK_MAGIC[64];

}  // namespace bitboard_detail

namespace {

using bitboard_detail::Magic;

constexpr int BISHOP_TABLE_SIZE = 5248;  // the sum of 2^(mask bits) over the squares
// The 4 corners have 12 mask bits, the 24 other edge squares 11 and the 36 inner squares 10: 4 *
// 4096 + 24 * 2048 + 36 * 1024 = 102400.
constexpr int ROOK_TABLE_SIZE = 102400;

// Per square, a factor under which no two blocker sets with different
// attacks share an index. They were found by trying sparse random numbers
// (xorshift64*, few set bits) until one fitted; the tests check every
// blocker set of every square against the board walk.
constexpr Bitboard BISHOP_FACTOR[64] = {
    0x10102002004a1420ull, 0x8020040400584008ull, 0x10510800811201c8ull, 0x5204042080000088ull,
    0x2204106880000002ull, 0x1401042004000000ull, 0x0400880410042004ull, 0x0028208200a02020ull,
    0x1500241990010e00ull, 0x8001200182020a40ull, 0x40004101030b0000ull, 0x8002041042000100ull,
    0x4010011041020038ull, 0x0000010421044000ull, 0x1500210808020a00ull, 0x8000088400880520ull,
    0x0405004010040100ull, 0x1005823210040108ull, 0x2708008102040011ull, 0x4048200404009100ull,
    0x0018104101400024ull, 0x0003000601190101ull, 0x8004803108491000ull, 0x8014241200820800ull,
    0x0006e080100c3040ull, 0x0501044a11041800ull, 0x9020300008004045ull, 0x0894080000220040ull,
    0x1001010083104000ull, 0x5004030040900080ull, 0x000400422c012400ull, 0x0002128698404812ull,
    0x1010108404900440ull, 0x0928021182084100ull, 0x2006080409020024ull, 0x1010202020180080ull,
    0xa010008200202200ull, 0x2098015100019004ull, 0x0002041440810811ull, 0x802a02020000b098ull,
    0x0009015090004060ull, 0x4000821082081001ull, 0x0100210040420800ull, 0x0800004010488a00ull,
    0x2000081104004040ull, 0x4c8e029015000082ull, 0x0420340322224842ull, 0x1298260043400210ull,
    0x0000822802400008ull, 0x00008a0101600000ull, 0x3040003412080021ull, 0x3040290220884800ull,
    0x4a1500401041004aull, 0x8010200282020781ull, 0x0020203142209091ull, 0x0070300600902110ull,
    0x0040808800b62048ull, 0x0000810400c44420ull, 0x00080400440c0441ull, 0x8340080020840411ull,
    0x0000000104208200ull, 0x0000800810d00080ull, 0x0400530411080200ull, 0x4040702400932244ull,
};
// The factors fit only the masks of blocker_mask and the square order of SQUARE_FROM_64; a change
// to either calls for new ones.
constexpr Bitboard ROOK_FACTOR[64] = {
    0x1080004008801020ull, 0x0840092002c03000ull, 0x1900200010400900ull, 0x0880100008000480ull,
    0x4200100420080200ull, 0x8100020100080400ull, 0x0200040110886200ull, 0x0200008040220411ull,
    0x0404800084400220ull, 0x0000401000402000ull, 0x0086001081220440ull, 0x0408800800100280ull,
    0x000a001201040820ull, 0x8848800200840080ull, 0x4001000100040200ull, 0x0442000102105084ull,
    0x9080010020804100ull, 0x0040404000201009ull, 0x0000808010002009ull, 0x2200090021d00100ull,
    0x0008008008040080ull, 0x0004004002010040ull, 0x0011040008015042ull, 0x00000a0001768104ull,
    0x0000800080204009ull, 0x2010004140002001ull, 0x9800200280100080ull, 0x1000100080080080ull,
    0x0442000a00049020ull, 0x2100040080020080ull, 0x0800120400900148ull, 0x0010040a00128541ull,
    0x2800804000800030ull, 0x1010002000400041ull, 0x4000200011004100ull, 0x0610008410800800ull,
    0x0400802402800800ull, 0xc100020080800400ull, 0x0002000802000401ull, 0x0182085882000401ull,
    0x0220204000808000ull, 0x2860100040024022ull, 0x0001002004110040ull, 0x99101042000a0020ull,
    0x0004080004008080ull, 0x0010040002008080ull, 0x2012004881020004ull, 0x8300842444820011ull,
    0x0088403882010200ull, 0x0820400080210100ull, 0x0110910040a00300ull, 0x0801100280080480ull,
    0x0242009008200600ull, 0x1002000489500200ull, 0x0040800200010080ull, 0x0091800041000080ull,
    0x0000209300488001ull, 0x04c1002414824001ull, 0x020020000b001041ull, 0x7000100004200901ull,
    0x8002002004100802ull, 0x30010002084c0007ull, 0x0888221800813004ull, 0x4000002840840112ull,
};

// The squares' blocks lie back to back, each just as long as its number of subsets, so an index
// beyond its block would land in the next square's entries.
Bitboard bishop_table[BISHOP_TABLE_SIZE];
Bitboard rook_table[ROOK_TABLE_SIZE];

// The squares whose men can block a line from a square: every square of a
// ray but its last, since a man there blocks nothing further.
Bitboard blocker_mask(Square64 from64, const int* steps) {
  Bitboard mask = 0;
  const Square from = to_square(from64);
  for (const int* step = steps; *step; ++step)
    for (Square s = from + *step; square_is_on_board(s + *step); s += *step) mask |= bit_of(s);
  return mask;
}

// Fills the entries of every subset of each square's mask (carry-rippler).
void magics_build(Magic* magics, Bitboard* table, const Bitboard* factors, const int* steps) {
  for (const Square64 i : SQUARES64) {
    Magic& magic = magics[i];
    magic.mask = blocker_mask(i, steps);
    magic.factor = factors[i];
    magic.shift = 64 - bit_count(magic.mask);
    magic.attacks = table;
    Bitboard subset = 0;
    do {
      table[((subset * magic.factor) >> magic.shift)] = slider_attacks_slow(i, subset, steps);
      subset = (subset - magic.mask) & magic.mask;
    } while (subset);
    table += Bitboard{1} << bit_count(magic.mask);
  }
}

}  // namespace

Bitboard slider_attacks_slow(Square64 from64, Bitboard occupied, const int* steps) {
  Bitboard attacks = 0;
  const Square from = to_square(from64);
  for (const int* step = steps; *step; ++step)
    for (Square s = from + *step; square_is_on_board(s); s += *step) {
      attacks |= bit_of(s);
      if (occupied & bit_of(s)) break;
    }
  return attacks;
}

void bitboards_init() {
  // The static's initialiser runs on the first call only; later calls return without rebuilding,
  // and C++ makes threads that arrive meanwhile wait for it to finish.
  static const bool done = [] {
    magics_build(bitboard_detail::BISHOP_MAGIC, bishop_table, BISHOP_FACTOR, BISHOP_STEPS);
    magics_build(bitboard_detail::ROOK_MAGIC, rook_table, ROOK_FACTOR, ROOK_STEPS);
    return true;
  }();
  (void)done;
}
