#include "board/types.h"

#include <cstring>

bool square_name(Square square, char* buffer, std::size_t size) {
  if (size < 3) return false;
  buffer[0] = column_letter(column_of(square));
  buffer[1] = row_digit(row_of(square));
  buffer[2] = '\0';
  return true;
}

Square square_parse(const char* text) {
  if (text[0] < 'a' || text[0] > 'h') return SQUARE_NONE;
  if (text[1] < '1' || text[1] > '8') return SQUARE_NONE;
  if (text[2] != '\0') return SQUARE_NONE;
  return square_make(column_parse(text[0]), row_parse(text[1]));
}

bool piece_is_valid(int code) { return code >= 0 && code <= 255 && PIECE_TO_12[code] >= 0; }

// The code must be a valid piece, since other codes map to index -1.
char piece_letter(Piece code) { return PIECE_LETTERS[PIECE_TO_12[code]]; }

Piece piece_parse(char c) {
  if (c == '\0') return PIECE_NONE;
  const char* at = std::strchr(PIECE_LETTERS, c);
  return at ? PIECE_FROM_12[at - PIECE_LETTERS] : PIECE_NONE;
}
