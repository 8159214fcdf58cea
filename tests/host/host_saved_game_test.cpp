// Games taken back, saved to PGN files and read back to be resumed; the
// host's settings file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "file_text.h"
#include "game_file.h"
#include "host_settings.h"

namespace {

// Each test works in a folder of its own under the system's temporary directory. The process id
// and the test's name are both in the folder's name, so tests running at the same time in separate
// processes do not touch each other's files.
class SavedGames : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("zemrak-saved-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown can leave a folder of the same name once its process id is
    // used again. Removing a folder that does not exist is no error.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string path(const char* name) { return (folder_ / name).string(); }
  // The stream is a temporary, closed at the end of the statement, so the text is in the file
  // before the next call reads it. A file of that name is overwritten.
  void write(const char* name, const std::string& text) { std::ofstream(folder_ / name) << text; }

  std::filesystem::path folder_;
};

Game played(const std::vector<const char*>& moves, const char* fen = START_FEN) {
  Game game;
  game.start(fen);
  for (const char* m : moves) game.play(m);
  return game;
}

TEST(HostTakeback, UndoReturnsToAnEarlierPlyAndKeepsItsRepetitions) {
  // The knights go out and back, so the start position stands at ply 0 and again after ply 4. e2e4
  // is ply 7, the only one that undo_to(6) drops.
  Game game = played({"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "e2e4"});
  game.set_result("1-0", "Black resigns");
  game.undo_to(6);
  EXPECT_TRUE(game.result().empty());
  EXPECT_EQ(game.moves().size(), 6u);
  EXPECT_EQ(position_to_fen(game.position()),
            "rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq - 6 4");
  EXPECT_EQ(position_to_fen(game.position_at(0)), START_FEN);
  // The start position has been seen twice before the takeback point: going
  // back to it once more is the third time.
  game.play("f3g1");
  // With this ply the position after ply 3 stands for the second time only; the next ply brings
  // the start position for the third time, after plies 0, 4 and 8.
  EXPECT_EQ(game.state(), GameState::ONGOING);
  game.play("f6g8");
  EXPECT_EQ(game.state(), GameState::REPETITION);
}

TEST(HostTakeback, ClocksReturnToAnEarlierState) {
  Clocks clocks;
  clocks.set_time_control({0, 0, 60, 0});
  clocks.reset();
  // The time is handed to the clocks as an argument, so seconds pass here without any waiting.
  auto t0 = Clocks::Clock::now();
  clocks.start(true, t0);
  clocks.moved(true, t0 + std::chrono::seconds(5));
  // The state is taken when White has used 5 of 60 seconds and Black none. Black's 7 seconds that
  // follow must be gone after the restore, which gives 55000 and 60000.
  ClockState then = clocks.state(t0 + std::chrono::seconds(5));
  clocks.moved(false, t0 + std::chrono::seconds(12));
  clocks.restore(then, false);
  EXPECT_FALSE(clocks.running());
  int white = 0, black = 0, to_go = 0;
  clocks.read(&white, &black, &to_go);
  EXPECT_EQ(white, 55000);
  EXPECT_EQ(black, 60000);
  EXPECT_EQ(then.moves_made[0], 1);
  EXPECT_EQ(then.moves_made[1], 0);
}

TEST_F(SavedGames, ASecondSaveOfTheGameReplacesItsCopyAndOthersAreAdded) {
  write("games.pgn", "[Event \"earlier\"]\n\n1. d4 d5 *\n");
  // The same PgnPlace goes into all three saves: it ties a later save to the copy written before,
  // which is how the second save replaces the first.
  PgnPlace place;
  std::string error;
  ASSERT_TRUE(pgn_file_write(path("games.pgn"), "first copy\n", place, error)) << error;
  ASSERT_TRUE(pgn_file_write(path("games.pgn"), "second copy\n", place, error)) << error;
  EXPECT_EQ(file_text(folder_ / "games.pgn"), "[Event \"earlier\"]\n\n1. d4 d5 *\n\nsecond copy\n");
  // Someone else wrote to the file in between: nothing of theirs is lost.
  std::ofstream(folder_ / "games.pgn", std::ios::app) << "\nother\n";
  // Text now follows the second copy, so the third is added at the end and the second stays.
  ASSERT_TRUE(pgn_file_write(path("games.pgn"), "third copy\n", place, error)) << error;
  EXPECT_EQ(file_text(folder_ / "games.pgn"),
            "[Event \"earlier\"]\n\n1. d4 d5 *\n\nsecond copy\n\nother\n\nthird copy\n");
  // A new file is made; an unwritable place says why.
  PgnPlace fresh;
  ASSERT_TRUE(pgn_file_write(path("new.pgn"), "game\n", fresh, error));
  EXPECT_EQ(file_text(folder_ / "new.pgn"), "game\n");
  EXPECT_FALSE(pgn_file_write(path("no/such/folder.pgn"), "game\n", fresh, error));
  EXPECT_FALSE(error.empty());
}

TEST_F(SavedGames, ASavedGameReadsBackWithItsSidesClocksAndResult) {
  Game first = played({"e2e4", "e7e5", "g1f3"});
  // This game starts from a FEN with Black to move, and its castling is given as the king's
  // two-square move, which must read back as O-O.
  Game second = played({"e8d7", "e1g1"}, "4k3/8/8/8/8/8/4P3/4K2R b K - 0 30");
  second.set_result("0-1", "White resigns");
  PgnPlace place;
  std::string error;
  std::string first_text =
      first.pgn("Zemrak 2.1", "You", "2026.01.02",
                {{"WhiteClock", clock_tag_text(1441000)}, {"BlackClock", clock_tag_text(1388500)}});
  ASSERT_TRUE(pgn_file_write(path("games.pgn"), first_text, place, error));
  // A place not yet used makes this save an added game, not a replacement of the first.
  PgnPlace other;
  ASSERT_TRUE(pgn_file_write(path("games.pgn"), second.pgn("You", "Engine", "?"), other, error));

  SavedGame saved;
  ASSERT_TRUE(pgn_file_read(path("games.pgn"), 1, saved, error)) << error;
  EXPECT_EQ(saved.number, 1);
  EXPECT_EQ(saved.count, 2);
  EXPECT_EQ(saved.white, "Zemrak 2.1");
  EXPECT_EQ(saved.black, "You");
  ASSERT_EQ(saved.game.moves().size(), 3u);
  EXPECT_EQ(saved.game.moves()[2].san, "Nf3");
  EXPECT_TRUE(saved.game.result().empty());
  ASSERT_TRUE(saved.has_clocks);
  EXPECT_EQ(saved.clocks.remaining_ms[0], 1441000);
  // 1388500 ms is written as 0:23:08, so the half second is lost.
  EXPECT_EQ(saved.clocks.remaining_ms[1], 1388000);  // whole seconds are kept
  // The tags hold times only; the move counts fit the three plies read, two by White and one by
  // Black.
  EXPECT_EQ(saved.clocks.moves_made[0], 2);
  EXPECT_EQ(saved.clocks.moves_made[1], 1);

  // The same SavedGame is filled again, so the clocks of the first game must not show in the
  // second, which has no clock tags.
  ASSERT_TRUE(pgn_file_read(path("games.pgn"), 0, saved, error)) << error;  // the last
  EXPECT_EQ(saved.number, 2);
  EXPECT_EQ(saved.game.start_fen(), "4k3/8/8/8/8/8/4P3/4K2R b K - 0 30");
  EXPECT_EQ(saved.game.moves().back().san, "O-O");
  EXPECT_EQ(saved.game.result(), "0-1");
  EXPECT_FALSE(saved.has_clocks);
}

TEST_F(SavedGames, GamesThatCannotBeResumedAreRefusedWithTheReason) {
  write("games.pgn", "[White \"You\"]\n\n1. e4 e5 2. Nf3 Nf6 3. Ke3 *\n");
  write("empty.pgn", "\n");
  struct Case {
    std::string file;
    int number;
    std::string error;
  };
  const Case CASES[] = {
      {"games.pgn", 2, "games.pgn holds 1 game"},
      {"games.pgn", 0, "game 1 of " + path("games.pgn") + ", line 3: Ke3: no king can go to e3"},
      {"empty.pgn", 0, "no game in"},
      {"missing.pgn", 0, "No such file"},
  };
  for (const Case& c : CASES) {
    SavedGame saved;
    std::string error;
    EXPECT_FALSE(pgn_file_read(path(c.file.c_str()), c.number, saved, error)) << c.file;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(HostClockTags, TextAndValue) {
  EXPECT_EQ(clock_tag_text(3723000), "1:02:03");
  // Part of a second is cut off, not rounded: 59999 ms gives 59 seconds.
  EXPECT_EQ(clock_tag_text(59999), "0:00:59");
  struct Case {
    const char* text;
    long ms;
  };
  // Fields count from the right, seconds first: 25:00 is 25 minutes, 42 alone is seconds, and a
  // fraction of a second is accepted.
  for (const Case& c : {Case{"1:02:03", 3723000}, Case{"25:00", 1500000}, Case{"0:09.5", 9500},
                        Case{"42", 42000}}) {
    long ms = -1;
    EXPECT_TRUE(clock_tag_value(c.text, ms)) << c.text;
    EXPECT_EQ(ms, c.ms) << c.text;
  }
  long ms = 0;
  for (const char* bad : {"", "1:2:3:4", "a:00", "1::00", "-5"})
    EXPECT_FALSE(clock_tag_value(bad, ms)) << bad;
}

TEST_F(SavedGames, SettingsKeepTheTimeControlAndAutosave) {
  // This must come before the first load, as the settings file is looked for under this folder.
  // The folder is still empty, so the first load shows the default.
  setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
  EXPECT_FALSE(host_settings_load().autosave);
  HostSettings settings;
  settings.time_control = {0, 40, 1500, 10};
  settings.autosave = true;
  host_settings_save(settings);
  HostSettings read = host_settings_load();
  EXPECT_TRUE(read.autosave);
  EXPECT_EQ(read.time_control.moves_per_period, 40);
  EXPECT_EQ(read.time_control.increment_seconds, 10);
  EXPECT_NE(file_text(folder_ / "zemrak" / "zemrak-host.conf").find("autosave on\n"),
            std::string::npos);
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
