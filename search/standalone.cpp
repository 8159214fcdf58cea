/*
 * Brings the engine's modules up without a front end, then sizes the hash table. The start-up
 * tables are built on the first call alone, while every call turns the book off and replaces the
 * hash table with an empty one.
 */
#include "search/standalone.h"

#include <cstdio>

#include "board/tables_init.h"
#include "book/book.h"
#include "engine/options.h"
#include "eval/eval.h"
#include "eval/material.h"
#include "eval/pawn.h"
#include "eval/pawn_bits.h"
#include "eval/pst.h"
#include "search/records.h"
#include "search/score.h"
#include "search/tt.h"

void search_standalone_init(int hash_megabytes) {
  static bool tables_done = false;
  if (!tables_done) {
    tables_done = true;
    // Defaults come first because the table builders below read their settings through
    // option_get_int.
    option_init();
    board_tables_init();
    pawn_bit_tables_init();
    piece_values_init();
    tt_init(the_table);
    book_state_init();
    search_reset();
    pawn_table_init(option_get_int("Pawn Structure"));
    pawn_table_alloc();
    material_table_init(option_get_int("Material"));
    material_table_alloc();
    pst_build(option_get_int("Piece Activity"), option_get_int("King Safety"),
              option_get_int("Pawn Structure"));
    eval_weights_init(option_get_int("Piece Activity"), option_get_int("King Safety"),
                      option_get_int("Passed Pawns"));
  }
  option_set("OwnBook", "false");
  char text[16];
  std::snprintf(text, sizeof text, "%d", hash_megabytes);
  option_set("Hash", text);
  // On the first call this frees nothing, as tt_init left the entries null.
  tt_free(the_table);
  tt_alloc(the_table);
}
