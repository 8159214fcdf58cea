// Two writers and the reader move megabytes through the pipe: nothing may be
// lost, reordered or interleaved, and the run must be clean under TSan.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "runtime/pipe.h"

namespace {

constexpr int LINES_PER_WRITER = 60000;

// The tag and running number identify each line, and the tail grows from 0 to 39 letters and
// starts again, so line ends keep falling at different places in the buffer.
void write_lines(TextPipe* pipe, char tag) {
  char line[128];
  for (int i = 0; i < LINES_PER_WRITER; ++i) {
    std::snprintf(line, sizeof line, "%c %d position startpos moves e2e4 %.*s\n", tag, i, i % 40,
                  "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    pipe_write(pipe, line);
  }
}

TEST(PipeStress, TwoWritersAndAReaderLoseAndReorderNothing) {
  TextPipe* pipe = pipe_create(PIPE_CAPACITY);
  std::thread a(write_lines, pipe, 'a');
  std::thread b(write_lines, pipe, 'b');
  // The next number due from each writer. The two may alternate freely, but each one's own lines
  // must come in order.
  int next[2] = {0, 0};
  long long bytes = 0, polls_with_input = 0;
  char line[4096];
  // Exactly 120,000 reads take every line, so no writer can still be waiting for room when it is
  // joined.
  for (int got = 0; got < 2 * LINES_PER_WRITER; ++got) {
    if (pipe_has_input(pipe)) ++polls_with_input;
    pipe_read_line(pipe, line, sizeof line);
    bytes += std::strlen(line);
    char tag = 0;
    int number = -1;
    ASSERT_EQ(std::sscanf(line, "%c %d", &tag, &number), 2) << line;
    ASSERT_TRUE(tag == 'a' || tag == 'b') << line;
    ASSERT_EQ(number, next[tag - 'a']) << line;
    char expected[128];
    std::snprintf(expected, sizeof expected, "%c %d position startpos moves e2e4 %.*s\n", tag,
                  number, number % 40, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    ASSERT_STREQ(line, expected);
    ++next[tag - 'a'];
  }
  a.join();
  b.join();
  EXPECT_FALSE(pipe_has_input(pipe));
  // The shortest line has 34 bytes, and 120,000 of those already make 4,080,000.
  EXPECT_GT(bytes, 4'000'000);
  EXPECT_GT(polls_with_input, 0);
  pipe_destroy(pipe);
}

}  // namespace
