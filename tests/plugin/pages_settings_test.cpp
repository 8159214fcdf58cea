#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/about.h"
#include "plugin/resources/about_dialog.h"
#include "plugin/resources/dialog_templates.h"
#include "plugin/settings_pages.h"
#include "tests/plugin/dialog_script_presenter.h"

namespace {

// Has 30 characters; the FakeEngine constructor copies 31 to take the terminating zero along, so
// the two must change together.
const char16_t DEFAULT_BOOK[] = u"/opt/zemrak/lib/book_small.bin";

// The engine object as the sheet sees it: the live settings, and what was
// stored by settings_save (standing for the settings file).
class FakeEngine : public SettingsSheetHost {
 public:
  EngineSettings live{0, 25, 0, 0, 10, 4, 4, {}, 0, 0, 1500, 0};
  EngineSettings stored{};
  int saves = 0;
  std::vector<std::vector<int>> time_controls;
  struct Applied {
    bool forced;
    int hash;
    std::u16string book;
    int log;
  };
  std::vector<Applied> applied;
  std::vector<std::pair<bool, int>> modern_applied;

  FakeEngine() { std::char_traits<char16_t>::copy(live.book_path, DEFAULT_BOOK, 31); }

  EngineSettings sheet_settings() override { return live; }
  void set_time_control(int type, int game_time, int moves, int inc_on, int inc,
                        int fixed) override {
    time_controls.push_back({type, game_time, moves, inc_on, inc, fixed});
    live.time_control_type = type;
    live.game_time = game_time;
    live.moves_per_period = moves;
    live.move_increment = inc_on;
    live.increment_value = inc;
    live.fixed_time = fixed;
  }
  void apply_engine_settings(bool forced, int hash, const char16_t* book, int log) override {
    applied.push_back({forced, hash, book, log});
    live.hash_size = hash;
    std::u16string path = book;
    std::char_traits<char16_t>::copy(live.book_path, path.c_str(), path.size() + 1);
    live.log = log;
  }
  void apply_modern_search(bool forced, int on) override {
    modern_applied.push_back({forced, on});
    live.modern_search = on;
  }
  void settings_save() override {
    ++saves;
    stored = live;
  }
};

TEST(SettingsPages, NullParentShowsNothing) {
  FakeEngine engine;
  EXPECT_EQ(settings_sheet_run(nullptr, engine), 0);
  EXPECT_EQ(about_dialog_run(nullptr), 0);
  EXPECT_TRUE(engine.time_controls.empty());
}

TEST(SettingsPages, FirstUseShowsTheDefaults) {
  FakeEngine engine;
  ScriptPresenter presenter;
  presenter.sheet_script = [](PropertySheet& sheet) {
    EXPECT_EQ(std::u16string(sheet.caption()), u"Engine options");
    EXPECT_EQ(std::u16string(sheet.page_title(0)), u"Time");
    EXPECT_EQ(std::u16string(sheet.page_title(1)), u"Options");
    // Pages are created when first selected, so page 1 is null until select_page(1) below. A page
    // that is never shown has nothing to apply, which the next test relies on.
    ASSERT_EQ(sheet.page(1), nullptr);  // not shown yet
    Dialog& time = *sheet.page(0);
    EXPECT_TRUE(time.is_checked(ctl(time, IDC_NORMAL_TIME)));
    EXPECT_FALSE(time.is_checked(ctl(time, IDC_FIXED_TIME)));
    int list = ctl(time, IDC_MOVE_COUNT);
    ASSERT_EQ(time.row_count(list), 6);
    EXPECT_EQ(std::u16string(time.row_text(list, time.selected_row(list))), u"All moves");
    EXPECT_EQ(std::u16string(time.row_text(list, 5)), u"60 moves");
    EXPECT_EQ(text_of(time, IDC_GAME_TIME), u"25");
    EXPECT_FALSE(time.is_checked(ctl(time, IDC_INCREMENT_ON)));
    EXPECT_EQ(text_of(time, IDC_INCREMENT), u"10");
    EXPECT_EQ(text_of(time, IDC_MOVE_TIME), u"4");
    // Creation leaves the enabled states alone.
    for (int id : {IDC_INCREMENT, IDC_MOVE_TIME, IDC_MOVE_TIME_SPIN})
      EXPECT_TRUE(time.is_enabled(ctl(time, id))) << id;
    sheet.select_page(1);
    Dialog& options = *sheet.page(1);
    EXPECT_EQ(text_of(options, IDC_HASH), u"4");
    EXPECT_EQ(text_of(options, IDC_BOOK), DEFAULT_BOOK);
    EXPECT_FALSE(options.is_checked(ctl(options, IDC_WRITE_LOG)));
    sheet.end(1);
  };
  EXPECT_EQ(settings_sheet_run(&presenter, engine), 1);
  EXPECT_EQ(
      presenter.init_flags,
      (std::vector<std::uint32_t>{SHELL_DONE_BUTTON | SHELL_FULL_SCREEN | SHELL_EMPTY_MENU_BAR}));
  // Unchanged values are still reported and applied, unforced.
  EXPECT_EQ(engine.time_controls, (std::vector<std::vector<int>>{{0, 25, 0, 0, 10, 4}}));
  ASSERT_EQ(engine.applied.size(), 1u);
  EXPECT_FALSE(engine.applied[0].forced);
  EXPECT_EQ(engine.applied[0].hash, 4);
  EXPECT_EQ(engine.applied[0].book, DEFAULT_BOOK);
}

// Row 3 of the move list stands for 40 moves. The test goes both ways: row to value when the sheet
// closes, and value to row when it opens again.
TEST(SettingsPages, FortyMovesSavedWithOkIsSelectedOnReopening) {
  FakeEngine engine;
  ScriptPresenter presenter;
  presenter.sheet_script = [](PropertySheet& sheet) {
    Dialog& time = *sheet.page(0);
    time.select_row(ctl(time, IDC_MOVE_COUNT), 3);
    sheet.end(1);
  };
  EXPECT_EQ(settings_sheet_run(&presenter, engine), 1);
  EXPECT_EQ(engine.saves, 1);
  EXPECT_EQ(engine.stored.moves_per_period, 40);
  EXPECT_TRUE(engine.applied.empty());  // the Options page was never shown

  // Starts at -2 because -1 is what selected_row gives for no selection; a script that never ran
  // thus can't pass for an empty list.
  int selected = -2;
  presenter.sheet_script = [&](PropertySheet& sheet) {
    Dialog& time = *sheet.page(0);
    selected = time.selected_row(ctl(time, IDC_MOVE_COUNT));
    sheet.end(0);
  };
  settings_sheet_run(&presenter, engine);
  EXPECT_EQ(selected, 3);
}

// 35 matches none of the six rows, so nothing is selected, and closing the sheet reports 0 rather
// than keeping the old 35.
TEST(SettingsPages, MoveCountWithoutARowSelectsNothingAndReadsZero) {
  FakeEngine engine;
  engine.live.moves_per_period = 35;
  ScriptPresenter presenter;
  presenter.sheet_script = [](PropertySheet& sheet) {
    Dialog& time = *sheet.page(0);
    EXPECT_EQ(time.selected_row(ctl(time, IDC_MOVE_COUNT)), -1);
    sheet.end(1);
  };
  settings_sheet_run(&presenter, engine);
  EXPECT_EQ(engine.time_controls.at(0).at(2), 0);
}

TEST(SettingsPages, TimeTypeAndIncrementSwitchTheirControls) {
  const int CLOCK[] = {IDC_MOVE_COUNT,   IDC_GAME_TIME, IDC_GAME_TIME_SPIN,
                       IDC_INCREMENT_ON, IDC_INCREMENT, IDC_INCREMENT_SPIN};
  FakeEngine engine;
  ScriptPresenter presenter;
  presenter.sheet_script = [&](PropertySheet& sheet) {
    Dialog& t = *sheet.page(0);
    t.click(ctl(t, IDC_FIXED_TIME));
    EXPECT_FALSE(t.is_checked(ctl(t, IDC_NORMAL_TIME)));
    for (int id : CLOCK) EXPECT_FALSE(t.is_enabled(ctl(t, id))) << id;
    EXPECT_TRUE(t.is_enabled(ctl(t, IDC_MOVE_TIME)));
    EXPECT_TRUE(t.is_enabled(ctl(t, IDC_MOVE_TIME_SPIN)));
    // With the control enabled this would step the field from 25 to 30.
    t.spin(ctl(t, IDC_GAME_TIME_SPIN), 5);  // disabled: no effect
    EXPECT_EQ(text_of(t, IDC_GAME_TIME), u"25");

    // Back to the clock with the increment off: its field stays disabled.
    t.click(ctl(t, IDC_NORMAL_TIME));
    EXPECT_FALSE(t.is_enabled(ctl(t, IDC_MOVE_TIME)));
    EXPECT_FALSE(t.is_enabled(ctl(t, IDC_MOVE_TIME_SPIN)));
    EXPECT_TRUE(t.is_enabled(ctl(t, IDC_GAME_TIME)));
    EXPECT_FALSE(t.is_enabled(ctl(t, IDC_INCREMENT)));
    EXPECT_FALSE(t.is_enabled(ctl(t, IDC_INCREMENT_SPIN)));
    // Switching the increment on enables its two controls, and the 1 in the fourth place of the
    // reported values below comes from this click.
    t.click(ctl(t, IDC_INCREMENT_ON));
    EXPECT_TRUE(t.is_enabled(ctl(t, IDC_INCREMENT)));
    EXPECT_TRUE(t.is_enabled(ctl(t, IDC_INCREMENT_SPIN)));
    sheet.end(1);
  };
  settings_sheet_run(&presenter, engine);
  EXPECT_EQ(engine.time_controls, (std::vector<std::vector<int>>{{0, 25, 0, 1, 10, 4}}));
}

// Ending with 0 skips the save but still hands the values to the running engine: the move time
// goes from 4 to 7 and the hash from 4 to 8, while saves stays 0.
TEST(SettingsPages, CancelAppliesButDoesNotSave) {
  FakeEngine engine;
  ScriptPresenter presenter;
  presenter.sheet_script = [](PropertySheet& sheet) {
    Dialog& t = *sheet.page(0);
    t.click(ctl(t, IDC_FIXED_TIME));
    t.spin(ctl(t, IDC_MOVE_TIME_SPIN), 3);
    sheet.select_page(1);
    Dialog& o = *sheet.page(1);
    o.spin(ctl(o, IDC_HASH_SPIN), 4);
    o.set_text(ctl(o, IDC_BOOK), u"/tmp/other.bin");
    o.click(ctl(o, IDC_WRITE_LOG));
    sheet.end(0);
  };
  EXPECT_EQ(settings_sheet_run(&presenter, engine), 0);
  EXPECT_EQ(engine.saves, 0);
  EXPECT_EQ(engine.time_controls, (std::vector<std::vector<int>>{{1, 25, 0, 0, 10, 7}}));
  ASSERT_EQ(engine.applied.size(), 1u);
  EXPECT_EQ(engine.applied[0].hash, 8);
  EXPECT_EQ(engine.applied[0].book, u"/tmp/other.bin");
  EXPECT_EQ(engine.applied[0].log, 1);
}

// Off by default; the box shows the stored value, and OK applies and stores a change.
TEST(SettingsPages, ModernSearchBoxShowsAppliesAndSavesItsValue) {
  FakeEngine engine;
  ScriptPresenter presenter;
  presenter.sheet_script = [](PropertySheet& sheet) {
    sheet.select_page(1);
    Dialog& o = *sheet.page(1);
    EXPECT_FALSE(o.is_checked(ctl(o, IDC_MODERN_SEARCH)));
    o.click(ctl(o, IDC_MODERN_SEARCH));
    sheet.end(1);
  };
  EXPECT_EQ(settings_sheet_run(&presenter, engine), 1);
  EXPECT_EQ(engine.modern_applied, (std::vector<std::pair<bool, int>>{{false, 1}}));
  EXPECT_EQ(engine.stored.modern_search, 1);

  presenter.sheet_script = [](PropertySheet& sheet) {
    sheet.select_page(1);
    Dialog& o = *sheet.page(1);
    EXPECT_TRUE(o.is_checked(ctl(o, IDC_MODERN_SEARCH)));
    sheet.end(1);
  };
  settings_sheet_run(&presenter, engine);
}

TEST(SettingsPages, SpinFieldsStayInTheirRanges) {
  struct Case {
    int page, spin, edit, low, high;
  };
  const Case CASES[] = {{0, IDC_GAME_TIME_SPIN, IDC_GAME_TIME, 1, 180},
                        {0, IDC_INCREMENT_SPIN, IDC_INCREMENT, 0, 180},
                        {0, IDC_MOVE_TIME_SPIN, IDC_MOVE_TIME, 1, 1800},
                        {1, IDC_HASH_SPIN, IDC_HASH, 4, 16}};
  FakeEngine engine;
  engine.live.move_increment = 1;
  engine.live.time_control_type = 1;
  ScriptPresenter presenter;
  presenter.sheet_script = [&](PropertySheet& sheet) {
    // Both pages must exist before the loop, as the cases use page 0 and page 1. Page 0 stays
    // reachable after the switch.
    sheet.select_page(1);
    for (const Case& c : CASES) {
      Dialog& d = *sheet.page(c.page);
      int spin = ctl(d, c.spin), edit = ctl(d, c.edit);
      int low = -1, high = -1;
      d.range(spin, &low, &high);
      EXPECT_EQ(low, c.low);
      EXPECT_EQ(high, c.high);
      EXPECT_EQ(d.buddy(spin), edit);
      // 5000 steps exceed the widest range, 1 to 1800, so one spin reaches the top from any value
      // in it and the next one the bottom.
      d.spin(spin, 5000);
      EXPECT_EQ(dialog_text_to_int(text_of(d, c.edit)), c.high) << c.spin;
      d.spin(spin, -5000);
      EXPECT_EQ(dialog_text_to_int(text_of(d, c.edit)), c.low) << c.spin;
    }
    sheet.end(0);
  };
  settings_sheet_run(&presenter, engine);
}

// The typed 500 is above the game time's top of 180, so 180 is reported although the script never
// corrects it. Focus is left on the book field at the end, so the closing sheet itself must lower
// the input panel.
TEST(SettingsPages, FieldLeftWithTheFocusIsSettledWhenTheSheetCloses) {
  FakeEngine engine;
  ScriptPresenter presenter;
  presenter.sheet_script = [](PropertySheet& sheet) {
    Dialog& t = *sheet.page(0);
    t.set_focus(ctl(t, IDC_GAME_TIME));
    t.set_text(ctl(t, IDC_GAME_TIME), u"500");
    sheet.select_page(1);
    Dialog& o = *sheet.page(1);
    o.set_focus(ctl(o, IDC_BOOK));
    sheet.end(1);
  };
  settings_sheet_run(&presenter, engine);
  EXPECT_EQ(engine.time_controls.at(0).at(1), 180);
  EXPECT_EQ(presenter.input_panel, (std::vector<int>{1, 0}));  // lowered again
}

// Zero lies below both ranges, 1 to 180 and 4 to 16. The script sets these texts without giving
// the fields the focus, and they are read as they stand instead of being brought into range.
TEST(SettingsPages, FieldsWithoutANumberReadAsZero) {
  FakeEngine engine;
  ScriptPresenter presenter;
  presenter.sheet_script = [](PropertySheet& sheet) {
    Dialog& t = *sheet.page(0);
    t.set_text(ctl(t, IDC_GAME_TIME), u"");
    sheet.select_page(1);
    Dialog& o = *sheet.page(1);
    o.set_text(ctl(o, IDC_HASH), u"lots");
    sheet.end(0);
  };
  settings_sheet_run(&presenter, engine);
  EXPECT_EQ(engine.time_controls.at(0).at(1), 0);
  EXPECT_EQ(engine.applied.at(0).hash, 0);
}

// Of the three fields focused, the book field alone raises the panel: the hash field before it
// adds no entry, and moving on to the check box lowers it again.
TEST(SettingsPages, BookFieldRaisesTheInputPanelWhileFocused) {
  FakeEngine engine;
  ScriptPresenter presenter;
  presenter.sheet_script = [](PropertySheet& sheet) {
    sheet.select_page(1);
    Dialog& o = *sheet.page(1);
    o.set_focus(ctl(o, IDC_HASH));
    o.set_focus(ctl(o, IDC_BOOK));
    o.set_focus(ctl(o, IDC_WRITE_LOG));
    sheet.end(0);
  };
  settings_sheet_run(&presenter, engine);
  EXPECT_EQ(presenter.input_panel, (std::vector<int>{1, 0}));
}

// One place of BOOK_PATH_SIZE is kept for the terminating zero, so 400 characters come back as
// BOOK_PATH_SIZE - 1. FakeEngine's unbounded copy of the path depends on this cut.
TEST(SettingsPages, LongBookPathIsCutToTheField) {
  FakeEngine engine;
  ScriptPresenter presenter;
  presenter.sheet_script = [](PropertySheet& sheet) {
    sheet.select_page(1);
    Dialog& o = *sheet.page(1);
    o.set_text(ctl(o, IDC_BOOK), std::u16string(400, u'a').c_str());
    sheet.end(0);
  };
  settings_sheet_run(&presenter, engine);
  EXPECT_EQ(engine.applied.at(0).book.size(), BOOK_PATH_SIZE - 1);
}

// A fixed time fills the first value and leaves the rest 0. A clock game puts the moves second,
// the game time multiplied by 60 third (25 gives 1500), and the increment last, or 0 there when it
// is switched off, whatever its field holds.
TEST(SettingsPages, TimeControlReportsSevenValues) {
  struct Case {
    int type, game_time, moves, inc_on, inc, fixed;
    std::vector<int> reported;
  };
  const Case CASES[] = {
      {1, 25, 0, 0, 10, 4, {4, 0, 0, 0, 0, 0, 0}},
      {0, 25, 40, 1, 10, 4, {0, 40, 1500, 0, 0, 0, 10}},
      {0, 25, 40, 0, 10, 4, {0, 40, 1500, 0, 0, 0, 0}},
  };
  for (const Case& c : CASES) {
    int values[7];
    time_control_values(c.type, c.game_time, c.moves, c.inc_on, c.inc, c.fixed, values);
    EXPECT_EQ(std::vector<int>(values, values + 7), c.reported);
  }
}

TEST(AboutDialog, ShowsItsTextsAndPictureAndEndsOnAnyCommand) {
  ScriptPresenter presenter;
  presenter.dialog_script = [](Dialog& d) {
    EXPECT_EQ(d.template_id(), DIALOG_ABOUT);
    EXPECT_EQ(std::u16string(d.caption()), u"About Zemrak");
    int w = 0, h = 0;
    d.size(&w, &h);
    EXPECT_EQ(w, 140);
    EXPECT_EQ(h, 121);
    EXPECT_EQ(text_of(d, IDC_ABOUT_VERSION), u"Zemrak 2.1 Pocket PC Edition\nBuild 2.1.598.1");
    DialogControlInfo info{};
    d.control_info(ctl(d, IDC_ABOUT_VERSION), &info);
    EXPECT_TRUE(info.style & STYLE_CENTER);
    DialogBitmap picture{};
    d.bitmap(ctl(d, IDC_ABOUT_PICTURE), &picture);
    EXPECT_GT(picture.width, 0);
    EXPECT_NE(picture.pixels, nullptr);
    // Ends the dialog with DIALOG_OK, whereas the close request in the second script makes the run
    // return 0.
    d.done();
  };
  EXPECT_EQ(about_dialog_run(&presenter), DIALOG_OK);
  EXPECT_EQ(
      presenter.init_flags,
      (std::vector<std::uint32_t>{SHELL_DONE_BUTTON | SHELL_FULL_SCREEN | SHELL_EMPTY_MENU_BAR}));
  EXPECT_EQ(presenter.input_panel, (std::vector<int>{0}));

  presenter.dialog_script = [](Dialog& d) { d.request_close(); };
  EXPECT_EQ(about_dialog_run(&presenter), 0);
}

}  // namespace
