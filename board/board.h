// The board record: cells plus the redundant lists, counts, sums and keys that
// make/unmake keep exact. The keys of earlier positions are kept apart
// (board/key_history.h), so that a copy of a board is only the board.
#pragma once

#include <cstddef>
#include <cstdint>

#include "board/pst_table.h"
#include "board/types.h"

inline constexpr int CASTLE_WK = 1;
inline constexpr int CASTLE_WQ = 2;
inline constexpr int CASTLE_BK = 4;
inline constexpr int CASTLE_BQ = 8;

// A larger half-move clock read from FEN is clamped to this.
inline constexpr int HALFMOVE_CLOCK_MAX = 1024;

struct Board {
  Cell cells[256];
  int list_index[256];
  Square piece_list[2][32];  // king first, then by decreasing kind; 0-terminated
  int piece_list_len[2];
  Square pawn_list[2][16];  // 0-terminated
  int pawn_list_len[2];
  int total_men;
  int kind_count[12];
  int pawn_rank_bits[2][16];   // per column: bit (relative row - 4) per pawn
  std::uint64_t occupied[2];   // the squares of each colour's men (board/bitboard.h)
  std::uint64_t kind_bits[6];  // the squares of each kind's men, both colours (PIECE_ORDER)
  Colour side_to_move;
  int castle_rights;
  Square en_passant;
  int halfmove_clock;
  Square last_capture_to;
  int pst_opening;  // the men's sums over pst (White minus Black)
  int pst_endgame;
  // Set by the evaluation the board is searched with; copies share it.
  const PieceSquareTable* pst = &PST_NONE;
  std::uint64_t hash;
  std::uint64_t pawn_hash;
  std::uint64_t material_hash;
  // Castling. Each right has its rook's square (CASTLE_WK .. CASTLE_BQ order;
  // 0 without the right); the masks and keys follow from them at set-up. In
  // Chess960 mode the rooks stand anywhere on the back rank and castling is
  // written as the king taking its own rook.
  int chess960;
  Square castle_rook[4];
  int castle_mask[256];           // rights kept when a man leaves or reaches the square
  std::uint64_t castle_keys[16];  // key change of each set of rights
};
// Searches copy boards at every iteration and for every helper thread.
static_assert(sizeof(Board) <= 4096, "a board copy should stay small");

// The rooks of the standard rights, in castle_rook order.
inline constexpr Square CASTLE_CORNER[4] = {square_at(7, 0), square_at(0, 0), square_at(7, 7),
                                            square_at(0, 7)};

// The index of a right in castle_rook: 2 x colour + 1 on the queen's side.
inline int castle_index(Colour colour, bool queen_side) { return 2 * colour + queen_side; }
inline Colour castle_colour(int index) { return Colour(index >> 1); }

void board_reset(Board& board);
void board_copy(Board& destination, const Board& source);
// Rebuilds every redundant field from cells, side, rights, en passant and
// clock, and refuses what the generators cannot work with: false with the
// reason ("illegal position: ...") in why. An en-passant square that no
// double step can just have made is dropped, not refused, and so is a right
// whose king or rook is not in place (in standard chess: the king on e1 or
// e8, the rook in its corner; in Chess960 mode, castle_rook names the rook).
bool board_set_up(Board& board, char* why, std::size_t size);
// The same; a refusal is fatal ("board_init_list(): illegal position: ...").
void board_init_list(Board& board);
// Points the board's running sums at table and sums the men over it again.
void board_use_pst(Board& board, const PieceSquareTable& table);
int board_opening_sum(const Board& board);
int board_endgame_sum(const Board& board);
bool board_last_move_legal(const Board& board);
bool board_in_check(const Board& board);
bool square_attacked_by(const Board& board, Square square, Colour colour);
// The same with the man on through taken off the board (a castling rook).
bool square_attacked_past(const Board& board, Square square, Colour colour, Square through);
// The same two by walking the men lists and the board (the tests' reference).
bool square_attacked_walk(const Board& board, Square square, Colour colour);
bool square_attacked_past_walk(const Board& board, Square square, Colour colour, Square through);
