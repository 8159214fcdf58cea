#include "board/tables_init.h"

#include "board/geometry.h"
#include "board/keys.h"
#include "board/makemove.h"
#include "board/types.h"

void board_tables_init() {
  square_tables_init();
  piece_tables_init();
  distance_table_init();
  attack_tables_init();
  castle_masks_init();
  castling_keys_init();
}
