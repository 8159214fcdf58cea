// Ctrl-C for the long tool runs: the first one sets a flag that the work
// polls, so that what was done is written; a second one ends the program.
#pragma once

#include <atomic>

// The shell's status for a run ended by Ctrl-C.
inline constexpr int EXIT_INTERRUPTED = 130;

// Set by Ctrl-C between interrupt_catch and interrupt_release.
extern std::atomic<bool> interrupted;
void interrupt_catch();
void interrupt_release();
