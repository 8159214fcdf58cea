// The engine thread: how it ends, and how it is run.
#pragma once

#include <functional>

// Thrown by a back end's exit_engine; carries the engine thread's exit code
// up to the thread's entry. Deliberately not derived from std::exception.
struct EngineThreadExit {
  int code;
};

// Runs body on the calling thread and returns the exit code it ends with:
// the code of an EngineThreadExit, 0 when body returns, 1 for any other
// exception (which must not escape into a host's process).
int engine_thread_body(const std::function<void()>& body);

// Runs body on a new thread with the engine's 1 MiB stack, waits for it and
// returns its exit code; -1 when the thread cannot be created.
int engine_thread_run(const std::function<void()>& body);
