// Start-up of the engine's modules for tools and tests that search without
// the UCI front end (bench, unit tests): the same tables in the same order.
#pragma once

// Options to their defaults, every start-up table, then the lazy part with
// the given "Hash" size and no book.
void search_standalone_init(int hash_megabytes);
