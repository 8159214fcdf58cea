// The board's tables that are still built at start-up (the others are
// constexpr): the slider attack tables, the castle-rights masks and the
// castle keys. The engine's start-up (eval/startup.h) calls it; so do the
// board's own tools and tests.
#pragma once

void board_tables_init();
