// Moves: 16 bits, destination in 0-5, origin in 6-11 (Square64s), promotion
// piece in 12-13, kind in 14-15. The captured man is read from the board.
#pragma once

#include <cstddef>
#include <cstdint>

#include "board/board.h"

// The kind in bits 14-15.
enum MoveKind : int { MOVE_NORMAL = 0, MOVE_CASTLE = 1, MOVE_PROMOTE = 2, MOVE_EN_PASSANT = 3 };
inline constexpr int MOVE_CASTLE_BITS = 0x4000;
inline constexpr int MOVE_PROMOTE_BITS = 0x8000;
inline constexpr int MOVE_EN_PASSANT_BITS = 0xC000;
inline constexpr int PROMOTE_KNIGHT_BITS = 0x8000;
inline constexpr int PROMOTE_BISHOP_BITS = 0x9000;
inline constexpr int PROMOTE_ROOK_BITS = 0xA000;
inline constexpr int PROMOTE_QUEEN_BITS = 0xB000;
inline constexpr std::size_t MOVE_TEXT_SIZE = 6;

// The 16 bits behind accessors, so that a move is neither a number nor a
// square. Default construction leaves it unset, as for an int: move lists are
// filled, never cleared; `Move{}` is MOVE_NONE.
class Move {
 public:
  Move() = default;
  static constexpr Move from_bits(unsigned bits) {
    Move move;
    move.bits_ = static_cast<std::uint16_t>(bits);
    return move;
  }
  // From board squares and kind bits.
  static constexpr Move make(Square from, Square to, int kind_bits = 0) {
    return from_bits(to_square64(to) | to_square64(from) << 6 | kind_bits);
  }

  constexpr std::uint16_t bits() const { return bits_; }
  constexpr Square64 from64() const { return Square64((bits_ >> 6) & 63); }
  constexpr Square64 to64() const { return Square64(bits_ & 63); }
  constexpr Square from() const { return to_square(from64()); }
  constexpr Square to() const { return to_square(to64()); }
  // Origin and destination as one index 0..4095 (the history tables').
  constexpr int from_to() const { return bits_ & 0xFFF; }
  constexpr MoveKind kind() const { return MoveKind(bits_ >> 14); }
  // Knight, bishop, rook, queen: 0..3; read only for a promotion.
  constexpr int promotion_index() const { return (bits_ >> 12) & 3; }
  // A promotion or an en-passant capture: the kinds that change material
  // whatever stands on the destination.
  constexpr bool promotes_or_takes_en_passant() const { return bits_ & 0x8000; }
  // Origin, destination, then promotion: the order of the move lists' ties.
  constexpr int sort_key() const { return ((bits_ << 2) & 0x3FFF) | ((bits_ >> 12) & 3); }

  explicit constexpr operator bool() const { return bits_ != 0; }
  friend constexpr bool operator==(Move, Move) = default;
  // Any strict order, for sorted containers.
  friend constexpr auto operator<=>(Move, Move) = default;

 private:
  std::uint16_t bits_;
};

inline constexpr Move MOVE_NONE = Move::from_bits(0);
inline constexpr Move MOVE_NULL = Move::from_bits(11);

inline constexpr bool move_bits_are_valid(int bits) {
  return bits > 0 && bits < 0x10000 && bits != MOVE_NULL.bits();
}
inline constexpr bool move_is_valid(Move move) { return move_bits_are_valid(move.bits()); }
Piece move_promotion_piece(Move move);
bool move_captures(Move move, const Board& board);
bool move_underpromotes(Move move);
bool move_is_noisy(Move move, const Board& board);
Piece move_captured_piece(Move move, const Board& board);

bool move_to_text(Move move, char* buffer, std::size_t size);
// The same as played on board: in Chess960 mode a castling is written as the
// king taking its own rook (e1h1, b1a1).
bool move_to_text(Move move, const Board& board, char* buffer, std::size_t size);
// No legality test: find the result in a gen_legal list before playing it.
// In Chess960 mode castling is read only as the king taking its own rook.
Move move_parse(const char* text, const Board& board);
