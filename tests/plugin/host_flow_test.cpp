// Whole flows through the built library, as a host drives it.
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>

#include "tests/plugin/board_helper.h"
#include "tests/plugin/plugin_host.h"

namespace {

using Clock = std::chrono::steady_clock;

// Holds the process to its present address space and room more for its life.
class AddressSpaceLimit {
 public:
  // RLIMIT_AS counts the address space already mapped, so the new limit is the present size plus
  // room. VmSize is given in kB, hence the factor 1024. Lowering just the soft limit lets the
  // destructor raise it again without privileges.
  explicit AddressSpaceLimit(std::size_t room) {
    getrlimit(RLIMIT_AS, &saved_);
    std::ifstream status("/proc/self/status");
    std::size_t kb = 0;
    // Reads the file word by word up to the label; the word after it is the number.
    for (std::string word; status >> word;)
      if (word == "VmSize:" && status >> kb) break;
    rlimit limit = saved_;
    limit.rlim_cur = kb * 1024 + room;
    setrlimit(RLIMIT_AS, &limit);
  }
  ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }

 private:
  // Both limits as they were before the constructor, written back by the destructor.
  rlimit saved_{};
};

// The commands from the first "ucinewgame" on, that one included, or an empty list if there is
// none. It cuts off the options sent at the start, so that a test can compare a game's commands as
// a whole.
std::vector<std::string> from_new_game(const std::vector<std::string>& commands) {
  for (std::size_t i = 0; i < commands.size(); ++i)
    if (commands[i] == "ucinewgame") return {commands.begin() + long(i), commands.end()};
  return {};
}

// The sizes lie one byte below the record, exactly on it and well above it. The object behind the
// pointer has 76 bytes in all three cases, so a stated size of 200 must not make the library write
// more than its own record.
TEST_F(PluginHostTest, GetInfoFillsOnlyAFullSizedRecord) {
  static_assert(sizeof(EngineInfo) == 76);
  write_game_settings();
  ASSERT_NE(start(), nullptr);
  struct Case {
    int size;
    int result;
  };
  for (const Case c : {Case{75, 0}, Case{76, 1}, Case{200, 1}}) {
    EngineInfo info;
    // Filling each byte with 0x55 makes an untouched int read 0x55555555, so a write to a refused
    // record would show. The size has to be set after the fill, which would overwrite it.
    std::memset(&info, 0x55, sizeof info);
    info.size = c.size;
    EXPECT_EQ(engine_->get_info(&info), c.result) << c.size;
    if (c.result) {
      EXPECT_EQ(info.field_2, 2);
      EXPECT_EQ(info.field_3, 1);
      EXPECT_EQ(std::u16string(info.name), u"Zemrak 2.1");
    } else {
      EXPECT_EQ(info.field_2, 0x55555555) << "a short record is left alone";
    }
  }
}

TEST_F(PluginHostTest, StartSendsUciThenTheStoredEngineSettings) {
  const std::string book = root_ + "/my book.bin";
  std::ofstream(book, std::ios::binary) << "";
  write_settings({{"Hash", 8}, {"Log", 1}}, {{"Book", utf8_to_utf16(book)}});
  ASSERT_NE(start(), nullptr);
  EXPECT_TRUE(host_.record().messages.empty()) << "the engine answered uci";
  // The log starts with the settings: it is opened after "uci" was answered.
  ASSERT_TRUE(wait_for_commands([](auto& c) { return c.size() >= 5; }))
      << ::testing::PrintToString(log_commands());
  const std::vector<std::string> expected = {
      "setoption name Hash value 8", "setoption name BookFile value " + book,
      "setoption name OwnBook value true", "setoption name UCI_LimitStrength value false",
      "setoption name UCI_Elo value 1500"};
  EXPECT_EQ(log_commands(), expected);
}

