#include "board/tables_init.h"

#include "board/bitboard.h"
#include "board/keys.h"

void board_tables_init() {
  bitboards_init();
  castling_keys_init();
}
