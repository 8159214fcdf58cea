/*
 * Runs the three start-up table builders one after another.
 */
#include "board/tables_init.h"

#include "board/bitboard.h"
#include "board/keys.h"
#include "board/makemove.h"

void board_tables_init() {
  bitboards_init();
  castle_masks_init();
  castling_keys_init();
}