// Settings written by a build whose folder has gone: the shipped book, by
// its name, and one message saying so.
TEST_F(PluginHostTest, StoredPathToAMissingBookFallsBackToTheShippedOne) {
  write_settings({{"Log", 1}}, {{"Book", u"/gone/build/lib/book_small.bin"}});
  ASSERT_NE(start(), nullptr);
  EXPECT_EQ(host_.record().messages,
            (std::vector<std::string>{"The book /gone/build/lib/book_small.bin is missing; using "
                                      "the shipped book book_small.bin instead."}));
  ASSERT_TRUE(wait_for_commands([](auto& c) { return c.size() >= 3; }));
  const std::vector<std::string> commands = log_commands();
  const std::vector<std::string> expected = {"setoption name Hash value 4",
                                             "setoption name BookFile value book_small.bin",
                                             "setoption name OwnBook value true"};
  EXPECT_EQ(std::vector<std::string>(commands.begin(), commands.begin() + 3), expected);
}

// The shipped book by its name, found from the library's place in the build
// tree: the engine's first move comes from it (one depth-1 line, no nodes).
TEST_F(PluginHostTest, TheShippedBookIsFoundByItsName) {
  write_settings({{"Log", 1}});
  ASSERT_NE(start(), nullptr);
  engine_->new_game(0, 0, nullptr);
  ASSERT_TRUE(host_.wait_for([](auto& r) { return r.best_moves.size() == 1; }));
  EXPECT_TRUE(host_.record().messages.empty());
  EXPECT_TRUE(contains(log_commands(), "setoption name BookFile value book_small.bin"));
  bool book_move = false;
  for (const LogEntry& e : log_entries())
    book_move |=
        !e.command && has_prefix(e.text, "info depth 1 seldepth 0 score cp 1 time 0 nodes 0 pv " +
                                             host_.record().best_moves[0]);
  EXPECT_TRUE(book_move) << log_bytes();
}

// A book path of more than one line (the settings file is the user's to
// edit) is not sent: the rest would run as a command.
TEST_F(PluginHostTest, BookPathWithALineFeedIsNotSent) {
  write_settings({{"Log", 1}}, {{"Book", u"/books/a.bin\nsetoption name Hash value 1024"}});
  ASSERT_NE(start(), nullptr);
  EXPECT_EQ(host_.record().messages,
            (std::vector<std::string>{"Book not used: its path holds a control character"}));
  ASSERT_TRUE(wait_for_commands([](auto& c) { return c.size() >= 2; }));
  const std::vector<std::string> commands = log_commands();
  const std::vector<std::string> expected = {"setoption name Hash value 4",
                                             "setoption name OwnBook value false"};
  // Compares just the first two commands, because the log may already hold the level options that
  // follow them.
  EXPECT_EQ(std::vector<std::string>(commands.begin(), commands.begin() + 2), expected);
  // 1024 occurs nowhere but in the second line of the stored path, so finding it in a command
  // would mean that part of the path got through.
  for (const std::string& c : commands) EXPECT_EQ(c.find("1024"), std::string::npos) << c;
}

TEST_F(PluginHostTest, ClockGameSendsTheGameStartInOrderAndFollowsTheMoves) {
  // The increment is stored in seconds and sent in milliseconds, so 10 becomes "winc 10000 binc
  // 10000". The clock times from the host are sent unchanged.
  write_game_settings({{"MoveIncrement", 1}, {"IncrementValue", 10}});
  host_.white_ms = 1500;
  host_.black_ms = 1400;
  host_.moves_to_go = 30;
  ASSERT_NE(start(), nullptr);
  engine_->new_game(0, 0, nullptr);
  ASSERT_TRUE(host_.wait_for([](auto& r) { return r.best_moves.size() == 1; }));
  const std::string first = host_.record().best_moves[0];
  // The host can have the move before the log shows the position that includes it, so the test
  // waits for that line before it compares the log.
  ASSERT_TRUE(
      wait_for_commands([&](auto& c) { return contains(c, "position startpos moves " + first); }));
  const std::vector<std::string> opening = {
      "ucinewgame", "isready", "position startpos",
      "go wtime 1500 btime 1400 winc 10000 binc 10000 movestogo 30",
      "position startpos moves " + first};
  EXPECT_EQ(from_new_game(log_commands()), opening);
  EXPECT_EQ(host_.record().thinking, 1);

  // The engine's move is not known in advance, so the reply is taken from the legal moves after
  // it; which one it is does not matter.
  Board board = board_after(STARTPOS_FEN, {first});
  const std::string reply = legal_moves(board).front();
  engine_->move_played(utf8_to_utf16(reply).c_str());
  ASSERT_TRUE(host_.wait_for([](auto& r) { return r.best_moves.size() == 2; }));
  const std::string second = host_.record().best_moves[1];
  const std::string line = "position startpos moves " + first + " " + reply;
  ASSERT_TRUE(wait_for_commands([&](auto& c) { return contains(c, line + " " + second); }));
  // The second turn sends the whole move list again: the position with the reply, a new go line,
  // then the position with the engine's answer. Neither "ucinewgame" nor "isready" is repeated.
  const std::vector<std::string> after_reply = {
      line, "go wtime 1500 btime 1400 winc 10000 binc 10000 movestogo 30", line + " " + second};
  EXPECT_EQ(commands_after(log_commands(), "position startpos moves " + first), after_reply);
  // One request for each of the two searches, so the clocks are asked for anew every time the
  // engine is to move.
  EXPECT_EQ(host_.record().clock_requests, 2);
  EXPECT_TRUE(host_.record().messages.empty());
  EXPECT_TRUE(host_.record().analyses.empty()) << "analysis is hidden";
}

