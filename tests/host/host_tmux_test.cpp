// zemrak-host as a person uses it: run in a tmux session, driven with keys,
// judged by the captured screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

namespace {

std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

class HostInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("tmux -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    socket_ = "zemrak-host-test-" + std::to_string(getpid());
    folder_ = std::filesystem::temp_directory_path() / socket_;
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "config");
    std::string command = "env XDG_CONFIG_HOME=" + (folder_ / "config").string() +
                          " XDG_STATE_HOME=" + (folder_ / "state").string() + " " +
                          ZEMRAK_BIN_DIR "/zemrak-host --engine " ZEMRAK_LIB_DIR
                                         "/libzemrak.so; echo HOST-EXIT=$?; sleep 120";
    tmux("new-session -d -x 100 -y 32 '" + command + "'");
  }
  void TearDown() override {
    if (socket_.empty()) return;
    tmux("kill-server");
    std::filesystem::remove_all(folder_);
  }

  std::string tmux(const std::string& arguments) {
    return run("tmux -L " + socket_ + " -f /dev/null " + arguments + " 2>&1");
  }
  std::string screen() { return tmux("capture-pane -p"); }
  void keys(const std::string& keys) { tmux("send-keys " + keys); }
  void type(const std::string& text) { tmux("send-keys -l '" + text + "'"), keys("Enter"); }

  // Polls the screen until the pattern shows, or the time is up.
  bool wait_for(const std::string& pattern, int seconds) {
    std::regex re(pattern);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (std::regex_search(screen(), re)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  std::string socket_;
  std::filesystem::path folder_;
};

TEST_F(HostInTmux, PlaysAGameThroughMenusOptionsResizeAndQuit) {
  ASSERT_TRUE(wait_for("Your move \\(White\\)", 60)) << screen();
  std::string start = screen();
  EXPECT_NE(start.find(" 8  r  n  b  q  k  b  n  r"), std::string::npos) << start;
  EXPECT_NE(start.find(" 1  R  N  B  Q  K  B  N  R"), std::string::npos) << start;
  EXPECT_NE(start.find("a  b  c  d  e  f  g  h"), std::string::npos) << start;

  type("e2e5");
  ASSERT_TRUE(wait_for("Illegal move: e2e5", 10)) << screen();

  // The Engine menu from the engine's menu model.
  keys("F2");
  ASSERT_TRUE(wait_for("Move !", 10)) << screen();
  std::string menu = screen();
  EXPECT_NE(menu.find("* Show analysis..."), std::string::npos) << menu;
  EXPECT_NE(menu.find("Options..."), std::string::npos);
  EXPECT_NE(menu.find("About..."), std::string::npos);
  // Down twice reaches "Options..." (the separator is skipped).
  keys("Down Down Enter");
  ASSERT_TRUE(wait_for("Engine options", 10)) << screen();
  EXPECT_TRUE(wait_for("\\(\\*\\) Normal time control", 5)) << screen();
  // Tab through the radio button, the list, two fields and the check box to
  // "Fixed search time"; then its seconds field down to 1 (its range's low).
  keys("Tab Tab Tab Tab Tab Tab Space");
  ASSERT_TRUE(wait_for("\\(\\*\\) Fixed search time", 5)) << screen();
  keys("Tab Down Down Down Down Down");
  ASSERT_TRUE(wait_for("Time \\(s\\) / move : +\\[1 ", 5)) << screen();
  keys("Enter");
  ASSERT_TRUE(wait_for("Time control: 1 s per move", 10)) << screen();
  std::ifstream saved(folder_ / "config" / "zemrak" / "zemrak-host.conf");
  std::string settings((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(settings.find("fixed_seconds 1"), std::string::npos) << settings;

  type("e2e4");
  ASSERT_TRUE(wait_for("Engine played", 60)) << screen();
  ASSERT_TRUE(wait_for("Your move \\(White\\)", 10)) << screen();
  std::string played = screen();
  EXPECT_TRUE(std::regex_search(played, std::regex("1\\. e4 [a-hNBRQKO]"))) << played;
  EXPECT_TRUE(std::regex_search(played, std::regex("\\[[pnbrqk ]\\]"))) << played;  // last move

  // Too small, then large again: the host redraws and goes on.
  tmux("resize-window -x 50 -y 15");
  ASSERT_TRUE(wait_for("too small", 10)) << screen();
  tmux("resize-window -x 90 -y 30");
  ASSERT_TRUE(wait_for("Your move \\(White\\)", 10)) << screen();

  // "Move !" on the person's turn: the engine plays White's move, the person
  // takes Black.
  type("go");
  ASSERT_TRUE(wait_for("Your move \\(Black\\)", 60)) << screen();
  EXPECT_NE(screen().find("you play Black"), std::string::npos) << screen();

  // Analysis of a middle-game position, then quit while the engine thinks.
  type("fen r1bq1rk1/pp2ppbp/2np1np1/8/3NP3/2N1BP2/PPPQ2PP/R3KB1R w KQ - 3 9");
  ASSERT_TRUE(wait_for("New game: your move", 30)) << screen();
  type("analyse");
  ASSERT_TRUE(wait_for("Analysing", 30)) << screen();
  ASSERT_TRUE(wait_for("\\n +[0-9]+ +(cp|mate) -?[0-9]+ +[0-9]+", 30)) << screen();
  // While analysing, the engine grays "Move !" and "Show analysis...".
  keys("F2");
  ASSERT_TRUE(wait_for("Move ! +\\(unavailable\\)", 10)) << screen();
  EXPECT_TRUE(wait_for("Show analysis\\.\\.\\. +\\(unavailable\\)", 5)) << screen();
  keys("Escape");
  type("quit");
  ASSERT_TRUE(wait_for("HOST-EXIT=0", 15)) << screen();
}

}  // namespace
