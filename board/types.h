// Squares, colours, pieces and cells: a type for each, every one of which
// still indexes its tables as it stands, while a number, or one type where
// another belongs, does not compile (tests/compile/board_types.cpp).
// A square is an index into a 16 x 16 array whose rows and columns 4..11 hold
// the board; the four-cell border lets any step or jump from a playing square
// stay inside the array. Words: a row or column is a coordinate of that array
// (4..11 on the board); a file or rank is the chess one, 0..7 (a = 0, the
// first rank = 0).
#pragma once

#include <array>
#include <cstddef>

// A cell of the 16 x 16 array. Indexes the 256-cell tables as it stands;
// a step added to it is a square again, and no number or 64-index becomes a
// square unless it is converted.
enum Square : int { SQUARE_NONE = 0 };
// A playing square in the bitboards' order, a1 = 0 .. h8 = 63: the index of
// the 64-entry tables. to_square64 and to_square convert between the two.
enum Square64 : int { SQUARE64_A1 = 0, SQUARE64_H8 = 63 };

inline constexpr Square operator+(Square square, int step) { return Square(int(square) + step); }
inline constexpr Square operator-(Square square, int step) { return Square(int(square) - step); }
inline constexpr Square& operator+=(Square& square, int step) { return square = square + step; }
inline constexpr Square& operator-=(Square& square, int step) { return square = square - step; }
inline constexpr Square& operator++(Square& square) { return square += 1; }
// The square of the pawn that an en-passant capture to this square takes.
inline constexpr Square en_passant_pawn_square(Square to) { return Square(to ^ 16); }
// The two numberings never meet but through the conversions.
bool operator==(Square, Square64) = delete;
bool operator==(Square64, Square) = delete;
auto operator<=>(Square, Square64) = delete;
auto operator<=>(Square64, Square) = delete;
int operator-(Square, Square64) = delete;
int operator-(Square64, Square) = delete;

// Indexes the per-colour tables as it stands; no number becomes a colour
// unless it is cast to one.
enum Colour : int { WHITE = 0, BLACK = 1 };
inline constexpr Colour operator~(Colour colour) { return Colour(colour ^ 1); }
inline constexpr Colour COLOURS[2] = {WHITE, BLACK};
inline constexpr int WHITE_BIT = 1;
inline constexpr int BLACK_BIT = 2;

inline constexpr int WHITE_PAWN_FLAG = 4;
inline constexpr int BLACK_PAWN_FLAG = 8;
inline constexpr int KNIGHT_FLAG = 16;
inline constexpr int BISHOP_FLAG = 32;
inline constexpr int ROOK_FLAG = 64;
inline constexpr int KING_FLAG = 128;
inline constexpr int PAWN_FLAGS = 12;
inline constexpr int SLIDER_FLAGS = 96;

// A man: its kind flag or flags with its colour bit. The code reads as a
// number for the kind and colour tests; no number becomes a piece unless it
// is cast to one. PIECE_NONE is no man.
enum Piece : int {
  PIECE_NONE = 0,
  WHITE_PAWN = 5,
  BLACK_PAWN = 10,
  WHITE_KNIGHT = 17,
  BLACK_KNIGHT = 18,
  WHITE_BISHOP = 33,
  BLACK_BISHOP = 34,
  WHITE_ROOK = 65,
  BLACK_ROOK = 66,
  WHITE_QUEEN = 97,
  BLACK_QUEEN = 98,
  WHITE_KING = 129,
  BLACK_KING = 130,
};
// The man of this kind (its flags) and colour.
inline constexpr Piece piece_make(int kind_flags, Colour colour) {
  return Piece(kind_flags | (colour + 1));
}

// What a cell of the 16 x 16 array holds: a man, no man (CELL_EMPTY) or the
// border beyond the board (CELL_EDGE). A piece fills a cell as it stands;
// the code reads as a number for the same tests as a piece's.
class Cell {
 public:
  Cell() = default;
  constexpr Cell(Piece piece) : code_(piece) {}
  constexpr operator int() const { return code_; }
  // The man in it, PIECE_NONE if empty; not for the edge.
  constexpr Piece piece() const { return Piece(code_); }
  static constexpr Cell edge() {
    Cell cell;
    cell.code_ = EDGE_CODE;
    return cell;
  }

