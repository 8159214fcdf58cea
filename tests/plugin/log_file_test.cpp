#include "plugin/log_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/plugin/plugin_host.h"

namespace {

// The bytes of a log holding these entries: the mark, then UTF-16LE.
std::string log_of(const std::u16string& entries) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : entries) {
    bytes += char(c & 0xFF);
    bytes += char(c >> 8);
  }
  return bytes;
}

class LogFile : public PluginHostTest {
 protected:
  void TearDown() override {
    log_close();
    log_set_enabled(false);
    PluginHostTest::TearDown();
  }
};

TEST_F(LogFile, WritesEntriesWithoutProgressLines) {
  log_set_enabled(true);
  log_start();
  for (const char* line :
       {"isready", "readyok\n", "info currmove e2e4 currmovenumber 1\n", "info depth 5\n",
        "info depth 5 seldepth 6 score cp 3 time 1 nodes 2 pv e2e4\n", "info depth\xc3\xa9 score\n",
        "bestmove e2e4\n"})
    log_line(line);
  EXPECT_EQ(log_bytes(), log_of(u"isready\r\nreadyok\n\r\n"
                                u"info depth 5 seldepth 6 score cp 3 time 1 nodes 2 pv e2e4\n\r\n"
                                u"info depth\u00e9 score\n\r\nbestmove e2e4\n\r\n"));
  struct stat st;
  ASSERT_EQ(stat(log_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat((root_ + "/state/zemrak").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(LogFile, OffStopsEntriesAndStartingAgainEmptiesTheFile) {
  log_set_enabled(true);
  log_start();
  log_line("uci");
  log_set_enabled(false);
  log_line("isready");
  EXPECT_EQ(log_bytes(), log_of(u"uci\r\n"));
  log_set_enabled(true);
  log_start();  // while the file is still open from the first entry
  log_line("quit");
  EXPECT_EQ(log_bytes(), log_of(u"quit\r\n"));
}

TEST_F(LogFile, PlantedLinkIsNotFollowed) {
  const std::string target = root_ + "/elsewhere.txt";
  std::ofstream(target) << "keep";
  std::filesystem::create_directories(root_ + "/state/zemrak");
  std::filesystem::create_symlink(target, log_path());
  log_set_enabled(true);
  log_start();
  log_line("uci");
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
}

// A log file made earlier by someone else keeps no wider mode.
TEST_F(LogFile, AnOlderFileIsMadePrivate) {
  std::filesystem::create_directories(root_ + "/state/zemrak");
  std::ofstream(log_path()) << "old";
  ASSERT_EQ(chmod(log_path().c_str(), 0644), 0);
  log_set_enabled(true);
  log_line("uci");
  struct stat st;
  ASSERT_EQ(stat(log_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A FIFO at the log path means no log, and neither starting the log nor an
// entry waits for a reader; the engine loads and answers all the same.
TEST_F(LogFile, FifoAtTheLogPathNeverBlocks) {
  std::filesystem::create_directories(root_ + "/state/zemrak");
  ASSERT_EQ(mkfifo(log_path().c_str(), 0600), 0);
  log_set_enabled(true);
  log_start();
  log_line("uci");
  log_close();
  write_game_settings();
  ASSERT_NE(start(), nullptr);
  engine_->new_game(1, 0, nullptr);
  EXPECT_TRUE(host_.record().messages.empty());
  EXPECT_EQ(engine_->is_running(), 1);
}

// The whole conversation of a short session through the library, byte for byte.
TEST_F(LogFile, SessionThroughTheLibrary) {
  write_game_settings();
  ASSERT_NE(start(), nullptr);
  engine_->new_game(1, 0, nullptr);
  close();
  EXPECT_EQ(log_bytes(), log_of(u"setoption name Hash value 4\r\n"
                                u"setoption name OwnBook value false\r\n"
                                u"setoption name UCI_LimitStrength value false\r\n"
                                u"setoption name UCI_Elo value 1500\r\n"
                                u"ucinewgame\r\nisready\r\nreadyok\n\r\nquit\r\n"));
}

}  // namespace
