// Menu resources: templates as data, loaded into a live menu that the host
// reads through MenuHandle and the engine marks grayed or checked.
#pragma once

#include <cstdint>

#include "plugin/engine_plugin.h"

inline constexpr int MENU_ENGINE = 104;

enum MenuCommand : std::int32_t {
  COMMAND_ABOUT = 50014,
  COMMAND_OPTIONS = 50015,
  COMMAND_MOVE_NOW = 50016,
  COMMAND_SHOW_ANALYSIS = 50017,
  COMMAND_LEVEL = 50018,
};

// A loaded menu: a menu bar whose items may open popups. Null when the id
// names no menu resource.
Menu* menu_load(int resource_id);
void menu_destroy(Menu* menu);

// The menu bar's first popup (what a context menu shows), or null.
const Menu* menu_first_popup(const Menu* menu);
// Sets or clears flag on every item with the id, in every popup.
void menu_set_flag(Menu* menu, std::int32_t id, MenuItemFlags flag, bool on);
