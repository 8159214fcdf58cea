// zemrak-host as a person uses it: run in a tmux session, driven with keys,
// judged by the captured screen.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "file_text.h"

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
    socket_ += "-0";
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "config" / "zemrak");
  }
  void TearDown() override {
    if (socket_.empty()) return;
    tmux("kill-server");
    std::filesystem::remove_all(folder_);
  }

  // An engine that answers after a second's search (no book): its own
  // settings and the host's.
  void quick_engine() {
    std::filesystem::create_directories(folder_ / "config" / "Brellix");
    std::ofstream(folder_ / "config" / "Brellix" / "Zemrak21.conf")
        << "TimeControlType=dword:1\nFixedTime=dword:1\nBook=string:\"\"\n";
    std::ofstream(folder_ / "config" / "zemrak" / "zemrak-host.conf") << "fixed_seconds 1\n";
  }

  // The host in a pane of the size, in the test's folder, with more
  // environment (a UTF-8 locale unless it says otherwise) and arguments.
  void start(int width, int height, const std::string& environment = "",
             const std::string& arguments = "") {
    // A server of its own for each start: a server being killed is not
    // reused.
    if (started_++) {
      tmux("kill-server");
      socket_ = socket_.substr(0, socket_.rfind('-') + 1) + std::to_string(started_);
    }
    std::string command =
        "cd " + folder_.string() +
        " && env LC_ALL=C.UTF-8 XDG_CONFIG_HOME=" + (folder_ / "config").string() +
        " XDG_STATE_HOME=" + (folder_ / "state").string() + " " + environment +
        " " ZEMRAK_BIN_DIR "/zemrak-host --engine " ZEMRAK_LIB_DIR "/libzemrak.so " + arguments +
        "; echo HOST-EXIT=$?; sleep 120";
    tmux("new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) + " '" +
         command + "'");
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
  // The screen's line that begins with the text.
  std::string line_of(const std::string& start) {
    std::istringstream lines(screen());
    std::string line;
    while (std::getline(lines, line))
      if (line.compare(0, start.size(), start) == 0) return line;
    return "";
  }

  // The screen above the analysis lines (whose lines can hold the moves
  // looked for in the game's list) until the pattern shows there.
  bool wait_for_game(const std::string& pattern, int seconds) {
    std::regex re(pattern);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      std::string shown = screen();
      if (std::regex_search(shown.substr(0, shown.find("\n Analysis")), re)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  std::string socket_;
  int started_ = 0;
  std::filesystem::path folder_;
};

TEST_F(HostInTmux, PlaysAGameThroughMenusOptionsResizeAndQuit) {
  start(100, 32);
  ASSERT_TRUE(wait_for("Your move \\(White\\)", 60)) << screen();
  // At 100 x 32 the squares are 5 x 2 cells, the men figurines.
  std::string start = screen();
  EXPECT_NE(start.find(" 8   ♜    ♞    ♝    ♛    ♚    ♝    ♞    ♜"), std::string::npos) << start;
  EXPECT_NE(start.find(" 1   ♖    ♘    ♗    ♕    ♔    ♗    ♘    ♖"), std::string::npos) << start;
  EXPECT_NE(start.find("a    b    c    d    e    f    g    h"), std::string::npos) << start;
  EXPECT_NE(start.find("help or ? lists them all"), std::string::npos) << start;

  type("e2e5");
  ASSERT_TRUE(wait_for("Illegal move e2e5: the pawn on e2 cannot go to e5", 10)) << screen();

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
  std::string settings = file_text(folder_ / "config" / "zemrak" / "zemrak-host.conf");
  EXPECT_NE(settings.find("fixed_seconds 1"), std::string::npos) << settings;

  type("e2e4");
  ASSERT_TRUE(wait_for("Engine played", 60)) << screen();
  ASSERT_TRUE(wait_for("Your move \\(White\\)", 10)) << screen();
  std::string played = screen();
  EXPECT_TRUE(std::regex_search(played, std::regex("1\\. e4 [a-hNBRQKO]"))) << played;
  EXPECT_TRUE(std::regex_search(played, std::regex("Last move: [a-hNBRQK][a-h1-8x]+ \\(")))
      << played;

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

  // A new game over an unsaved one asks first; then analysis of a
  // middle-game position, and quit while the engine thinks.
  type("fen r1bq1rk1/pp2ppbp/2np1np1/8/3NP3/2N1BP2/PPPQ2PP/R3KB1R w KQ - 3 9");
  ASSERT_TRUE(wait_for("Save the game\\? \\(y/n\\)", 10)) << screen();
  keys("n");
  ASSERT_TRUE(wait_for("New game: your move", 30)) << screen();
  type("analyse");
  ASSERT_TRUE(wait_for("Analysing", 30)) << screen();
  ASSERT_TRUE(wait_for(
      "\\n +[0-9]+ ((White|Black) ([<>]= )?(\\+[0-9]+\\.[0-9]|mates in [0-9]+)|Equal) +[0-9]+", 30))
      << screen();
  // While analysing, the engine grays "Move !" and "Show analysis...".
  keys("F2");
  ASSERT_TRUE(wait_for("Move ! +\\(unavailable\\)", 10)) << screen();
  EXPECT_TRUE(wait_for("Show analysis\\.\\.\\. +\\(unavailable\\)", 5)) << screen();
  keys("Escape");
  type("quit");
  ASSERT_TRUE(wait_for("HOST-EXIT=0", 15)) << screen();
}

TEST_F(HostInTmux, MovesInStandardNotation) {
  quick_engine();
  start(80, 24);
  ASSERT_TRUE(wait_for("Your move \\(White\\)", 60)) << screen();
  // Promotion, an ambiguous knight move, castling written with zeros.
  type("fen 8/P7/6k1/8/8/5N2/8/RN2K2R w K - 0 1");
  ASSERT_TRUE(wait_for("New game: your move", 30)) << screen();
  type("a8=q");
  ASSERT_TRUE(wait_for_game("1\\. a8=Q K[a-h][1-8]", 30)) << screen();
  type("Nd2");
  ASSERT_TRUE(wait_for("Ambiguous move Nd2: two knights can go to d2: Nbd2 or Nfd2", 10))
      << screen();
  type("nbd2");
  ASSERT_TRUE(wait_for_game("2\\. Nbd2 K[a-h][1-8]", 30)) << screen();
  type("0-0");
  ASSERT_TRUE(wait_for_game("3\\. O-O\\+? K[a-h][1-8]", 30)) << screen();
  EXPECT_TRUE(std::regex_search(line_of(" 1"), std::regex("♖ .*♖  ♔"))) << screen();

  // A small b is the b-file, a capital B the bishop; the takeback right
  // after the engine's answer returns to the person's move.
  type("fen 4k3/8/8/8/8/2n5/1P6/4B1K1 w - - 0 1");
  ASSERT_TRUE(wait_for("Save the game\\? \\(y/n\\)", 10)) << screen();
  keys("n");
  ASSERT_TRUE(wait_for("New game: your move", 30)) << screen();
  type("bxc3");
  ASSERT_TRUE(wait_for_game("1\\. bxc3 K[a-h][1-8]", 30)) << screen();
  EXPECT_NE(line_of(" 3").find("♙"), std::string::npos) << screen();
  EXPECT_NE(line_of(" 1").find("♗"), std::string::npos) << screen();
  type("undo");
  ASSERT_TRUE(wait_for("Took back bxc3 K[a-h][1-8]: your move", 10)) << screen();
  EXPECT_NE(line_of(" 3").find("♞"), std::string::npos) << screen();
  type("Bxc3");
  ASSERT_TRUE(wait_for_game("1\\. Bxc3\\+? K[a-h][1-8]", 30)) << screen();
  EXPECT_NE(line_of(" 3").find("♗"), std::string::npos) << screen();
  EXPECT_NE(line_of(" 2").find("♙"), std::string::npos) << screen();
}

TEST_F(HostInTmux, TakesBackFullMovesAndTheSearch) {
  quick_engine();
  start(80, 24);
  ASSERT_TRUE(wait_for("Your move \\(White\\)", 60)) << screen();
  type("Nc3");
  ASSERT_TRUE(wait_for_game("1\\. Nc3 [a-hNBRQKO]", 30)) << screen();
  type("Nf3");
  ASSERT_TRUE(wait_for_game("2\\. Nf3 [a-hNBRQKO]", 30)) << screen();
  type("Rb1");
  ASSERT_TRUE(wait_for_game("3\\. Rb1 [a-hNBRQKO]", 30)) << screen();
  std::string three = screen();
  type("undo");
  ASSERT_TRUE(wait_for("Took back Rb1 [^ ]+: your move", 10)) << screen();
  type("undo");
  ASSERT_TRUE(wait_for("Took back Nf3 [^ ]+: your move", 10)) << screen();
  EXPECT_TRUE(std::regex_search(screen(), std::regex("1\\. Nc3 [a-hNBRQK][a-h1-8x]+ *\\n")))
      << screen();
  EXPECT_EQ(screen().find("2. Nf3"), std::string::npos) << screen();
  // While the engine thinks, undo takes back the move it thinks on; the
  // game then goes on from there.
  type("Nf3");
  type("undo");
  ASSERT_TRUE(wait_for("Took back Nf3: your move", 10)) << screen();
  type("d4");
  ASSERT_TRUE(wait_for_game("2\\. d4 [a-hNBRQKO]", 30)) << screen();
  type("undo");
  type("undo");
  type("undo");
  ASSERT_TRUE(wait_for("Nothing to take back", 10)) << screen();
  EXPECT_NE(line_of(" 1").find("♖  ♘  ♗  ♕  ♔  ♗  ♘  ♖"), std::string::npos) << screen();

  // The help lists every command, the last ones further down.
  type("?");
  ASSERT_TRUE(wait_for("zemrak-host help", 10)) << screen();
  EXPECT_NE(screen().find("undo"), std::string::npos);
  keys("End");
  ASSERT_TRUE(wait_for("quit, Ctrl-C", 10)) << screen();
  EXPECT_NE(screen().find("After a takeback the engine gets the position as a FEN"),
            std::string::npos)
      << screen();
  keys("Escape");
  ASSERT_TRUE(wait_for("Move or command", 10)) << screen();
}

TEST_F(HostInTmux, SaveAfterAnalysisWritesTheGamePlayedAndQuitAsksFirst) {
  quick_engine();
  start(80, 24);
  ASSERT_TRUE(wait_for("Your move \\(White\\)", 60)) << screen();
  type("Nc3");
  ASSERT_TRUE(wait_for_game("1\\. Nc3 [a-hNBRQKO]", 30)) << screen();
  type("analyse");
  ASSERT_TRUE(wait_for("Analysing", 30)) << screen();
  type("e4");
  ASSERT_TRUE(wait_for("Last move: e4", 10)) << screen();
  type("save");
  ASSERT_TRUE(wait_for("Save PGN as: zemrak-game.pgn", 10)) << screen();
  keys("Enter");
  ASSERT_TRUE(wait_for("Saved the game \\(2 plies\\) to zemrak-game.pgn", 10)) << screen();
  std::string pgn = file_text(folder_ / "zemrak-game.pgn");
  EXPECT_TRUE(std::regex_search(pgn, std::regex("\\n1\\. Nc3 [a-hNBRQK][a-h1-8x]+ \\*\\n"))) << pgn;
  EXPECT_NE(pgn.find("[White \"You\"]"), std::string::npos) << pgn;
  type("analyse");
  ASSERT_TRUE(wait_for("Back to the game: your move", 30)) << screen();

  // A move more: quit asks; Esc stays; Ctrl-C asks again and y saves.
  type("Nf3");
  ASSERT_TRUE(wait_for_game("2\\. Nf3 [a-hNBRQKO]", 30)) << screen();
  type("quit");
  ASSERT_TRUE(wait_for("Save the game\\? \\(y/n\\)", 10)) << screen();
  keys("Escape");
  ASSERT_TRUE(wait_for("Nothing done: the game goes on", 10)) << screen();
  keys("C-c");
  ASSERT_TRUE(wait_for("Save the game\\? \\(y/n\\)", 10)) << screen();
  keys("y");
  ASSERT_TRUE(wait_for("HOST-EXIT=0", 15)) << screen();
  pgn = file_text(folder_ / "zemrak-game.pgn");
  EXPECT_NE(pgn.find("2. Nf3"), std::string::npos) << pgn;
  EXPECT_EQ(pgn.find("[Event", 1), std::string::npos) << pgn;  // the copy was replaced
}

TEST_F(HostInTmux, AResignedGameIsSavedByAutosave) {
  quick_engine();
  start(80, 24);
  ASSERT_TRUE(wait_for("Your move \\(White\\)", 60)) << screen();
  type("autosave on");
  ASSERT_TRUE(wait_for("Autosave is on: finished games are added to zemrak-game.pgn", 10))
      << screen();
  EXPECT_NE(file_text(folder_ / "config" / "zemrak" / "zemrak-host.conf").find("autosave on\n"),
            std::string::npos);
  type("Nc3");
  ASSERT_TRUE(wait_for_game("1\\. Nc3 [a-hNBRQKO]", 30)) << screen();
  // Resigning asks once: n keeps the game, y ends it.
  type("resign");
  ASSERT_TRUE(wait_for("Resign the game\\? \\(y/n\\)", 10)) << screen();
  keys("n");
  ASSERT_TRUE(wait_for("Nothing done: the game goes on", 10)) << screen();
  EXPECT_EQ(screen().find("Game over"), std::string::npos) << screen();
  type("resign");
  ASSERT_TRUE(wait_for("Resign the game\\? \\(y/n\\)", 10)) << screen();
  keys("y");
  ASSERT_TRUE(wait_for("Game over: 0-1 \\(White resigns\\); saved to zemrak-game.pgn", 10))
      << screen();
  std::string pgn = file_text(folder_ / "zemrak-game.pgn");
  EXPECT_NE(pgn.find("[Result \"0-1\"]"), std::string::npos) << pgn;
  EXPECT_NE(pgn.find("{White resigns} 0-1"), std::string::npos) << pgn;
  type("quit");  // nothing left unsaved: no question
  ASSERT_TRUE(wait_for("HOST-EXIT=0", 15)) << screen();
}

TEST_F(HostInTmux, LoadResumesASavedGame) {
  quick_engine();
  std::ofstream(folder_ / "saved.pgn")
      << "[Event \"first\"]\n[White \"A\"]\n[Black \"B\"]\n\n1. e4 e5 1-0\n\n"
         "[Event \"second\"]\n[White \"Zemrak 2.1\"]\n[Black \"You\"]\n"
         "[WhiteClock \"0:21:40\"]\n[BlackClock \"0:23:05\"]\n\n"
         "1. e4 e5 2. Nf3 Nc6 3. Bb5 {a comment} a6 4. Ba4 *\n";
  start(80, 24);
  ASSERT_TRUE(wait_for("Your move \\(White\\)", 60)) << screen();
  type("load saved.pgn 2");
  ASSERT_TRUE(wait_for("Loaded game 2 of 2 \\(7 plies\\) from saved.pgn: your move", 30))
      << screen();
  EXPECT_NE(screen().find("you play Black"), std::string::npos) << screen();
  EXPECT_NE(screen().find("1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4"), std::string::npos) << screen();
  // The board is turned for Black: its first rank line is White's eighth.
  EXPECT_NE(line_of(" 1").find("♖        ♔  ♕  ♗  ♘  ♖"), std::string::npos) << screen();
  type("Nf6");
  ASSERT_TRUE(wait_for_game("4\\. Ba4 Nf6 5\\. [a-hNBRQKO]", 30)) << screen();

  type("load saved.pgn");  // the last game, over an unsaved one
  ASSERT_TRUE(wait_for("Save the game\\? \\(y/n\\)", 10)) << screen();
  keys("n");
  ASSERT_TRUE(wait_for("Loaded game 2 of 2", 30)) << screen();
  type("load saved.pgn 1");
  ASSERT_TRUE(wait_for("Loaded game 1 of 2 \\(2 plies\\) from saved.pgn: it is over \\(1-0\\)", 30))
      << screen();

  // Loading the file a game was saved to, over a longer unsaved version of
  // that game, answered y: the save comes first, then the file is read.
  type("new");
  ASSERT_TRUE(wait_for("Your move \\(White\\)", 30)) << screen();
  type("Nc3");
  ASSERT_TRUE(wait_for_game("1\\. Nc3 [a-hNBRQKO]", 30)) << screen();
  type("save g1.pgn");
  ASSERT_TRUE(wait_for("Saved the game \\(2 plies\\) to g1.pgn", 10)) << screen();
  type("Nf3");
  ASSERT_TRUE(wait_for_game("2\\. Nf3 [a-hNBRQKO]", 30)) << screen();
  type("load g1.pgn");
  ASSERT_TRUE(wait_for("Save the game\\? \\(y/n\\)", 10)) << screen();
  keys("y");
  // The message is longer than the line: it takes two.
  ASSERT_TRUE(
      wait_for("Saved the game \\(4 plies\\) to g1.pgn\\. Loaded game 1 of 1 \\(4 plies\\) "
               "from g1\\.pgn:\\n your move",
               30))
      << screen();
  EXPECT_TRUE(wait_for_game("2\\. Nf3 [a-hNBRQKO]", 5)) << screen();
}

// The Level dialog as a person works it: the arrows, PgUp/PgDn, Home/End
// and typed digits pick every level, the choice shows, Enter keeps it, and
// the engine's next move is played at it.
TEST_F(HostInTmux, TheLevelIsChosenWithTheKeyboard) {
  quick_engine();
  start(80, 24);
  ASSERT_TRUE(wait_for("Your move \\(White\\)", 60)) << screen();
  type("level");
  ASSERT_TRUE(wait_for("\\[Full strength +v\\]", 10)) << screen();
  const std::pair<const char*, const char*> steps[] = {
      {"Down", "Elo 1000"},  {"Down Down", "Elo 1200"}, {"PgDn", "Elo 2200"},
      {"End", "Elo 2600"},   {"Up", "Elo 2500"},        {"Home", "Full strength"},
      {"Right", "Elo 1000"}, {"2", "Elo 2000"},         {"Down 1 5", "Elo 1500"},
      {"Left", "Elo 1400"},  {"1 4 0 0", "Elo 1400"},   {"f", "Full strength"},
      {"Space", "Elo 1000"}, {"1 3", "Elo 1300"},
  };
  for (const auto& [key, shown] : steps) {
    keys(key);
    ASSERT_TRUE(wait_for(std::string("\\[") + shown + " +v\\]", 5)) << key << "\n" << screen();
  }
  keys("Enter");
  ASSERT_TRUE(wait_for("Move or command", 10)) << screen();
  const std::string settings = file_text(folder_ / "config" / "Brellix" / "Zemrak21.conf");
  EXPECT_TRUE(std::regex_search(settings, std::regex("LimitStrength *= *dword:1"))) << settings;
  EXPECT_TRUE(std::regex_search(settings, std::regex("Elo *= *dword:1300"))) << settings;
  // Esc leaves the level as it was.
  type("level");
  ASSERT_TRUE(wait_for("\\[Elo 1300 +v\\]", 10)) << screen();
  keys("Home Escape");
  ASSERT_TRUE(wait_for("Move or command", 10)) << screen();

  // At Elo 1300 the engine searches two or three plies, not the ten or more
  // of a second at full strength: its one line shows that depth.
  type("e4");
  ASSERT_TRUE(wait_for("Engine played", 60)) << screen();
  std::smatch depth;
  const std::string shown = screen();
  ASSERT_TRUE(std::regex_search(shown, depth, std::regex("\\n +([0-9]+) (White|Black|Equal)")))
      << shown;
  EXPECT_LE(std::stoi(depth[1]), 3) << shown;
}

// One minimum screen, said on it; forms and long paths are not cut off
// silently at that size.
TEST_F(HostInTmux, TheSmallestScreenAndTextsThatFit) {
  quick_engine();
  std::filesystem::create_directories(folder_ / "books" / "a folder with a long name" / "deeper");
  std::filesystem::copy_file(
      ZEMRAK_BUILD_DIR "/share/zemrak/book_small.bin",
      folder_ / "books" / "a folder with a long name" / "deeper" / "my_book.bin");
  std::ofstream(folder_ / "config" / "Brellix" / "Zemrak21.conf", std::ios::app)
      << "Book=string:\"" << (folder_ / "books" / "a folder with a long name" / "deeper").string()
      << "/my_book.bin\"\n";
  start(79, 24);
  ASSERT_TRUE(wait_for(
      "The terminal is too small: zemrak-host needs 80 x 24 \\(this one is 79 x 24\\)", 30))
      << screen();
  tmux("resize-window -x 30 -y 10");
  ASSERT_TRUE(wait_for("needs 80 x 24", 10)) << screen();  // wrapped, the figures whole
  tmux("resize-window -x 80 -y 24");
  ASSERT_TRUE(wait_for("Your move \\(White\\)", 30)) << screen();

  // The options sheet's help lines end whole, also a number field's.
  type("options");
  ASSERT_TRUE(wait_for("Engine options", 10)) << screen();
  EXPECT_TRUE(wait_for("Up/Down change  Enter OK  Esc cancel +\\|", 5)) << screen();
  keys("Tab Tab Tab");
  EXPECT_TRUE(
      wait_for("Up/Down [0-9]+\\.\\.[0-9]+  PgUp/PgDn by 10  Tab next  Enter OK  Esc cancel", 5))
      << screen();
  // The book's path shows its end, after a mark for the start left out.
  keys("BTab BTab BTab Right");
  ASSERT_TRUE(wait_for("\\[ Options \\]", 5)) << screen();
  EXPECT_TRUE(wait_for("\\[\\.\\.\\.[^\\]]*deeper/my_book\\.bin *\\]", 5)) << screen();
  keys("Escape");

  // What was typed is echoed as typed; a capital file letter gets a hint,
  // a promotion to a king names what a pawn becomes.
  type("E4");
  EXPECT_TRUE(wait_for("Not a move or a command: E4 \\(files are small letters: e4\\)", 10))
      << screen();
  type("E8=Q");
  EXPECT_TRUE(wait_for("Not a move or a command: E8=Q \\(files are small letters: e8=Q\\)", 10))
      << screen();
  type("Xyz");
  EXPECT_TRUE(wait_for("Not a move or a command: Xyz \\(type help\\)", 10)) << screen();
  type("fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
  ASSERT_TRUE(wait_for("New game: your move", 30)) << screen();
  type("a8=K");
  EXPECT_TRUE(
      wait_for("Illegal move a8=K: a pawn cannot become a king; type a8=Q, a8=R, a8=B or "
               "a8=N",
               10))
      << screen();
}

// The analysis panel names the side its scores favour; hint shows a move
// without playing it; review saves the game annotated (in the working folder
// for an unsaved game, beside the file of a loaded one) and draws its score.
TEST_F(HostInTmux, HintReviewAndScoresWithTheSideNamed) {
  quick_engine();
  std::filesystem::create_directories(folder_ / "games");
  std::ofstream(folder_ / "games" / "saved.pgn")
      << "[White \"You\"]\n[Black \"Zemrak 2.1\"]\n\n1. e4 e5 2. Nf3 Qg5 *\n";
  start(100, 32);
  ASSERT_TRUE(wait_for("Your move \\(White\\)", 60)) << screen();
  type("e4");
  ASSERT_TRUE(wait_for_game("1\\. e4 [a-hNBRQKO]", 30)) << screen();
  EXPECT_TRUE(wait_for("\\n +[0-9]+ (White|Black) [+>]|\\n +[0-9]+ Equal ", 10)) << screen();
  type("hint");
  ASSERT_TRUE(
      wait_for("Hint: [a-hNBRQKO][a-h1-8x=+#O-]* \\((White|Black) \\+|Hint: \\S+ \\(Equal", 20))
      << screen();
  const std::string shown = screen();
  EXPECT_EQ(shown.substr(0, shown.find("\n Analysis")).find("2. "), std::string::npos)
      << shown;  // not played

  type("review 50");
  ASSERT_TRUE(wait_for("zemrak-host review: You - Zemrak 2\\.1", 30)) << screen();
  EXPECT_NE(screen().find("Saved as zemrak-game.review.pgn"), std::string::npos) << screen();
  keys("Escape");
  ASSERT_TRUE(wait_for("Review saved as zemrak-game.review.pgn", 10)) << screen();
  // e4 may be judged by so short a search: its glyph is allowed.
  const std::string first = file_text(folder_ / "zemrak-game.review.pgn");
  EXPECT_TRUE(std::regex_search(first, std::regex("\\n1\\. e4[?!]* \\{ \\[%eval "))) << first;

  type("load games/saved.pgn");
  ASSERT_TRUE(wait_for("Save the game\\? \\(y/n\\)", 10)) << screen();
  keys("n");
  ASSERT_TRUE(wait_for("Loaded game 1 of 1 \\(4 plies\\)", 30)) << screen();
  type("review 50");
  ASSERT_TRUE(wait_for("Saved as games/saved\\.review\\.pgn", 30)) << screen();
  EXPECT_TRUE(std::regex_search(screen(), std::regex("2\\.\\.\\. Qg5\\?\\? Blunder"))) << screen();
  EXPECT_NE(screen().find("B"), std::string::npos) << screen();
  keys("q");
  const std::string review = file_text(folder_ / "games" / "saved.review.pgn");
  EXPECT_NE(review.find("2... Qg5?? { [%eval "), std::string::npos) << review;

  type("resign");
  ASSERT_TRUE(wait_for("Resign the game\\? \\(y/n\\)", 10)) << screen();
  keys("y");
  ASSERT_TRUE(wait_for("Type review for its analysis", 10)) << screen();
}

TEST_F(HostInTmux, LettersWhereFigurinesCannotShow) {
  struct Case {
    const char* environment;
    const char* arguments;
    const char* rank_6;  // the empty third rank from Black's side
  };
  const Case CASES[] = {
      {"LC_ALL=C", "", " 6                "},            // no UTF-8: letters on coloured squares
      {"", "--ascii", " 6                "},             // asked for
      {"TERM=vt100", "", " 6     .     .     .     ."},  // no colours: dots on the dark squares
  };
  for (const Case& c : CASES) {
    start(80, 24, c.environment, c.arguments);
    ASSERT_TRUE(wait_for("Your move \\(White\\)", 60)) << c.environment << c.arguments << screen();
    std::string board = screen();
    EXPECT_NE(board.find(" 8  r  n  b  q  k  b  n  r"), std::string::npos) << board;
    EXPECT_NE(board.find(" 1  R  N  B  Q  K  B  N  R"), std::string::npos) << board;
    EXPECT_NE(board.find("White: capitals  Black: small"), std::string::npos) << board;
    EXPECT_EQ(line_of(" 6").rfind(c.rank_6, 0), 0u) << board;
    type("quit");
    ASSERT_TRUE(wait_for("HOST-EXIT=0", 15)) << screen();
  }
}

TEST_F(HostInTmux, RefusesToStartWithoutAFullScreenTerminal) {
  // No terminal at all: at once, with status 2 ("timeout" only guards the
  // test against a host that would wait).
  std::string out = run("timeout 20 " ZEMRAK_BIN_DIR "/zemrak-host < /dev/null 2>&1; echo rc=$?");
  EXPECT_NE(out.find("zemrak-host needs a terminal (it is a full-screen program); for the UCI "
                     "engine run zemrak\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("rc=2"), std::string::npos) << out;
  // A terminal that cannot place the cursor.
  start(200, 24, "TERM=dumb");
  ASSERT_TRUE(wait_for("HOST-EXIT=2", 15)) << screen();
  EXPECT_NE(screen().find("cannot place the cursor"), std::string::npos) << screen();
}

}  // namespace
