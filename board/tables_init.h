// The board's start-up tables in their required order, for tools and tests
// that run without the engine front end (engine_main calls the steps itself).
#pragma once

void board_tables_init();
