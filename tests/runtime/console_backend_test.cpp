#include "runtime/console_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// A console back end reading a real pipe, as the program reads its stdin.
class ConsoleInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe(fds), 0);
    output = std::tmpfile();
    console = console_backend_create(fds[0], output, stderr);
  }
  void TearDown() override {
    if (writer.joinable()) writer.join();
    close_write_end();
    console.reset();
    ::close(fds[0]);
    std::fclose(output);
  }
  std::string printed() {
    std::fflush(output);
    std::rewind(output);
    std::string text;
    for (int c; (c = std::fgetc(output)) != EOF;) text += char(c);
    return text;
  }
  // Writes from a thread, as a long text fills the pipe's own buffer; closes
  // the write end afterwards when asked to.
  void send(std::string bytes, bool then_close) {
    writer = std::thread([this, bytes = std::move(bytes), then_close] {
      for (std::size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fds[1], bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += std::size_t(n);
      }
      if (then_close) close_write_end();
    });
  }
  void close_write_end() {
    if (fds[1] >= 0) ::close(fds[1]);
    fds[1] = -1;
  }
  std::vector<std::string> read_all() {
    std::vector<std::string> lines;
    for (std::string line; console->read_line(line);) lines.push_back(line);
    return lines;
  }

  int fds[2] = {-1, -1};
  std::FILE* output = nullptr;
  std::thread writer;
  std::unique_ptr<EngineBackend> console;
};

TEST_F(ConsoleInput, LinesArriveWholeWhateverTheyHold) {
  std::string moves = "position startpos moves";
  while (moves.size() < 200000) moves += " e2e4 e7e5 g1f3 b8c6";
  std::string nul("is\0ready", 8);
  send("uci\n" + moves + "\n\n" + nul + "\ncaf\xc3\xa9 \xff\nisready\r\nquit", true);
  std::vector<std::string> expected = {"uci",       moves, "", nul, "caf\xc3\xa9 \xff",
                                       "isready\r", "quit"};
  EXPECT_EQ(read_all(), expected);
  EXPECT_TRUE(console->input_ended());
  EXPECT_TRUE(console->has_input());  // so that a poll notices the end
}

TEST_F(ConsoleInput, HasInputNeverBlocks) {
  EXPECT_FALSE(console->has_input());
  EXPECT_FALSE(console->input_ended());
  send("stop\n", false);
  writer.join();
  while (!console->has_input()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(console->input_ended());
  std::string line;
  ASSERT_TRUE(console->read_line(line));
  EXPECT_EQ(line, "stop");
  EXPECT_FALSE(console->has_input());
  close_write_end();
  EXPECT_FALSE(console->read_line(line));
  EXPECT_TRUE(console->input_ended());
}

TEST_F(ConsoleInput, EmptyInputEndsAtOnce) {
  close_write_end();
  EXPECT_TRUE(read_all().empty());
  EXPECT_TRUE(console->input_ended());
}

// A line past 1 MiB is dropped whole, however long (it is never held in
// memory), and reads as an empty line with one "info string"; one of
// exactly 1 MiB still arrives. The last line may lack its line feed.
TEST_F(ConsoleInput, LinesPastOneMebibyteAreDiscardedWhole) {
  const std::string limit(CONSOLE_LINE_LIMIT, 'x');
  send("uci\n" + limit + "\n" + std::string(64 << 20, 'y') + "\nisready\n" + limit + "z", true);
  EXPECT_EQ(read_all(), (std::vector<std::string>{"uci", limit, "", "isready", ""}));
  EXPECT_EQ(printed(), std::string(TOO_LONG_MESSAGE) + TOO_LONG_MESSAGE);
}

}  // namespace
