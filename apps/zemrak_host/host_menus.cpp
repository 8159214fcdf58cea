// The Engine menu (from the engine's menu model) and the host's Game menu,
// shown as popup lists.
#include <algorithm>

#include "host_app.h"
#include "terminal.h"
#include "text.h"

// Copies the engine's menu into popup items one for one, separators included, and hands the chosen
// item's id to menu_command().
void HostApp::engine_menu() {
  const Menu* menu = engine_->get_menu();
  if (!menu) {
    message_ = "The engine has no menu";
    return;
  }
  std::vector<PopupItem> items;
  for (int i = 0; i < menu->item_count; ++i) {
    const MenuItem& item = menu->items[i];
    PopupItem p;
    p.separator = (item.flags & MENU_SEPARATOR) != 0;
    p.grayed = (item.flags & MENU_GRAYED) != 0;
    p.checked = (item.flags & MENU_CHECKED) != 0;
    p.text = utf16_to_utf8(item.text);
    p.id = item.id;
    items.push_back(p);
  }
  // popup() returns an index into `items`, not an id. Only the copies are used from here on, so
  // the id is that of the item shown.
  int chosen = popup("Engine", items);
  if (chosen >= 0) menu_command(items[chosen].id);
}

void HostApp::game_menu() {
  // Ids start at 1; the separators below carry 0, which no case handles.
  enum { WHITE = 1, BLACK, FEN, LOAD, ANALYSE, UNDO, RESIGN, SAVE, AUTOSAVE, FLIP, HELP, QUIT };
  bool playing = !analysing_ && game_.result().empty();
  // The values after the text are grayed, checked, separator and id. They are read once, before
  // the popup opens.
  std::vector<PopupItem> items = {
      {"New game as White", false, false, false, WHITE},
      {"New game as Black", false, false, false, BLACK},
      {"New game from FEN...", false, false, false, FEN},
      {"Load game...", false, false, false, LOAD},
      {"", false, false, true, 0},
      {"Take back move (undo)", false, false, false, UNDO},
      {"Resign", !playing, false, false, RESIGN},
      {"Analysis mode", false, analysing_, false, ANALYSE},
      {"", false, false, true, 0},
      {"Save game as PGN...", false, false, false, SAVE},
      {"Save finished games (autosave)", false, settings_.autosave, false, AUTOSAVE},
      {"Flip board", false, flipped_, false, FLIP},
      {"Help", false, false, false, HELP},
      {"", false, false, true, 0},
      {"Quit", false, false, false, QUIT},
  };
  int chosen = popup("Game", items);
  if (chosen < 0) return;
  // Each choice goes through command() with a command word, so an action belongs there and not in
  // this menu. An empty argument means that nothing was typed after the word.
  switch (items[chosen].id) {
    case WHITE:
      return command("white", "");
    case BLACK:
      return command("black", "");
    case FEN:
      return command("fen", "");
    case LOAD:
      return command("load", "");
    case ANALYSE:
      return command("analyse", "");
    case UNDO:
      return command("undo", "");
    case RESIGN:
      return command("resign", "");
    case SAVE:
      return command("save", "");
    case AUTOSAVE:
      // The command takes a state, not a toggle, so the opposite of the present one is passed.
      return command("autosave", settings_.autosave ? "off" : "on");
    case FLIP:
      return command("flip", "");
    case HELP:
      return command("help", "");
    case QUIT:
      return command("quit", "");
  }
}

// A popup list over the screen: Up/Down, Enter chooses, Esc leaves; grayed
// items and separators cannot be chosen.
int HostApp::popup(const std::string& title, const std::vector<PopupItem>& items) {
  // Reads items[i] unchecked, so callers must keep `i` below `count`. `current` equals `count`
  // when no item can be chosen, which is why Enter tests the range first.
  auto usable = [&](int i) { return !items[i].separator && !items[i].grayed; };
  int count = static_cast<int>(items.size());
  int current = 0;
  while (current < count && !usable(current)) ++current;
  // Borders, the check mark and the grayed note around each text.
  int width = static_cast<int>(title.size()) + 6;
  // Two borders, three columns for the check mark, 15 for "  (unavailable)" and one spare make the
  // 21.
  for (const PopupItem& item : items)
    width = std::max(width, static_cast<int>(item.text.size()) + 21);
  while (true) {
    take_events();
    check_flags();
    draw();
    // Column 30 if the box fits there, otherwise further left: 80 columns and a width of 55 give
    // column 25.
    int top = 1, left = std::min(30, std::max(0, COLS - width));
    attron(COLOR_PAIR(PAIR_WINDOW));
    draw_box(top, left, count + 2, width, title);
    for (int i = 0; i < count; ++i) {
      const PopupItem& item = items[i];
      if (item.separator) {
        put_text(top + 1 + i, left + 1, std::string(width - 2, '-'));
        continue;
      }
      std::string text = std::string(item.checked ? " * " : "   ") + item.text;
      if (item.grayed) text += "  (unavailable)";
      // Filling the row to the right border covers the board behind it and gives the selected item
      // an even bar.
      text.resize(width - 2, ' ');
      int attributes = (item.grayed ? A_DIM : 0) | (i == current ? A_REVERSE : 0);
      attron(attributes);
      put_text(top + 1 + i, left + 1, text);
      attroff(attributes);
    }
    attroff(COLOR_PAIR(PAIR_WINDOW));
    refresh();
    int key = wait_key(queue_.wake_fd(), 250);
    if (terminal_interrupted()) {
      erase();
      return -1;
    }
    // Without a key the loop only repaints. After a resize the old contents are cleared first.
    if (key < 0 || key == KEY_RESIZE) {
      if (key == KEY_RESIZE) erase();
      continue;
    }
    if (key == KEY_ESCAPE || key == KEY_F(2) || key == KEY_F(3)) {
      erase();
      return -1;
    }
    if (is_enter(key) && current < count && usable(current)) {
      erase();
      return current;
    }
    int step = key == KEY_UP ? -1 : (key == KEY_DOWN || key == KEY_TAB) ? 1 : 0;
    if (step) {
      int next = current;
      // Adding `count` keeps the remainder from going negative: in the Game menu's 15 items, Up
      // from index 0 gives 14. Down from 3 passes the separator at 4 and stops at 5. The limit on
      // tries ends the search when nothing is usable.
      for (int tries = 0; tries < count; ++tries) {
        next = (next + step + count) % count;
        if (usable(next)) break;
      }
      if (usable(next)) current = next;
    }
  }
}
