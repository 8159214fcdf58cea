// The in-process text pipe: host threads append command text, the engine
// thread reads it line by line as if from standard input.
#pragma once

#include <atomic>
#include <cstdint>

#include "runtime/platform/sync.h"

inline constexpr std::int32_t PIPE_CAPACITY = 8192;

// A ring of capacity bytes of which capacity - 1 are used (the last index
// never is); at most capacity - 2 bytes are unread, so full is never empty.
struct TextPipe {
  char* buffer;
  std::int32_t capacity;
  // Moved under guard only, but read without it by pipe_has_input.
  std::atomic<std::int32_t> read_pos;
  std::atomic<std::int32_t> write_pos;
  CriticalSection guard;
  AutoResetEvent space_event;
  AutoResetEvent data_event;
  // Held by each writer for its whole text, so that a text too long to fit
  // at once, written in pieces, is never interleaved with another writer's.
  CriticalSection writers;
};

// Created at library attach, destroyed at detach; null when creation failed.
extern TextPipe* the_pipe;

TextPipe* pipe_create(std::int32_t capacity);
void pipe_destroy(TextPipe* pipe);
// Appends text; waits while there is no room. Always 1.
int pipe_write(TextPipe* pipe, const char* text);
// Reads up to and including a line feed, or size - 1 bytes, waiting for them.
char* pipe_read_line(TextPipe* pipe, char* dst, std::int32_t size);
std::int32_t pipe_unread_count(const TextPipe* pipe);
bool pipe_has_input(const TextPipe* pipe);
