#include "board/types.h"

#include <cstring>

int SQUARE_TO_64[256];
bool SQUARE_IS_PROMOTE[256];
int PIECE_TO_12[256];
int PIECE_ORDER[256];
const int* PIECE_STEPS[256];

void square_tables_init() {
  for (int s = 0; s < 256; ++s) SQUARE_TO_64[s] = -1;
  for (int i = 0; i < 64; ++i) SQUARE_TO_64[SQUARE_FROM_64[i]] = i;
  for (int s = 0; s < 256; ++s)
    SQUARE_IS_PROMOTE[s] = square_is_on_board(s) && (rank_of(s) == 4 || rank_of(s) == 11);
}

void piece_tables_init() {
  for (int c = 0; c < 256; ++c) {
    PIECE_TO_12[c] = -1;
    PIECE_ORDER[c] = -1;
    PIECE_STEPS[c] = nullptr;
  }
  for (int i = 0; i < 12; ++i) {
    PIECE_TO_12[PIECE_FROM_12[i]] = i;
    PIECE_ORDER[PIECE_FROM_12[i]] = i >> 1;
  }
  static constexpr const int* STEPS_OF_RANK[6] = {nullptr,    KNIGHT_STEPS, BISHOP_STEPS,
                                                  ROOK_STEPS, QUEEN_STEPS,  KING_STEPS};
  for (int i = 2; i < 12; ++i) PIECE_STEPS[PIECE_FROM_12[i]] = STEPS_OF_RANK[i >> 1];
}

bool square_name(Square square, char* buffer, std::size_t size) {
  if (size < 3) return false;
  buffer[0] = file_letter(file_of(square));
  buffer[1] = rank_digit(rank_of(square));
  buffer[2] = '\0';
  return true;
}

Square square_parse(const char* text) {
  if (text[0] < 'a' || text[0] > 'h') return SQUARE_NONE;
  if (text[1] < '1' || text[1] > '8') return SQUARE_NONE;
  if (text[2] != '\0') return SQUARE_NONE;
  return square_make(file_parse(text[0]), rank_parse(text[1]));
}

bool piece_is_valid(int code) { return code >= 0 && code <= 255 && PIECE_TO_12[code] >= 0; }

char piece_letter(Piece code) { return PIECE_LETTERS[PIECE_TO_12[code]]; }

Piece piece_parse(char c) {
  if (c == '\0') return 0;
  const char* at = std::strchr(PIECE_LETTERS, c);
  return at ? PIECE_FROM_12[at - PIECE_LETTERS] : 0;
}
