#include "plugin/settings_pages.h"

#include <algorithm>
#include <string>

#include "plugin/resources/dialog_templates.h"

namespace {

struct MoveCountChoice {
  const char16_t* label;
  int moves;
};

// The order matters: fill_time_page adds the rows in this order and read_time_page uses the
// selected row as an index, so row 4 means 50 moves.
constexpr MoveCountChoice MOVE_COUNT_CHOICES[] = {
    {u"All moves", 0}, {u"20 moves", 20}, {u"30 moves", 30},
    {u"40 moves", 40}, {u"50 moves", 50}, {u"60 moves", 60},
};
constexpr int MOVE_COUNT_ROWS = sizeof MOVE_COUNT_CHOICES / sizeof MOVE_COUNT_CHOICES[0];

struct Range {
  int id, low, high;
};
// Limits are in the units of the matching setting: minutes for the game time, seconds for the
// other two. Only the increment may be 0.
constexpr Range TIME_RANGES[] = {
    {IDC_GAME_TIME_SPIN, 1, 180}, {IDC_INCREMENT_SPIN, 0, 180}, {IDC_MOVE_TIME_SPIN, 1, 1800}};
constexpr Range HASH_RANGE = {IDC_HASH_SPIN, 4, 16};

constexpr int CLOCK_CONTROLS[] = {IDC_MOVE_COUNT,   IDC_GAME_TIME, IDC_GAME_TIME_SPIN,
                                  IDC_INCREMENT_ON, IDC_INCREMENT, IDC_INCREMENT_SPIN};
constexpr int FIXED_CONTROLS[] = {IDC_MOVE_TIME, IDC_MOVE_TIME_SPIN};

// The book path field holds at most BOOK_PATH_SIZE characters with its terminator.
constexpr std::size_t BOOK_PATH_CHARS = BOOK_PATH_SIZE;

// The cast relies on the pointer having been stored as a SettingsSheetHost*, which is the type
// settings_sheet_run passes. Null means the page was created without a host.
SettingsSheetHost* page_host(LiveDialog& dialog) {
  return static_cast<SettingsSheetHost*>(dialog.user_data());
}

void apply_increment_rule(LiveDialog& dialog) {
  bool on = dialog.checked(IDC_INCREMENT_ON);
  dialog.enable(IDC_INCREMENT, on);
  dialog.enable(IDC_INCREMENT_SPIN, on);
}

void apply_time_type_rule(LiveDialog& dialog) {
  bool normal = dialog.checked(IDC_NORMAL_TIME);
  for (int id : CLOCK_CONTROLS) dialog.enable(id, normal);
  for (int id : FIXED_CONTROLS) dialog.enable(id, !normal);
  // This must follow the loops, which enable the increment fields along with the other clock
  // controls. With the increment box unchecked, this call disables those two again.
  if (normal) apply_increment_rule(dialog);
}

void fill_time_page(LiveDialog& dialog, const EngineSettings& s) {
  for (const MoveCountChoice& choice : MOVE_COUNT_CHOICES)
    dialog.add_row(IDC_MOVE_COUNT, choice.label);
  for (const Range& r : TIME_RANGES) dialog.set_range(r.id, r.low, r.high);
  dialog.set_checked(IDC_NORMAL_TIME, s.time_control_type == 0);
  dialog.set_checked(IDC_FIXED_TIME, s.time_control_type == 1);
  // A stored count outside the table, such as 35, leaves the row at -1.
  int row = -1;
  for (int i = 0; i < MOVE_COUNT_ROWS; ++i)
    if (MOVE_COUNT_CHOICES[i].moves == s.moves_per_period) row = i;
  dialog.set_selection(IDC_MOVE_COUNT, row);
  dialog.set_item_int(IDC_GAME_TIME, s.game_time);
  dialog.set_checked(IDC_INCREMENT_ON, s.move_increment != 0);
  dialog.set_item_int(IDC_INCREMENT, s.increment_value);
  dialog.set_item_int(IDC_MOVE_TIME, s.fixed_time);
}

void read_time_page(LiveDialog& dialog, SettingsSheetHost& host) {
  int type = dialog.checked(IDC_NORMAL_TIME) ? 0 : 1;
  int row = dialog.selection(IDC_MOVE_COUNT);
  // A row outside the table counts as 0, the whole game.
  int moves = row >= 0 && row < MOVE_COUNT_ROWS ? MOVE_COUNT_CHOICES[row].moves : 0;
  // All values are passed whichever type is chosen, so the settings of the disabled half reach the
  // host too.
  host.set_time_control(type, dialog.item_int(IDC_GAME_TIME), moves,
                        dialog.checked(IDC_INCREMENT_ON) ? 1 : 0, dialog.item_int(IDC_INCREMENT),
                        dialog.item_int(IDC_MOVE_TIME));
}

bool time_page_proc(LiveDialog& dialog, DialogMessage message, int control, void* param) {
  if (message == DIALOG_CREATE) {
    // Only the create message uses param here; later messages find the host through the user data,
    // so it must be stored before page_host is called.
    dialog.set_user_data(param);
    if (param) fill_time_page(dialog, page_host(dialog)->sheet_settings());
    return param != nullptr;
  }
  SettingsSheetHost* host = page_host(dialog);
  if (!host) return false;
  switch (message) {
    case DIALOG_COMMAND:
      if (control == IDC_INCREMENT_ON) apply_increment_rule(dialog);
      if (control == IDC_NORMAL_TIME || control == IDC_FIXED_TIME) apply_time_type_rule(dialog);
      return true;
    case DIALOG_DESTROY:
      read_time_page(dialog, *host);
      return true;
    default:
      return false;
  }
}

void fill_options_page(LiveDialog& dialog, const EngineSettings& s) {
  dialog.set_range(HASH_RANGE.id, HASH_RANGE.low, HASH_RANGE.high);
  dialog.set_item_int(IDC_HASH, s.hash_size);
  std::size_t length = std::find(s.book_path, s.book_path + BOOK_PATH_CHARS, u'\0') - s.book_path;
  dialog.set_item_text(IDC_BOOK, std::u16string(s.book_path, length));
  dialog.set_checked(IDC_WRITE_LOG, s.log != 0);
  dialog.set_checked(IDC_MODERN_SEARCH, s.modern_search != 0);
}

void read_options_page(LiveDialog& dialog, SettingsSheetHost& host) {
  std::u16string path = dialog.item_text(IDC_BOOK);
  if (path.size() > BOOK_PATH_CHARS - 1) path.resize(BOOK_PATH_CHARS - 1);
  host.apply_engine_settings(false, dialog.item_int(IDC_HASH), path.c_str(),
                             dialog.checked(IDC_WRITE_LOG) ? 1 : 0);
  host.apply_modern_search(false, dialog.checked(IDC_MODERN_SEARCH) ? 1 : 0);
}

bool options_page_proc(LiveDialog& dialog, DialogMessage message, int control, void* param) {
  if (message == DIALOG_CREATE) {
    dialog.set_user_data(param);
    if (param) fill_options_page(dialog, page_host(dialog)->sheet_settings());
    return param != nullptr;
  }
  SettingsSheetHost* host = page_host(dialog);
  if (!host) return false;
  switch (message) {
    case DIALOG_FOCUS_GAINED:
    case DIALOG_FOCUS_LOST:
      // Only the book field raises the input panel; focus changes on other controls are left
      // unhandled.
      if (control != IDC_BOOK) return false;
      dialog.presenter()->show_input_panel(message == DIALOG_FOCUS_GAINED);
      return true;
    case DIALOG_DESTROY:
      read_options_page(dialog, *host);
      return true;
    default:
      return false;
  }
}

void sheet_callback(HostWindow* presenter, PropertySheet* sheet) {
  presenter->shell_init_sheet(sheet, SHELL_DONE_BUTTON | SHELL_FULL_SCREEN | SHELL_EMPTY_MENU_BAR);
}

}  // namespace

// For type 0, 25 minutes, 40 moves and an increment of 10 switched on, the result is 0, 40, 1500,
// 0, 0, 0, 10. For type 1 with a fixed time of 4 it is 4 followed by six zeros.
void time_control_values(int type, int game_time, int moves_per_period, int move_increment,
                         int increment_value, int fixed_time, int values[7]) {
  for (int i = 0; i < 7; ++i) values[i] = 0;
  if (type != 0) {
    values[0] = fixed_time;
    return;
  }
  values[1] = moves_per_period;
  values[2] = game_time * 60;
  values[6] = move_increment ? increment_value : 0;
}

int settings_sheet_run(HostWindow* parent, SettingsSheetHost& host) {
  const SheetPage pages[] = {
      {&TIME_PAGE_TEMPLATE, time_page_proc, &host},
      {&OPTIONS_PAGE_TEMPLATE, options_page_proc, &host},
  };
  int result = property_sheet_run(parent, u"Engine options", pages, 2, 0, sheet_callback);
  if (result != 1) return 0;
  host.settings_save();
  return 1;
}
