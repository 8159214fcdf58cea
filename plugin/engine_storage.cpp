#include "plugin/engine_storage.h"

#include "book/book.h"
#include "engine/options.h"
#include "engine/protocol.h"
#include "runtime/shims.h"
#include "search/tt.h"

void engine_storage_release() {
  book_close();
  the_search.reset();  // its evaluation context holds the pawn and material tables
  tt_free(the_table);
  the_options.release();
}