TEST_F(PluginHostTest, FixedTimeGameSearchesForTheSetTimeAndAppendsTheMove) {
  // FixedTime is in seconds as well: 4 becomes "go movetime 4000".
  write_game_settings({{"TimeControlType", 1}, {"FixedTime", 4}});
  ASSERT_NE(start(), nullptr);
  const auto begin = Clock::now();
  engine_->new_game(0, 0, nullptr);
  ASSERT_TRUE(host_.wait_for([](auto& r) { return r.best_moves.size() == 1; }, 30000));
  // The bound lies 500 ms below the time asked for, so the test fails when the search ends clearly
  // too early but not over a small difference in timing.
  EXPECT_GE(Clock::now() - begin, std::chrono::milliseconds(3500));
  const std::string move = host_.record().best_moves[0];
  ASSERT_TRUE(
      wait_for_commands([&](auto& c) { return contains(c, "position startpos moves " + move); }));
  EXPECT_TRUE(contains(log_commands(), "go movetime 4000"));
  // A fixed time per move does not depend on the clocks, so the host is not asked for them.
  EXPECT_EQ(host_.record().clock_requests, 0);
}

TEST_F(PluginHostTest, AnalysisRestartsOnEveryNewPositionAndHidesTheBestMove) {
  write_game_settings();
  ASSERT_NE(start(), nullptr);
  // Has to be on for this test: while the display is off the host gets no analyses, as the clock
  // game above checks.
  engine_->set_show_analysis(1);
  engine_->new_game(0, 1, nullptr);
  // Some reports carry no score and read "(null)". The test waits for one that has a score,
  // because only for those does the loop below demand a line of moves.
  ASSERT_TRUE(host_.wait_for([](auto& r) {
    for (const AnalysisCall& a : r.analyses)
      if (a.score != "(null)") return true;
    return false;
  }));
  for (const AnalysisCall& a : host_.record().analyses) {
    EXPECT_GE(a.depth, 1);
    if (a.score != "(null)") {
      EXPECT_FALSE(a.line.empty());
    }
  }

  engine_->move_played(u"e2e4");
  // The running search has to be stopped before the engine can take another position, so the three
  // commands must be the last in the log and in this order.
  const std::vector<std::string> restart = {"stop", "position startpos moves e2e4", "go infinite"};
  ASSERT_TRUE(wait_for_commands([&](auto& c) { return ends_with(c, restart); }));

  const char16_t* fen = u"8/8/8/8/8/4k3/8/4K2R w K - 0 1";
  engine_->set_position(fen);
  const std::vector<std::string> new_position = {"stop", "position fen " + narrow(fen),
                                                 "go infinite"};
  ASSERT_TRUE(wait_for_commands([&](auto& c) { return ends_with(c, new_position); }));

  // Ending the game sends the stop without a position or go line after it, so the engine is left
  // idle.
  engine_->end_game();
  ASSERT_TRUE(wait_for_commands([](auto& c) { return c.back() == "stop"; }));
  // Each "stop" made the engine print a best move; none reached the host.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(host_.record().best_moves.empty());
  EXPECT_EQ(host_.record().thinking, 0);
}

