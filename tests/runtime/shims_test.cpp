/*
 * Checks the small runtime functions the engine relies on: error texts, number parsing, random
 * numbers, heap strings, line input, printed output and thread exits. Where input or output
 * matters, a TestBackend supplies the input lines and collects the output, and a BackendScope
 * installs it for the rest of the block. Exit paths run inside engine_thread_run, which turns each
 * way of ending into a return code.
 */
#include "runtime/shims.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/engine_thread.h"
#include "runtime/test_backend.h"

namespace {

// Codes 22 and 36 have a text of their own; 5 and 0 get the numbered form.
TEST(Shims, ErrorTexts) {
  EXPECT_STREQ(error_text(22), "Invalid argument");
  EXPECT_STREQ(error_text(36), "Resource deadlock would occur");
  EXPECT_STREQ(error_text(5), "Error 5");
  EXPECT_STREQ(error_text(0), "Error 0");
}

TEST(Shims, ReadInt64) {
  const std::pair<const char*, std::int64_t> cases[] = {
      {"123456789012", 123456789012},
      {"  -42 rest", -42},
      {"+7", 7},
      {"abc", 0},
      {"", 0},
      {"12abc", 12},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(read_int64(text), value) << text;
}

TEST(Shims, RealClockReadsTheTickAsUnsigned) {
  EXPECT_DOUBLE_EQ(real_clock_from_tick(1500), 1.5);
  // Read as signed, 0x80000000 would be negative and sort below 0x7FFFFFFF. The last check goes
  // beyond 32 bits: cut to 32, 0x100000000 would become 0.
  EXPECT_GT(real_clock_from_tick(0x80000000u), real_clock_from_tick(0x7FFFFFFFu));
  EXPECT_DOUBLE_EQ(real_clock_from_tick(0xFFFFFFFFu), 4294967.295);
  EXPECT_GT(real_clock_from_tick(0x100000000u), real_clock_from_tick(0xFFFFFFFFu));
}

TEST(Shims, RandomGeneratorRepeatsForASeedAndStaysIn15Bits) {
  random_seed(1);
  EXPECT_EQ(random_next(), 41);
  EXPECT_EQ(random_next(), 18467);
  EXPECT_EQ(random_next(), 6334);
  random_seed(12345);
  int first = random_next();
  for (int i = 0; i < 10000; ++i) {
    int v = random_next();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
  }
  random_seed(12345);
  EXPECT_EQ(random_next(), first);
}

TEST(Shims, StringsOnTheHeap) {
  char* text = string_duplicate("Hash");
  EXPECT_STREQ(text, "Hash");
  // The address is passed because the pointer itself may change; whatever it holds afterwards is
  // the caller's to free. Starting from null works too.
  string_replace(&text, "book_small.bin");
  EXPECT_STREQ(text, "book_small.bin");
  engine_free(text);
  char* none = nullptr;
  string_replace(&none, "");
  EXPECT_STREQ(none, "");
  engine_free(none);
}

TEST(Shims, ReadLineDropsTheLineEnd) {
  // One carriage return at the very end is dropped: "x\r\r" keeps its first and "a\rb\r" its inner
  // one. An empty line still counts as read; false comes only when the input has run out.
  TestBackend backend({"isready", "uci\r", "a\rb\r", "", "x\r\r"});
  BackendScope scope(backend);
  const char* expected[] = {"isready", "uci", "a\rb", "", "x\r"};
  std::string line;
  for (const char* e : expected) {
    ASSERT_TRUE(my_file_read_line(line));
    EXPECT_EQ(line, e);
  }
  EXPECT_FALSE(my_file_read_line(line));
}

TEST(Shims, ReadLineIntoABufferKeepsWhatFits) {
  TestBackend backend({"position startpos", "go"});
  BackendScope scope(backend);
  // Nine bytes hold "position" and its terminator. The rest of that line is discarded, since the
  // next read gives "go".
  char buffer[9];
  ASSERT_TRUE(my_file_read_line(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "position");
  ASSERT_TRUE(my_file_read_line(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "go");
  EXPECT_FALSE(my_file_read_line(buffer, sizeof buffer));
}

// The engine thread ends with the code; the calling process carries on.
TEST(Shims, FatalErrorEndsOnlyTheEngineThread) {
  TestBackend backend;
  BackendScope scope(backend);
  int code = engine_thread_run([] {
    engine_print("before\n");
    fatal_error("option_get(): unknown option \"%s\"\n", "Bogus");
  });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(backend.errors(), "option_get(): unknown option \"Bogus\"\n");
  EXPECT_EQ(backend.output(), "before\n!!!! Sortie de ZUDEvezudOV 1\n");
}

// Only engine_exit leaves a line in the output; the other three endings are silent. A thrown value
// that nobody catches becomes code 1.
TEST(Shims, ThreadEndsAndExitCodes) {
  TestBackend backend;
  BackendScope scope(backend);
  EXPECT_EQ(engine_thread_run([] { end_engine_thread(0); }), 0);
  EXPECT_EQ(engine_thread_run([] { engine_exit(3); }), 3);
  EXPECT_EQ(engine_thread_run([] {}), 0);
  EXPECT_EQ(engine_thread_run([] { throw 42; }), 1);
  EXPECT_EQ(backend.output(), "!!!! Sortie de ZUDEvezudOV 3\n");
}

TEST(Shims, OutputWithoutABackEndIsDropped) {
  EXPECT_EQ(engine_print("nobody %d\n", 1), 0);
  EXPECT_EQ(engine_thread_run([] {
              std::string line;
              return (void)my_file_read_line(line);
            }),
            0);
}

TEST(Shims, LongOutputIsCutNotOverrun) {
  TestBackend backend;
  BackendScope scope(backend);
  // With the newline this formats to 10001 characters, and the returned length is that of the cut
  // text.
  std::string text(10000, 'x');
  int length = engine_print("%s\n", text.c_str());
  EXPECT_EQ(length, int(ENGINE_PRINT_SIZE) - 1);
  EXPECT_EQ(backend.output().size(), ENGINE_PRINT_SIZE - 1);
}

}  // namespace
