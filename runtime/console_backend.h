// The stand-alone engine's back end: commands from a file descriptor
// (standard input), output to stdio streams, flushed line by line.
//
// A reader thread starts at once, so that has_input never blocks and lines
// of any length arrive whole. There is no host: every game may be played and
// a finished one is announced as an "info string" line. Ending the engine
// unwinds its thread with EngineThreadExit; the program then exits with the
// code.
#pragma once

#include <cstdio>
#include <memory>

#include "runtime/backend.h"

std::unique_ptr<EngineBackend> console_backend_create(int input_fd, std::FILE* output,
                                                      std::FILE* error);

// The console program: the console back end on stdin, stdout and stderr,
// engine on the engine thread with its 1 MiB stack; returns the exit code.
int console_engine_run(void (*engine)());