// A game set up after an analysis is a game: neither side's turn starts an
// analysis, and the analysis's own best move never reaches the host.
TEST_F(PluginHostTest, NewGameWithAPositionAfterAnAnalysisEndsTheAnalysis) {
  write_game_settings();
  host_.white_ms = host_.black_ms = 500;
  ASSERT_NE(start(), nullptr);
  const char* fen = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1";
  const std::u16string wide = utf8_to_utf16(fen);
  const std::string position = std::string("position fen ") + fen;
  // Waits until the analysis is under way, so that the next new_game really interrupts one. A
  // failed ASSERT in here leaves the lambda, not the test: the failure is recorded and the test
  // runs on.
  auto analyse = [&] {
    engine_->new_game(1, 1, nullptr);
    ASSERT_TRUE(wait_for_commands([](auto& c) { return c.back() == "go infinite"; }));
  };

  // The person moves first: nothing is searched until the person's move.
  analyse();
  engine_->new_game(1, 0, wide.c_str());
  ASSERT_TRUE(wait_for_commands([](auto& c) { return c.back() == "isready"; }));
  // Silence cannot be waited for, so a fixed pause gives a stray go line time to appear in the
  // log.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Starting at "ucinewgame" leaves out whatever was sent to end the analysis. The position is
  // missing from the list because it is not sent until the person has moved.
  EXPECT_EQ(from_new_game(commands_after(log_commands(), "go infinite")),
            (std::vector<std::string>{"ucinewgame", "isready"}));
  engine_->move_played(u"e2e4");
  ASSERT_TRUE(host_.wait_for([](auto& r) { return r.best_moves.size() == 1; }));
  Board board = board_after(fen, {"e2e4"});
  EXPECT_TRUE(contains(legal_moves(board), host_.record().best_moves[0]));

  // The engine moves first: one search of the new position, under the clock.
  analyse();
  engine_->new_game(0, 0, wide.c_str());
  // The record runs on from the first half, so the second best move is the one that belongs to
  // this game.
  ASSERT_TRUE(host_.wait_for([](auto& r) { return r.best_moves.size() == 2; }));
  const std::vector<std::string> after =
      from_new_game(commands_after(log_commands(), "go infinite"));
  ASSERT_GE(after.size(), 4u);  // then the position with the engine's move
  EXPECT_EQ(after[2], position);
  EXPECT_TRUE(has_prefix(after[3], "go wtime 500 btime 500"));
  board = board_after(fen, {});
  EXPECT_TRUE(contains(legal_moves(board), host_.record().best_moves[1]));
  // A late best move from the analysis would raise the count to 3; the pause gives it time to
  // arrive.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(host_.record().best_moves.size(), 2u);
}

TEST_F(PluginHostTest, ThinkWhileThinkingOnlyStopsTheSearch) {
  write_game_settings();
  // An hour on each clock keeps the first search going long enough for the second think() to find
  // it still running.
  host_.white_ms = host_.black_ms = 3600000;
  ASSERT_NE(start(), nullptr);
  engine_->new_game(1, 0, nullptr);
  engine_->think();
  const std::string go = "go wtime 3600000 btime 3600000 winc 0 binc 0 movestogo 30";
  ASSERT_TRUE(wait_for_commands([&](auto& c) { return c.back() == go; }));
  // Sends "stop" rather than a second go line. The interrupted search then gives its best move,
  // which is played like any other, so the log ends with the position after it.
  engine_->think();
  ASSERT_TRUE(host_.wait_for([](auto& r) { return r.best_moves.size() == 1; }));
  const std::string move = host_.record().best_moves[0];
  ASSERT_TRUE(
      wait_for_commands([&](auto& c) { return c.back() == "position startpos moves " + move; }));
  const std::vector<std::string> expected = {"stop", "position startpos moves " + move};
  EXPECT_EQ(commands_after(log_commands(), go), expected);
  EXPECT_EQ(host_.record().thinking, 1);
}

