// What the engine thread allocated and opened for itself: released when the
// thread ends, so that closing the engine and unloading the library leave
// nothing behind (the search object with its pawn and material tables, the
// transposition table, the option texts, the book file).
#pragma once

// Engine thread only, after the engine has ended.
void engine_storage_release();
