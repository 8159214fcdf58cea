/*
 * Exercises a ring buffer for text by writing to it, reading lines back and checking its positions
 * and raw bytes. Each test starts with a new pipe whose two positions are 0, and some first move
 * both close to the end to provoke wrapping. A write without enough room waits for a read, so the
 * tests that fill the pipe write from a second thread. They learn from the debug output that this
 * thread is about to block, and only then go on.
 */
#include "runtime/pipe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "runtime/platform/debug_output.h"

namespace {

class PipeTest : public ::testing::Test {
 protected:
  void SetUp() override { pipe = pipe_create(PIPE_CAPACITY); }
  void TearDown() override { pipe_destroy(pipe); }

  // The size includes the terminating zero, so 9 gives at most eight characters. Returning c_str()
  // drops the unused zeros behind the text.
  std::string read_line(std::int32_t size = 16384) {
    std::string dst(size, '\0');
    pipe_read_line(pipe, dst.data(), size);
    return dst.c_str();
  }
  // Moves both positions to pos by passing a line of that length through.
  void advance_to(std::int32_t pos) {
    // Holds only for a pipe still at position 0: pos - 1 letters and the line feed make pos bytes.
    // Beyond 8190 the line would not fit at once.
    pipe_write(pipe, (std::string(pos - 1, 'p') + "\n").c_str());
    read_line();
    ASSERT_EQ(pipe->read_pos.load(), pos);
  }