TEST_F(PluginHostTest, MateReportsTheResultAndLaterGoLinesDoNothing) {
  write_game_settings();
  ASSERT_NE(start(), nullptr);
  // Fool's mate: the host, Black, mates with its move.
  engine_->new_game(1, 0, u"rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2");
  // The person's move d8h4 gives the mate, so the engine is to move in a position without a legal
  // move.
  engine_->move_played(u"d8h4");
  ASSERT_TRUE(host_.wait_for([](auto& r) { return !r.game_overs.empty(); }));
  using Result = std::pair<std::string, std::string>;
  EXPECT_EQ(host_.record().game_overs, (std::vector<Result>{{"0-1", "White is mate"}}));
  // The go line is sent even after the mate. Waiting for it makes sure that the checks below cover
  // the engine's handling of it.
  ASSERT_TRUE(wait_for_commands([](auto& c) { return has_prefix(c.back(), "go wtime"); }));
  engine_->end_game();
  ASSERT_TRUE(wait_for_commands([](auto& c) { return c.back() == "stop"; }));
  EXPECT_TRUE(host_.record().best_moves.empty());
  // Looks through the whole log as well as the host's record, so an answer that was printed but
  // not passed on would also be found.
  for (const LogEntry& e : log_entries()) EXPECT_FALSE(has_prefix(e.text, "bestmove")) << e.text;
}

// Both kings shuffle (Black's moves are forced: h8-g8 and back) until the
// engine's own move repeats the position a third time; the host, not told yet,
// replies at once in its callback, and that position repeats a third time
// too. One game, one report.
TEST_F(PluginHostTest, AGameOverIsReportedOncePerGame) {
  write_game_settings();
  ASSERT_NE(start(), nullptr);
  std::vector<std::string> replies = {"d1c1", "c1d1", "d1c1", "c1d1"};
  // Called on the engine thread: the host's reply comes before the engine
  // has read the position its own move made.
  host_.after_best_move = [&](const std::string&) {
    if (replies.empty()) return;
    const std::string reply = replies.front();
    replies.erase(replies.begin());
    engine_->move_played(utf8_to_utf16(reply).c_str());
  };
  engine_->new_game(1, 0, u"7k/1R6/8/8/8/B7/8/2K5 w - - 0 1");
  engine_->move_played(u"c1d1");
  const std::string last =
      "position fen 7k/1R6/8/8/8/B7/8/2K5 w - - 0 1 moves c1d1 h8g8 d1c1 "
      "g8h8 c1d1 h8g8 d1c1 g8h8 c1d1";
  ASSERT_TRUE(wait_for_commands([&](auto& c) { return contains(c, last); }));
  ASSERT_TRUE(wait_for_commands([](auto& c) { return has_prefix(c.back(), "go wtime"); }));
  host_.after_best_move = nullptr;
  using Result = std::pair<std::string, std::string>;
  EXPECT_EQ(host_.record().game_overs, (std::vector<Result>{{"1/2-1/2", "Draw by repetition"}}));
  EXPECT_EQ(host_.record().best_moves, (std::vector<std::string>{"h8g8", "g8h8", "h8g8", "g8h8"}));

  // A new game may end again, and is reported again.
  engine_->new_game(1, 0, u"rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2");
  engine_->move_played(u"d8h4");
  ASSERT_TRUE(host_.wait_for([](auto& r) { return r.game_overs.size() == 2; }));
  EXPECT_EQ(host_.record().game_overs.back(), (Result{"0-1", "White is mate"}));
}

