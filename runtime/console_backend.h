// The stand-alone engine's back end: commands from a file descriptor
// (standard input), output to stdio streams, flushed line by line.
//
// A reader thread starts at once, so that has_input never blocks and lines
// up to CONSOLE_LINE_LIMIT arrive whole. There is no host: every game may be played and
// a finished one is announced as an "info string" line. Ending the engine
// unwinds its thread with EngineThreadExit; the program then exits with the
// code.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>

#include "runtime/backend.h"

// Longer command lines are discarded whole, each with TOO_LONG_MESSAGE (a
// game of 1,000 moves is about 5 KB).
inline constexpr std::size_t CONSOLE_LINE_LIMIT = 1 << 20;
inline constexpr const char* TOO_LONG_MESSAGE =
    "info string command line longer than 1 MiB discarded\n";

std::unique_ptr<EngineBackend> console_backend_create(int input_fd, std::FILE* output,
                                                      std::FILE* error);

// The console program: the console back end on stdin, stdout and stderr,
// engine on the engine thread with its 1 MiB stack; returns the exit code.
int console_engine_run(const std::function<void()>& engine);
