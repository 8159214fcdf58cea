/*
 * Runs dialogs and property sheets without a screen and checks how their controls, focus and
 * messages behave. A ScriptPresenter takes the user's place: its script acts on the dialog while
 * the modal call is still running, and logging_proc writes each message it gets into the Log
 * passed as the dialog's parameter. The tests check the controls' state inside the script, and the
 * log and the return value after the call. The dialogs share one template, whose up-down gets its
 * range when the dialog is created.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/platform/dialog.h"
#include "tests/plugin/dialog_script_presenter.h"

namespace {

// STYLE_GROUP begins a new group, so A and B exclude each other while D stands apart. The up-down
// comes right after the edit that is its buddy. Scripts turn these ids into the dialog's own
// control numbers with ctl.
const ControlTemplate CONTROLS[] = {
    {10, CONTROL_RADIO_BUTTON, u"A", 0, 0, 10, 10, STYLE_GROUP},
    {11, CONTROL_RADIO_BUTTON, u"B", 0, 10, 10, 10, 0},
    {12, CONTROL_CHECK_BOX, u"C", 0, 20, 10, 10, 0},
    {13, CONTROL_RADIO_BUTTON, u"D", 0, 30, 10, 10, STYLE_GROUP},
    {20, CONTROL_EDIT, u"5", 0, 40, 10, 10, STYLE_NUMBER},
    {21, CONTROL_UP_DOWN, nullptr, 10, 40, 5, 10, 0},
    {30, CONTROL_PUSH_BUTTON, u"Go", 0, 50, 10, 10, 0},
};
// The 7 is the number of entries in CONTROLS and must change with them.
const DialogTemplate TEMPLATE = {500, u"Test", 100, 80, CONTROLS, 7, nullptr};

struct Log {
  std::vector<std::string> events;
};

bool logging_proc(LiveDialog& d, DialogMessage message, int control, void* param) {
  // Indexed by the message's value, so the names must stay in the order of the DialogMessage
  // values.
  static const char* NAMES[] = {"create", "command", "gained", "lost", "destroy"};
  if (message == DIALOG_CREATE) d.set_user_data(param);
  auto* log = static_cast<Log*>(d.user_data());
  // The log is known only from DIALOG_CREATE on; a message before that is reported as not handled.
  if (!log) return false;
  std::string event = NAMES[message];
  if (control) event.append(" ").append(std::to_string(control));
  log->events.push_back(event);
  if (message == DIALOG_CREATE) d.set_range(21, 1, 9);
  // The value given here becomes the result of dialog_run_modal, so a run closed by "Go" returns
  // 30.
  if (message == DIALOG_COMMAND && control == 30) d.end_dialog(30);
  return true;
}

TEST(DialogLayer, NullParentShowsNothingAndReturnsZero) {
  Log log;
  // With no presenter the procedure is not called even for creation, so the log stays empty.
  EXPECT_EQ(dialog_run_modal(nullptr, TEMPLATE, logging_proc, &log), 0);
  SheetPage page{&TEMPLATE, logging_proc, &log};
  EXPECT_EQ(property_sheet_run(nullptr, u"S", &page, 1, 0, nullptr), 0);
  EXPECT_TRUE(log.events.empty());
}

TEST(DialogLayer, ControlsBehaveLikeTheirKindAndReportCommands) {
  Log log;
  ScriptPresenter presenter;
  presenter.dialog_script = [](Dialog& d) {
    d.click(ctl(d, 11));
    EXPECT_FALSE(d.is_checked(ctl(d, 10)));
    EXPECT_TRUE(d.is_checked(ctl(d, 11)));
    d.click(ctl(d, 13));  // another group: leaves B checked
    EXPECT_TRUE(d.is_checked(ctl(d, 11)));
    d.click(ctl(d, 12));
    // The second click clears the box again, yet both clicks are reported as commands.
    d.click(ctl(d, 12));
    EXPECT_FALSE(d.is_checked(ctl(d, 12)));
    d.set_text(ctl(d, 20), u"x7y");  // digits only
    EXPECT_EQ(text_of(d, 20), u"7");
    d.set_focus(ctl(d, 20));
    d.set_focus(ctl(d, 30));
    d.click(ctl(d, 30));
    EXPECT_TRUE(d.has_ended());
    d.click(ctl(d, 12));  // after the end nothing reaches the procedure
  };
  EXPECT_EQ(dialog_run_modal(&presenter, TEMPLATE, logging_proc, &log), 30);
  // The focus leaves the edit before the button gains it. The click on C after the end is missing,
  // and so is the text change, which sends no command.
  EXPECT_EQ(log.events, (std::vector<std::string>{"create", "command 11", "command 13",
                                                  "command 12", "command 12", "gained 20",
                                                  "lost 20", "gained 30", "command 30", "lost 30",
                                                  "destroy"}));  // the focus leaves as it closes
}

TEST(DialogLayer, UpDownKeepsItsBuddyWithinRange) {
  struct Case {
    const char16_t* typed;
    int steps;
    const char16_t* shown;
  };
  // The sum is clamped to 1..9, not the typed number first: 9 + 3 gives 9, 2 - 5 gives 1, and 500
  // - 1 = 499 gives 9. An empty edit counts as 0, so one step up shows 1.
  const Case CASES[] = {
      {u"5", 1, u"6"}, {u"9", 3, u"9"}, {u"2", -5, u"1"}, {u"", 1, u"1"}, {u"500", -1, u"9"},
  };
  for (const Case& c : CASES) {
    ScriptPresenter presenter;
    presenter.dialog_script = [&](Dialog& d) {
      int low = 0, high = 0;
      d.range(ctl(d, 21), &low, &high);
      EXPECT_EQ(low, 1);
      EXPECT_EQ(high, 9);
      EXPECT_EQ(d.buddy(ctl(d, 21)), ctl(d, 20));
      d.set_text(ctl(d, 20), c.typed);
      d.spin(ctl(d, 21), c.steps);
      EXPECT_EQ(text_of(d, 20), c.shown) << "case " << (&c - CASES);
    };
    Log log;
    dialog_run_modal(&presenter, TEMPLATE, logging_proc, &log);
  }
}

TEST(DialogLayer, TypedNumberOutOfRangeIsPulledBackWhenTheEditLosesFocus) {
  ScriptPresenter presenter;
  presenter.dialog_script = [](Dialog& d) {
    d.set_focus(ctl(d, 20));
    d.set_text(ctl(d, 20), u"77");
    // While the edit has the focus the number may be out of range; 77 becomes 9 only when the
    // focus moves on.
    EXPECT_EQ(text_of(d, 20), u"77");
    d.set_focus(ctl(d, 30));
    EXPECT_EQ(text_of(d, 20), u"9");
    d.set_focus(ctl(d, 20));
    d.set_text(ctl(d, 20), u"");
    // -1 takes the focus away from every control.
    d.set_focus(-1);
    EXPECT_EQ(text_of(d, 20), u"");  // no number: left as it is, reads as 0
  };
  Log log;
  dialog_run_modal(&presenter, TEMPLATE, logging_proc, &log);
}

TEST(DialogLayer, DisabledControlsIgnoreTheUser) {
  ScriptPresenter presenter;
  presenter.dialog_script = [](Dialog& d) {
    // The script gets the Dialog interface; the cast reaches enable on the LiveDialog behind it.
    auto& live = static_cast<LiveDialog&>(d);
    live.enable(12, false);
    live.enable(20, false);
    live.enable(21, false);
    d.click(ctl(d, 12));
    d.set_text(ctl(d, 20), u"3");
    d.spin(ctl(d, 21), 1);
    d.set_focus(ctl(d, 20));
    EXPECT_FALSE(d.is_checked(ctl(d, 12)));
    EXPECT_EQ(text_of(d, 20), u"5");
    EXPECT_EQ(d.focus(), -1);
  };
  Log log;
  dialog_run_modal(&presenter, TEMPLATE, logging_proc, &log);
  // The refused click and focus change must not reach the procedure either.
  EXPECT_EQ(log.events, (std::vector<std::string>{"create", "destroy"}));
}

TEST(DialogLayer, TextToIntReadsSignedNumbersAndNothingElse) {
  struct Case {
    const char16_t* text;
    int value;
  };
  // Spaces around a number are allowed, but a stray letter makes the whole text 0, as does a value
  // beyond 32 bits, which is not clamped. The lowest int is written as a difference because
  // 2147483648 does not fit an int.
  const Case CASES[] = {{u"25", 25},        {u"-12", -12},
                        {u" 7 ", 7},        {u"", 0},
                        {u"abc", 0},        {u"12x", 0},
                        {u"-", 0},          {u"2147483647", 2147483647},
                        {u"2147483648", 0}, {u"-2147483648", -2147483647 - 1}};
  for (const Case& c : CASES) EXPECT_EQ(dialog_text_to_int(c.text), c.value);
}

// Without a script the presenter returns at once and nothing ends the dialog: the result is 0, and
// the procedure still gets its destroy message.
TEST(DialogLayer, PresenterThatReturnsEarlyCancels) {
  ScriptPresenter presenter;
  Log log;
  EXPECT_EQ(dialog_run_modal(&presenter, TEMPLATE, logging_proc, &log), 0);
  EXPECT_EQ(presenter.runs, 1);
  EXPECT_EQ(log.events.back(), "destroy");
}

// Each page has its own log, which shows which pages were created. Page 1 is not selected and gets
// no message; page 0 is shown twice but created once.
TEST(DialogLayer, SheetCreatesPagesWhenShownAndDestroysThemInOrder) {
  Log first, second, third;
  SheetPage pages[] = {{&TEMPLATE, logging_proc, &first},
                       {&TEMPLATE, logging_proc, &second},
                       {&TEMPLATE, logging_proc, &third}};
  ScriptPresenter presenter;
  presenter.sheet_script = [&](PropertySheet& sheet) {
    EXPECT_EQ(sheet.page_count(), 3);
    EXPECT_EQ(sheet.current_page(), 0);
    EXPECT_NE(sheet.page(0), nullptr);
    EXPECT_EQ(sheet.page(2), nullptr);
    sheet.select_page(2);
    sheet.select_page(0);
    sheet.end(1);
    sheet.end(0);  // the first end wins
  };
  EXPECT_EQ(property_sheet_run(&presenter, u"Sheet", pages, 3, 0, nullptr), 1);
  EXPECT_EQ(first.events, (std::vector<std::string>{"create", "destroy"}));
  EXPECT_TRUE(second.events.empty());
  EXPECT_EQ(third.events, (std::vector<std::string>{"create", "destroy"}));
}

}  // namespace