  TextPipe* pipe = nullptr;
};

// Waits until the debug output holds needle (the pipe emits it before it
// blocks); false after a generous time.
bool wait_for_debug(const DebugCapture& capture, const std::string& needle) {
  for (int i = 0; i < 5000; ++i) {
    if (capture.utf8_text().find(needle) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

std::size_t count_of(const std::string& text, const std::string& needle) {
  std::size_t n = 0;
  // The search resumes one character further on, so overlapping matches count too.
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
    ++n;
  return n;
}

TEST_F(PipeTest, NewPipeIsSpacesAndEmpty) {
  EXPECT_EQ(pipe->capacity, PIPE_CAPACITY);
  EXPECT_EQ(std::string(pipe->buffer, PIPE_CAPACITY), std::string(PIPE_CAPACITY, ' '));
  EXPECT_FALSE(pipe_has_input(pipe));
  EXPECT_EQ(pipe_unread_count(pipe), 0);
}

TEST_F(PipeTest, HasInputFollowsUnreadBytes) {
  pipe_write(pipe, "");
  EXPECT_FALSE(pipe_has_input(pipe));
  pipe_write(pipe, "i");
  EXPECT_TRUE(pipe_has_input(pipe));
  pipe_write(pipe, "sready\n");
  EXPECT_EQ(read_line(), "isready\n");
  EXPECT_FALSE(pipe_has_input(pipe));
}

TEST_F(PipeTest, TextEndingAtLastUsableIndexWrapsToZero) {
  advance_to(100);
  // 8090 letters and a line feed are 8091 bytes. The next index would be 8191, which is never
  // used, so the write position becomes 0.
  std::string line = std::string(PIPE_CAPACITY - 102, 'a') + "\n";  // fills 100..8190
  pipe_write(pipe, line.c_str());
  EXPECT_EQ(pipe->write_pos.load(), 0);
  EXPECT_EQ(pipe_unread_count(pipe), PIPE_CAPACITY - 101);
  EXPECT_EQ(read_line(), line);
  EXPECT_EQ(pipe->read_pos.load(), 0);
  pipe_write(pipe, "uci\n");
  EXPECT_EQ(std::string(pipe->buffer, 4), "uci\n");
  EXPECT_EQ(read_line(), "uci\n");
}

TEST_F(PipeTest, PipeHoldsAtMostCapacityMinusTwoUnreadBytes) {
  DebugCapture capture;
  // Of the 8191 usable places one must stay free: filling it would bring the write position back
  // to the read position, which means empty.
  pipe_write(pipe, (std::string(PIPE_CAPACITY - 3, 'f') + "\n").c_str());
  EXPECT_EQ(pipe_unread_count(pipe), PIPE_CAPACITY - 2);
  EXPECT_EQ(pipe->write_pos.load(), PIPE_CAPACITY - 2);
  EXPECT_EQ(capture.utf8_text().find("Ecriture"), std::string::npos);
}

TEST_F(PipeTest, TextPastTheEndIsSplitAndReadInOrder) {
  advance_to(8000);
  std::string line;
  for (int i = 0; line.size() < 299; ++i) line += char('a' + i % 26);
  line += "\n";
  pipe_write(pipe, line.c_str());
  // Indexes 8000 to 8190 take 191 of the 300 bytes, and the other 109 go to the start.
  EXPECT_EQ(pipe->write_pos.load(), 300 - 191);
  EXPECT_EQ(std::string(pipe->buffer + 8000, 191), line.substr(0, 191));  // up to 8190
  EXPECT_EQ(std::string(pipe->buffer, 109), line.substr(191));
  EXPECT_EQ(pipe->buffer[PIPE_CAPACITY - 1], ' ');  // the last index is never used
  EXPECT_EQ(read_line(), line);
}

TEST_F(PipeTest, OverlongLineIsReadInParts) {
  pipe_write(pipe, "position startpos\n");
  EXPECT_EQ(read_line(9), "position");
  EXPECT_EQ(read_line(), " startpos\n");
}

TEST_F(PipeTest, WriterWaitsForRoomAndIsWokenByARead) {
  DebugCapture capture;
  pipe_write(pipe, (std::string(7999, 'x') + "\n").c_str());  // 190 bytes stay free
  pipe_write(pipe, std::string(100, 'y').c_str());            // fits: no wait
  EXPECT_EQ(count_of(capture.utf8_text(), "Ecriture"), 0u);

  std::string waiting = std::string(90, 'z') + "\n";  // 91 bytes, one more than free
  std::atomic<bool> done{false};
  std::thread writer([&] {
    pipe_write(pipe, waiting.c_str());
    done = true;
  });
  ASSERT_TRUE(wait_for_debug(capture, "Ecriture de 91 mais 90 disponibles\n"));
  EXPECT_FALSE(done.load());
  // 8000 + 100: the waiting writer has stored nothing yet, since a text that can fit is not put in
  // piecemeal.
  EXPECT_EQ(pipe_unread_count(pipe), 8100);

  EXPECT_EQ(read_line(), std::string(7999, 'x') + "\n");
  // This join would hang without the read above, which frees 8000 bytes.
  writer.join();
  EXPECT_TRUE(done.load());
  EXPECT_EQ(count_of(capture.utf8_text(), "Ecriture"), 1u);
  // The y text had no line feed, so it and the waiting text form one line.
  EXPECT_EQ(read_line(), std::string(100, 'y') + waiting);
}

TEST_F(PipeTest, WritesAreEchoedCutTo511Characters) {
  DebugCapture capture;
  std::string text = std::string(600, 'e') + "\n";
  pipe_write(pipe, text.c_str());
  // The prefix does not count towards the 511, and the line feed, as character 601, is lost from
  // the echo.
  EXPECT_EQ(capture.utf8_text(), ">>>" + text.substr(0, 511));
}

// A text that can never fit at once still arrives whole and in order, and a
// second writer's text waits until it is complete.
TEST_F(PipeTest, TextLongerThanThePipeArrivesWholeAndUninterleaved) {
  DebugCapture capture;
  std::string huge;
  // The running numbers make a lost, repeated or swapped piece show up in the comparison.
  for (int i = 0; huge.size() < 30000; ++i) huge += "e2e4 e7e5 " + std::to_string(i) + " ";
  huge += "\n";
  std::thread long_writer([&] { pipe_write(pipe, huge.c_str()); });
  ASSERT_TRUE(wait_for_debug(capture, "Ecriture de"));
  // Started only after the long writer has reported that it must wait, so this text surely comes
  // second.
  std::thread short_writer([&] { pipe_write(pipe, "isready\n"); });

  std::string got;
  while (got.empty() || got.back() != '\n') got += read_line(4096);
  EXPECT_EQ(got, huge);
  EXPECT_EQ(read_line(), "isready\n");
  long_writer.join();
  short_writer.join();
}

}  // namespace