TEST_F(PluginHostTest, MenuShowsTheStateAndRunsItsFiveCommands) {
  write_game_settings();
  ASSERT_NE(start(), nullptr);
  struct Item {
    int id;
    std::string text;
  };
  const std::vector<Item> items = {{50016, "Move !"},   {50017, "Show analysis..."},
                                   {0, "(null)"},       {50015, "Options..."},
                                   {50018, "Level..."}, {0, "(null)"},
                                   {50014, "About..."}};
  MenuHandle menu = engine_->get_menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->item_count, int(items.size()));
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(menu->items[i].id, items[i].id);
    EXPECT_EQ(narrow(menu->items[i].text), items[i].text);
    // The separator flag has to agree with the id: it is set for the two items with id 0 and for
    // no others.
    EXPECT_EQ((menu->items[i].flags & MENU_SEPARATOR) != 0, items[i].id == 0);
  }
  // Fetches the menu anew at each call, so the flags show the state after the latest command.
  auto flags = [&](int index) { return engine_->get_menu()->items[index].flags; };
  EXPECT_EQ(flags(0) & MENU_GRAYED, 0u);
  EXPECT_EQ(flags(1) & (MENU_GRAYED | MENU_CHECKED), 0u);

  // The command is a toggle: the first call sets the check mark, the second removes it, and each
  // tells the host, which gives the list {1, 0}.
  EXPECT_EQ(engine_->menu_command(nullptr, 50017), 1);
  EXPECT_EQ(flags(1) & MENU_CHECKED, MENU_CHECKED);
  EXPECT_EQ(engine_->menu_command(nullptr, 0x10000 | 50017), 1) << "only the low 16 bits count";
  EXPECT_EQ(flags(1) & MENU_CHECKED, 0u);
  EXPECT_EQ(host_.record().show_analysis, (std::vector<int>{1, 0}));
  // 50013 belongs to no menu item, and the result 0 tells the host that the command was not
  // handled.
  EXPECT_EQ(engine_->menu_command(nullptr, 50013), 0);

  // During an analysis the items for moving and for showing the analysis are both grayed.
  engine_->new_game(0, 1, nullptr);
  EXPECT_EQ(flags(0) & MENU_GRAYED, MENU_GRAYED);
  EXPECT_EQ(flags(1) & MENU_GRAYED, MENU_GRAYED);
  // The grayed item does not block the direct call: the setting changes, and the check mark
  // follows it.
  engine_->set_show_analysis(1);
  EXPECT_EQ(flags(1) & MENU_CHECKED, MENU_CHECKED);
  EXPECT_TRUE(host_.record().show_analysis.size() == 2)
      << "set_show_analysis does not call the host";
}

TEST_F(PluginHostTest, CloseDuringASearchStopsAndQuitsWithinTheWait) {
  write_game_settings();
  ASSERT_NE(start(), nullptr);
  engine_->new_game(0, 1, nullptr);
  ASSERT_TRUE(wait_for_commands([](auto& c) { return c.back() == "go infinite"; }));
  // Lets the search get well under way, so that close has to interrupt a busy engine.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const auto begin = Clock::now();
  close();
  // Ending in under 2000 ms means that the engine thread stopped by itself; when a callback holds
  // the thread, close takes at least that long, as a later test checks.
  EXPECT_LT(Clock::now() - begin, std::chrono::milliseconds(2000));
  const std::vector<std::string> tail = {"go infinite", "stop", "quit"};
  EXPECT_TRUE(ends_with(log_commands(), tail));
  // The old thread has ended: a new engine starts at once and answers.
  ASSERT_NE(start(), nullptr);
  EXPECT_TRUE(host_.record().messages.empty());
}

// A position the adapter's game record refuses is a message; the new game
// starts from the start position and the engine goes on.
TEST_F(PluginHostTest, ARefusedPositionIsAMessageAndTheEngineGoesOn) {
  write_game_settings();
  host_.white_ms = host_.black_ms = 500;
  ASSERT_NE(start(), nullptr);
  // A refused position leaves the game at the start position, so the engine's move is checked
  // against the legal moves there.
  const Board start_position = board_after(STARTPOS_FEN, {});
  struct Case {
    const char16_t* fen;
    const char* message;
  };
  // The rows fail at different stages: text that does not parse, a position that parses but is
  // illegal, and an empty string.
  const Case cases[] = {
      {u"this is no position",
       "Position not set: bad FEN at character 1: 't' is neither a piece letter nor a digit"},
      {u"8/8/8/5QQ1/5kR1/6P1/8/K7 b - - 0 1",
       "Position not set: illegal position: 4 men give check"},
      {u"", "Position not set: no position given"},
  };
  // Best moves pile up over the rows, so this is both the number seen so far and the index of the
  // next one. Waiting for a larger count keeps the move of the previous game from passing as the
  // answer to this one.
  std::size_t answered = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    engine_->new_game(0, 0, c.fen);
    ASSERT_TRUE(host_.wait_for([&](auto& r) { return r.best_moves.size() > answered; }));
    const HostRecord r = host_.record();
    ASSERT_FALSE(r.messages.empty());
    EXPECT_EQ(r.messages.back(), c.message);
    Board board = start_position;
    const std::vector<std::string> legal = legal_moves(board);
    EXPECT_NE(std::find(legal.begin(), legal.end(), r.best_moves[answered]), legal.end())
        << r.best_moves[answered];
    EXPECT_EQ(engine_->is_running(), 1);
    answered = r.best_moves.size();
  }
}

