/*
 * Carries text between threads through a ring buffer. pipe_write and pipe_read_line move the two
 * positions under guard, and each releases guard while it waits for the event that the other side
 * sets. A writer takes writers before guard and keeps it through its waits, while the reader takes
 * guard alone and so can still make room.
 */
#include "runtime/pipe.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "runtime/platform/debug_output.h"
#include "runtime/platform/text_convert.h"

TextPipe* the_pipe = nullptr;

namespace {

constexpr std::size_t ECHO_LIMIT = 511;

void echo_text(const char* text) {
  char16_t echo[3 + ECHO_LIMIT + 1] = u">>>";
  debug_output(echo);
  utf8_to_utf16(text, echo, ECHO_LIMIT + 1);
  debug_output(echo);
}

// With capacity 10 the indexes 0 to 8 are used: read_pos 7 and write_pos 2 give -5, and -5 + 9 = 4
// unread bytes, at 7, 8, 0 and 1.
std::int32_t unread_count(std::int32_t read_pos, std::int32_t write_pos, std::int32_t capacity) {
  std::int32_t count = write_pos - read_pos;
  return count >= 0 ? count : count + capacity - 1;
}

// Copies n bytes at write_pos, wrapping before the last index. Guard held.
void copy_in(TextPipe* pipe, const char* text, std::int32_t n) {
  std::int32_t pos = pipe->write_pos.load();
  // With capacity 10 and pos 7, two bytes fit before the wrap: of five, two go to 7 and 8, three
  // to 0 to 2, and write_pos becomes 3.
  std::int32_t room_to_end = pipe->capacity - 1 - pos;
  if (n > room_to_end) {
    std::memcpy(pipe->buffer + pos, text, room_to_end);
    std::memcpy(pipe->buffer, text + room_to_end, n - room_to_end);
    pipe->write_pos.store(n - room_to_end);
  } else {
    std::memcpy(pipe->buffer + pos, text, n);
    pos += n;
    pipe->write_pos.store(pos == pipe->capacity - 1 ? 0 : pos);
  }
}

}  // namespace

TextPipe* pipe_create(std::int32_t capacity) {
  // Below 3, capacity - 2 leaves no room for even one byte, and a writer would wait for ever.
  if (capacity < 3) return nullptr;
  auto* pipe = new (std::nothrow) TextPipe;
  if (pipe == nullptr) return nullptr;
  pipe->buffer = new (std::nothrow) char[capacity];
  if (pipe->buffer == nullptr) {
    delete pipe;
    return nullptr;
  }
  std::memset(pipe->buffer, ' ', capacity);
  pipe->capacity = capacity;
  pipe->read_pos.store(0);
  pipe->write_pos.store(0);
  return pipe;
}

void pipe_destroy(TextPipe* pipe) {
  if (pipe == nullptr) return;
  delete[] pipe->buffer;
  delete pipe;
}

int pipe_write(TextPipe* pipe, const char* text) {
  echo_text(text);
  std::lock_guard<CriticalSection> one_writer(pipe->writers);
  const std::int32_t max_unread = pipe->capacity - 2;
  std::int32_t left = static_cast<std::int32_t>(std::strlen(text));
  pipe->guard.enter();
  for (;;) {
    std::int32_t free = max_unread - pipe_unread_count(pipe);
    // A text that fits is copied whole; one that can never fit goes in
    // pieces as room appears.
    std::int32_t piece = left <= free ? left : left > max_unread ? free : 0;
    // With capacity 10 at most 8 bytes may be unread. If 4 are free, a text of 6 waits until it
    // fits whole, while one of 20 puts in 4 now. An empty text passes with piece 0 and ends the
    // loop.
    if (piece > 0 || left == 0) {
      copy_in(pipe, text, piece);
      text += piece;
      left -= piece;
      pipe->data_event.set();
      if (left == 0) break;
      continue;
    }
    char16_t line[64];
    char narrow[64];
    std::snprintf(narrow, sizeof narrow, "Ecriture de %d mais %d disponibles\n", int(left),
                  int(free));
    utf8_to_utf16(narrow, line, 64);
    debug_output(line);
    // Reset while guard is still held: the reader sets this event under guard, so a signal sent
    // after guard is released is not wiped out.
    pipe->space_event.reset();
    pipe->guard.leave();
    pipe->space_event.wait();
    echo_text(text);
    pipe->guard.enter();
  }
  pipe->guard.leave();
  return 1;
}

char* pipe_read_line(TextPipe* pipe, char* dst, std::int32_t size) {
  pipe->guard.enter();
  std::int32_t i = 0;
  char last = 0;
  while (i < size - 1 && last != '\n') {
    while (pipe_unread_count(pipe) == 0) {
      // The same order as in pipe_write, so data written between leave and wait still wakes the
      // reader.
      pipe->data_event.reset();
      pipe->guard.leave();
      pipe->data_event.wait();
      pipe->guard.enter();
    }
    std::int32_t pos = pipe->read_pos.load();
    last = pipe->buffer[pos];
    pipe->read_pos.store(pos + 1 == pipe->capacity - 1 ? 0 : pos + 1);
    dst[i++] = last;
  }
  if (size > 0) dst[i] = 0;
  pipe->space_event.set();
  pipe->guard.leave();
  return dst;
}

std::int32_t pipe_unread_count(const TextPipe* pipe) {
  return unread_count(pipe->read_pos.load(), pipe->write_pos.load(), pipe->capacity);
}

bool pipe_has_input(const TextPipe* pipe) { return pipe_unread_count(pipe) > 0; }