 private:
  // KNIGHT_FLAG's value, without a colour bit: no colour test matches it, so
  // a walk along a line or a step off the board ends there; no kind test is
  // applied to it.
  static constexpr int EDGE_CODE = 16;
  int code_;
};
inline constexpr Cell CELL_EMPTY = PIECE_NONE;
inline constexpr Cell CELL_EDGE = Cell::edge();

inline constexpr const char* PIECE_LETTERS = "PpNnBbRrQqKk";

namespace square_detail {

inline constexpr int SQUARE_FROM_64[64] = {
    68,  69,  70,  71,  72,  73,  74,  75,  84,  85,  86,  87,  88,  89,  90,  91,
    100, 101, 102, 103, 104, 105, 106, 107, 116, 117, 118, 119, 120, 121, 122, 123,
    132, 133, 134, 135, 136, 137, 138, 139, 148, 149, 150, 151, 152, 153, 154, 155,
    164, 165, 166, 167, 168, 169, 170, 171, 180, 181, 182, 183, 184, 185, 186, 187};

// 64-index, or -1 off the board.
inline constexpr std::array<int, 256> SQUARE_TO_64 = [] {
  std::array<int, 256> t{};
  for (int& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[SQUARE_FROM_64[i]] = i;
  return t;
}();

}  // namespace square_detail

// Only for playing squares.
inline constexpr Square64 to_square64(Square square) {
  return Square64(square_detail::SQUARE_TO_64[square]);
}
inline constexpr Square to_square(Square64 square64) {
  return Square(square_detail::SQUARE_FROM_64[square64]);
}
// The chess file and rank, 0..7 (a = 0, the first rank = 0).
inline constexpr int file_of(Square64 square64) { return square64 & 7; }
inline constexpr int rank_of(Square64 square64) { return square64 >> 3; }
// The same square seen from the other side: rank 1 for rank 8.
inline constexpr Square64 flip_rank(Square64 square64) { return Square64(square64 ^ 56); }
// The 64 squares in their order.
inline constexpr std::array<Square64, 64> SQUARES64 = [] {
  std::array<Square64, 64> t{};
  for (int i = 0; i < 64; ++i) t[i] = Square64(i);
  return t;
}();
// The playing squares in to_square64 order (a1, b1, .. h8).
inline constexpr std::array<Square, 64> SQUARES = [] {
  std::array<Square, 64> t{};
  for (int i = 0; i < 64; ++i) t[i] = to_square(Square64(i));
  return t;
}();

inline constexpr Piece PIECE_FROM_12[12] = {WHITE_PAWN,   BLACK_PAWN,   WHITE_KNIGHT, BLACK_KNIGHT,
                                            WHITE_BISHOP, BLACK_BISHOP, WHITE_ROOK,   BLACK_ROOK,
                                            WHITE_QUEEN,  BLACK_QUEEN,  WHITE_KING,   BLACK_KING};
inline constexpr int PAWN_PUSH[2] = {16, -16};
inline constexpr Piece PAWN_OF[2] = {WHITE_PAWN, BLACK_PAWN};
inline constexpr Piece KING_OF[2] = {WHITE_KING, BLACK_KING};
inline constexpr int PROMOTE_KIND[4] = {16, 32, 64, 96};
inline constexpr int RANK_FLIP[2] = {0, 15};
inline constexpr int PROMOTE_ROW[2] = {176, 64};

// Zero-terminated; their order is the emission order of every generator.
inline constexpr int KNIGHT_STEPS[9] = {-33, -31, -18, -14, 14, 18, 31, 33, 0};
inline constexpr int BISHOP_STEPS[5] = {-17, -15, 15, 17, 0};
inline constexpr int ROOK_STEPS[5] = {-16, -1, 1, 16, 0};
inline constexpr int QUEEN_STEPS[9] = {-17, -16, -15, -1, 1, 15, 16, 17, 0};
inline constexpr int KING_STEPS[9] = {-17, -16, -15, -1, 1, 15, 16, 17, 0};

// The rows of the first and last ranks, and the columns of the files.
inline constexpr int ROW_1 = 4, ROW_2 = 5, ROW_3 = 6, ROW_4 = 7, ROW_5 = 8, ROW_6 = 9, ROW_7 = 10,
                     ROW_8 = 11;
inline constexpr int COLUMN_A = 4, COLUMN_B = 5, COLUMN_C = 6, COLUMN_D = 7, COLUMN_E = 8,
                     COLUMN_F = 9, COLUMN_G = 10, COLUMN_H = 11;

inline constexpr bool square_is_on_board(Square square) { return ((square - 0x44) & ~0x77) == 0; }
inline constexpr bool square_is_on_board(int) = delete;
inline constexpr int column_of(Square square) { return square & 15; }
inline constexpr int row_of(Square square) { return square >> 4; }

// Ranks 1 and 8.
inline constexpr std::array<bool, 256> SQUARE_IS_PROMOTE = [] {
  std::array<bool, 256> t{};
  for (int s = 0; s < 256; ++s)
    t[s] =
        square_is_on_board(Square(s)) && (row_of(Square(s)) == ROW_1 || row_of(Square(s)) == ROW_8);
  return t;
}();
// 12-index, or -1.
inline constexpr std::array<int, 256> PIECE_TO_12 = [] {
  std::array<int, 256> t{};
  for (int& v : t) v = -1;
  for (int i = 0; i < 12; ++i) t[PIECE_FROM_12[i]] = i;
  return t;
}();
// 0 pawn .. 5 king, or -1.
inline constexpr std::array<int, 256> PIECE_ORDER = [] {
  std::array<int, 256> t{};
  for (int& v : t) v = -1;
  for (int i = 0; i < 12; ++i) t[PIECE_FROM_12[i]] = i >> 1;
  return t;
}();
// Step list, or nullptr (pawns, other codes).
inline constexpr std::array<const int*, 256> PIECE_STEPS = [] {
  std::array<const int*, 256> t{};
  constexpr const int* STEPS_OF_ORDER[6] = {nullptr,    KNIGHT_STEPS, BISHOP_STEPS,
                                            ROOK_STEPS, QUEEN_STEPS,  KING_STEPS};
  for (int i = 2; i < 12; ++i) t[PIECE_FROM_12[i]] = STEPS_OF_ORDER[i >> 1];
  return t;
}();
inline constexpr Square square_make(int column, int row) { return Square(column | row << 4); }
// Square from a 0-based file (a = 0) and rank (first = 0).
inline constexpr Square square_at(int file, int rank) { return Square(68 + file + 16 * rank); }
// Where a pawn of this colour on this column promotes.
inline constexpr Square promotion_square(Colour colour, int column) {
  return Square(PROMOTE_ROW[colour] | column);
}
inline int relative_row(Square square, Colour colour) { return row_of(square) ^ RANK_FLIP[colour]; }
// Rows of relative_row: a side's own first rank is row 4, its last row 11.
inline constexpr int RELATIVE_ROW_1 = 4;
inline constexpr int RELATIVE_ROW_2 = 5;   // where its pawns start
inline constexpr int RELATIVE_ROW_4 = 7;   // where a double step ends
inline constexpr int RELATIVE_ROW_6 = 9;   // where an en-passant capture ends
inline constexpr int RELATIVE_ROW_7 = 10;  // a pawn here promotes with its next step
inline constexpr int RELATIVE_ROW_8 = 11;
inline Colour colour_of(Piece piece) { return Colour((piece & 3) - 1); }

inline int column_parse(char c) { return c - 'a' + 4; }
inline int row_parse(char c) { return c - '1' + 4; }
inline char column_letter(int column) { return static_cast<char>(column - 4 + 'a'); }
inline char row_digit(int row) { return static_cast<char>(row - 4 + '1'); }

bool square_name(Square square, char* buffer, std::size_t size);
Square square_parse(const char* text);

bool piece_is_valid(int code);
char piece_letter(Piece code);
Piece piece_parse(char c);