// A book in the settings that cannot be used (here a folder) is one message
// to the host; the engine plays without it.
TEST_F(PluginHostTest, UnusableBookIsAMessageAndTheEnginePlaysWithout) {
  write_settings({{"Log", 1}}, {{"Book", utf8_to_utf16(root_)}});
  host_.white_ms = host_.black_ms = 500;
  ASSERT_NE(start(), nullptr);
  engine_->new_game(0, 0, nullptr);
  // Once a move has arrived the engine is past its settings, so a complaint about the book is
  // already in the record.
  ASSERT_TRUE(host_.wait_for([](auto& r) { return !r.best_moves.empty(); }));
  EXPECT_EQ(host_.record().messages,
            (std::vector<std::string>{"no book: " + root_ + ": is a directory\n"}));
  EXPECT_EQ(engine_->is_running(), 1);
}

// Host strings cannot smuggle commands in, nor end the engine: a move must
// be one legal move word, a FEN one line that reads as a legal position;
// anything else is a message to the host and nothing is sent.
TEST_F(PluginHostTest, HostStringsCannotInjectCommandsOrEndTheEngine) {
  write_game_settings();
  host_.white_ms = host_.black_ms = 500;
  ASSERT_NE(start(), nullptr);
  engine_->new_game(1, 0, nullptr);
  ASSERT_TRUE(wait_for_commands([](auto& c) { return c.back() == "isready"; }));
  const std::u16string start = u"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  // One line that begins with a valid FEN, but over 4100 characters long because of the spaces, so
  // it is refused for its length.
  const std::u16string padded = start + std::u16string(4100, u' ') + u"quit";
  engine_->move_played(u"e2e4\nsetoption name Hash value 1024");
  engine_->move_played(u"e2e5");
  engine_->move_played(nullptr);
  engine_->set_position((start + u"\nquit").c_str());
  engine_->set_position(padded.c_str());
  engine_->set_position(nullptr);
  engine_->set_position(u"garbage");
  // One message for each of the seven calls, in their order. The refused move is quoted with its
  // line feed as a question mark and cut to 16 characters: "e2e4?setoption n". A null move is
  // quoted as an empty string.
  const std::vector<std::string> expected = {
      "Move \"e2e4?setoption n\" not played: not a move word",
      "Move \"e2e5\" not played: not a legal move in this position",
      "Move \"\" not played: no move given",
      "Position not set: not one line of FEN text",
      "Position not set: too long for a FEN",
      "Position not set: no position given",
      "Position not set: bad FEN at character 1: 'g' is neither a piece letter nor a digit",
  };
  EXPECT_EQ(host_.record().messages, expected);
  EXPECT_TRUE(host_.record().best_moves.empty());
  // The engine saw none of it, and still answers.
  engine_->move_played(u"e2e4");
  ASSERT_TRUE(host_.wait_for([](auto& r) { return !r.best_moves.empty(); }));
  EXPECT_EQ(engine_->is_running(), 1);
  const std::vector<std::string> commands = commands_after(log_commands(), "isready");
  ASSERT_FALSE(commands.empty());
  // The legal move has to be the first command after "isready", so none of the seven refused
  // strings can have left a line in between.
  EXPECT_EQ(commands[0], "position startpos moves e2e4") << commands.size();
  for (const std::string& c : commands) EXPECT_EQ(c.find("setoption"), std::string::npos) << c;
}

