// The engine's dialogs as a host opens them through the library.
#include <climits>
#include <cstdlib>

#include "tests/plugin/dialog_script_presenter.h"
#include "tests/plugin/plugin_host.h"

namespace {

TEST_F(PluginHostTest, OptionsShowTheDefaultsAndOkStoresAndSendsTheChanges) {
  ASSERT_NE(start(), nullptr);
  engine_->new_game(1, 0, nullptr);  // "readyok": the engine has read every line before
  ScriptPresenter presenter;
  std::u16string book, hash;
  presenter.sheet_script = [&](PropertySheet& sheet) {
    sheet.select_page(1);
    Dialog& options = *sheet.page(1);
    book = text_of(options, 1006);
    hash = text_of(options, 1004);
    options.set_text(options.find(1004), u"8");
    options.set_text(options.find(1006), u"");
    options.click(options.find(1008));  // "Write log" on
    sheet.end(1);
  };
  EXPECT_EQ(engine_->show_options(&presenter), 1);
  EXPECT_EQ(book, u"book_small.bin");
  EXPECT_EQ(hash, u"4");
  EXPECT_EQ(host_.record().time_controls,
            (std::vector<std::vector<int>>{{0, 0, 1500, 0, 0, 0, 0}}));
  RegistryKey key;
  ASSERT_TRUE(key.open_key(REGISTRY_CURRENT_USER, "Software\\Brellix\\Zemrak21", false));
  std::uint32_t stored = 0;
  EXPECT_TRUE(key.read_dword("Hash", &stored));
  EXPECT_EQ(stored, 8u);
  // The log was started by the sheet: what the engine read next is in it.
  ASSERT_TRUE(wait_for_commands([](auto& c) { return c.size() >= 2; }));
  const std::vector<std::string> expected = {"setoption name Hash value 8",
                                             "setoption name OwnBook value false"};
  EXPECT_EQ(log_commands(), expected);
}

// The level dialog from the Engine menu: it opens on the stored level, OK
// stores and sends the choice, a close request changes nothing.
TEST_F(PluginHostTest, LevelDialogShowsStoresAndSendsTheLevel) {
  // 1840 lies between two rows of the level list, so the test can tell the stored value from the
  // row shown for it.
  write_settings({{"LimitStrength", 1}, {"Elo", 1840}, {"Log", 1}}, {{"Book", u""}});
  ASSERT_NE(start(), nullptr);
  engine_->new_game(1, 0, nullptr);
  ScriptPresenter presenter;
  int rows = 0;
  std::u16string shown, last;
  presenter.dialog_script = [&](Dialog& dialog) {
    const int list = dialog.find(1030);
    rows = dialog.row_count(list);
    shown = dialog.row_text(list, dialog.selected_row(list));
    last = dialog.row_text(list, rows - 1);
    // Row 0 would switch the limit off if the close request were taken for OK, so a wrongly stored
    // choice would show in the log.
    dialog.select_row(list, 0);
    dialog.request_close();
  };
  EXPECT_EQ(engine_->menu_command(&presenter, 50018), 1);
  // Row 0 is play without a limit; the rows after it rise by 100 Elo, from row 3 at 1200 to row 17
  // at 2600, which makes 18 rows.
  EXPECT_EQ(rows, 18);
  EXPECT_EQ(shown, u"Elo 1800") << "the nearest step";
  EXPECT_EQ(last, u"Elo 2600");

  // The stored 1840 is sent as it is, although the dialog shows the row for 1800.
  const std::vector<std::string> started = {"setoption name Hash value 4",
                                            "setoption name OwnBook value false",
                                            "setoption name UCI_LimitStrength value true",
                                            "setoption name UCI_Elo value 1840",
                                            "ucinewgame",
                                            "isready"};
  EXPECT_EQ(log_commands(), started) << "closed: nothing sent";

  // The choices build on each other. Row 0 turns the limit off but keeps the stored Elo, so 1840
  // is sent once more; row 0 again changes nothing; row 3 turns the limit on at 1200.
  const std::pair<int, std::vector<std::string>> choices[] = {
      {0, {"setoption name UCI_LimitStrength value false", "setoption name UCI_Elo value 1840"}},
      {0, {}},  // unchanged: nothing sent
      {3, {"setoption name UCI_LimitStrength value true", "setoption name UCI_Elo value 1200"}},
  };
  // Number of log lines already accounted for. Each round compares the lines past it, less the two
  // that new_game adds at the end.
  std::size_t sent = log_commands().size();
  for (const auto& [row, lines] : choices) {
    // The init capture makes a plain copy of row, because a structured binding cannot be captured
    // by name before C++20.
    presenter.dialog_script = [row = row](Dialog& dialog) {
      dialog.select_row(dialog.find(1030), row);
      dialog.done();
    };
    EXPECT_EQ(engine_->menu_command(&presenter, 50018), 1);
    engine_->new_game(1, 0, nullptr);  // "readyok": the lines before it were read
    std::vector<std::string> c = log_commands();
    std::vector<std::string> got(c.begin() + sent, c.end() - 2);  // ucinewgame, isready
    EXPECT_EQ(got, lines) << row;
    sent = c.size();
  }
  RegistryKey key;
  ASSERT_TRUE(key.open_key(REGISTRY_CURRENT_USER, "Software\\Brellix\\Zemrak21", false));
  std::uint32_t limit = 0, elo = 0;
  EXPECT_TRUE(key.read_dword("LimitStrength", &limit));
  EXPECT_TRUE(key.read_dword("Elo", &elo));
  EXPECT_EQ(limit, 1u);
  EXPECT_EQ(elo, 1200u);
}

// A level chosen while the engine thinks would be dropped by the search:
// it goes before the next position instead, and the next move is played at it.
TEST_F(PluginHostTest, ALevelChosenDuringASearchTakesEffectAtTheNextMove) {
  write_game_settings();
  ASSERT_NE(start(), nullptr);
  engine_->new_game(1, 0, nullptr);
  engine_->move_played(u"e2e4");
  ASSERT_TRUE(wait_for_commands([](auto& c) { return has_prefix(c.back(), "go wtime"); }));
  ScriptPresenter presenter;
  presenter.dialog_script = [](Dialog& dialog) {
    dialog.select_row(dialog.find(1030), 1);  // Elo 1000
    dialog.done();
  };
  EXPECT_EQ(engine_->menu_command(&presenter, 50018), 1);
  engine_->think();  // "Move !": the search stops
  ASSERT_TRUE(host_.wait_for([](auto& r) { return r.best_moves.size() == 1; }));
  const std::string reply = host_.record().best_moves[0];
  const std::string next = reply == "d7d5" ? "d2d4" : "g1f3";
  engine_->move_played(utf8_to_utf16(next).c_str());
  ASSERT_TRUE(host_.wait_for([](auto& r) { return r.best_moves.size() == 2; }));
  // After the stopped search's own position, before the next search's.
  const std::vector<std::string> expected = {
      "position startpos moves e2e4 " + reply, "setoption name UCI_LimitStrength value true",
      "setoption name UCI_Elo value 1000", "position startpos moves e2e4 " + reply + " " + next};
  const std::vector<std::string> after_stop = commands_after(log_commands(), "stop");
  ASSERT_GE(after_stop.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(after_stop.begin(), after_stop.begin() + 4), expected);
}

TEST_F(PluginHostTest, AboutRunsAsAModalDialogUntilClosed) {
  ASSERT_NE(start(), nullptr);
  ScriptPresenter presenter;
  int template_id = 0;
  presenter.dialog_script = [&](Dialog& dialog) {
    template_id = dialog.template_id();
    dialog.request_close();
  };
  // The result 1 means that the command was recognised, not that a dialog ran: the call without a
  // presenter below returns 1 as well.
  EXPECT_EQ(engine_->menu_command(&presenter, 50014), 1);
  EXPECT_EQ(template_id, 106);
  EXPECT_EQ(presenter.runs, 1);
  EXPECT_EQ(engine_->menu_command(nullptr, 50014), 1) << "no window: nothing shown";
}

}  // namespace