// Under an address-space limit the engine cannot have its table of 1024 MB:
// the allocation is fatal, with the system's reason.
TEST_F(PluginHostTest, FatalErrorEndsOnlyTheEngineThread) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's shadow memory does not live under an address-space limit";
#endif
  write_settings({{"Log", 1}, {"Hash", 1024}}, {{"Book", u""}});
  host_.white_ms = host_.black_ms = 500;
  ASSERT_NE(start(), nullptr);
  EXPECT_EQ(engine_->is_running(), 1);
  {
    // Leaves 512 MB of new address space, half of what the table needs. It must be in force before
    // new_game, and the block lifts it once the message has arrived, so the rest of the test runs
    // without it.
    AddressSpaceLimit limit(512 << 20);
    engine_->new_game(0, 0, nullptr);
    ASSERT_TRUE(host_.wait_for([](auto& r) { return !r.messages.empty(); }));
  }
  EXPECT_EQ(host_.record().messages[0], "my_malloc(): malloc(): Cannot allocate memory\n");
  // Replaces the stored settings for the engine started at the end of the test, which would
  // otherwise ask for 1024 MB again.
  write_game_settings();
  // The message reaches the host before the thread has ended, so is_running is polled, for ten
  // seconds at the most.
  const auto end = Clock::now() + std::chrono::seconds(10);
  while (engine_->is_running() && Clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(engine_->is_running(), 0);
  // A game going on after the engine died must not block the host, however
  // long the position grows.
  for (int i = 0; i < 400; ++i) engine_->move_played(i % 2 ? u"g8f6" : u"g1f3");
  // new_game waits for the engine's answer, and no thread is left to give one. The wait has to run
  // out within two seconds and leave a message, instead of holding the host.
  const auto begin = Clock::now();
  engine_->new_game(0, 0, nullptr);
  EXPECT_LT(Clock::now() - begin, std::chrono::seconds(2));
  EXPECT_EQ(host_.record().messages.back(), "Engine did not answer in expected time");
  close();
  // Nothing the dead engine left unread reaches the next one.
  ASSERT_NE(start(), nullptr);
  engine_->new_game(1, 1, nullptr);
  engine_->set_show_analysis(1);
  ASSERT_TRUE(host_.wait_for([](auto& r) { return !r.analyses.empty(); }));
  EXPECT_EQ(engine_->is_running(), 1);
}

TEST_F(PluginHostTest, SecondLoadEngineBeforeCloseIsRefused) {
  write_game_settings();
  ASSERT_NE(start(), nullptr);
  // A host of its own, so the refusal cannot depend on the same host asking twice.
  RecordingHost other;
  EXPECT_EQ(load_engine(&other), nullptr);
}

// The engine thread is held inside a host callback past close's wait: close
// still returns, the closed object is never reached again, and the next
// LoadEngine waits for the old thread instead of racing it.
TEST_F(PluginHostTest, CloseOutlastedByABlockedCallback) {
  write_game_settings();
  host_.white_ms = host_.black_ms = 500;
  // Set on the engine thread and polled on the test's thread, hence atomic.
  std::atomic<bool> inside{false};
  // Holds the engine thread for 3000 ms, longer than the 2000 ms or so that close waits for it.
  host_.after_best_move = [&](const std::string&) {
    inside = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
  };
  ASSERT_NE(start(), nullptr);
  engine_->new_game(0, 0, nullptr);
  while (!inside) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // inside is set by now, so close starts while the thread is still in the callback. The lower
  // bound shows that close gave the thread its full wait before returning.
  const auto begin = Clock::now();
  close();
  EXPECT_GE(Clock::now() - begin, std::chrono::milliseconds(2000));
  EXPECT_LT(Clock::now() - begin, std::chrono::milliseconds(4500));
  host_.after_best_move = nullptr;
  ASSERT_NE(start(), nullptr);
  EXPECT_EQ(engine_->is_running(), 1);
  engine_->new_game(1, 0, nullptr);
  EXPECT_TRUE(host_.record().messages.empty());
}

// After its best move the engine sets up the game's new position itself, so
// it reports the mate its own move gave.
TEST_F(PluginHostTest, EngineMoveThatMatesIsReported) {
  write_game_settings();
  host_.white_ms = host_.black_ms = 2000;
  ASSERT_NE(start(), nullptr);
  // A back-rank mate in one: the rook checks from a8, and Black's own pawns on f7, g7 and h7 shut
  // the king in.
  engine_->new_game(0, 0, u"6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1");
  ASSERT_TRUE(host_.wait_for([](auto& r) { return !r.game_overs.empty(); }));
  EXPECT_EQ(host_.record().best_moves, (std::vector<std::string>{"a1a8"}));
  using Result = std::pair<std::string, std::string>;
  EXPECT_EQ(host_.record().game_overs, (std::vector<Result>{{"1-0", "Black is mate"}}));
  // A game from a given position is sent as that FEN with the moves after it. This line follows
  // the best move and lets the engine see the mate without a further move from the host.
  EXPECT_TRUE(
      contains(log_commands(), "position fen 6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1 moves a1a8"));
}

}  // namespace
