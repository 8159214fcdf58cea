/*
 * Builds live menus on the heap from constant templates, so that flags can change while the
 * templates stay as they are. Loading makes a bar whose entries each own a popup, and destroying
 * the bar frees the whole tree. Flag changes walk the same tree by command id.
 */
#include "plugin/resources/menu.h"

#include <iterator>

namespace {

struct MenuItemTemplate {
  std::int32_t id;
  std::uint32_t flags;
  const char16_t* text;
};

struct PopupTemplate {
  const char16_t* text;
  const MenuItemTemplate* items;
  std::int32_t item_count;
};

struct MenuTemplate {
  int id;
  const PopupTemplate* popups;
  std::int32_t popup_count;
};

constexpr MenuItemTemplate ENGINE_ITEMS[] = {
    {COMMAND_MOVE_NOW, 0, u"Move !"}, {COMMAND_SHOW_ANALYSIS, 0, u"Show analysis..."},
    {0, MENU_SEPARATOR, nullptr},     {COMMAND_OPTIONS, 0, u"Options..."},
    {COMMAND_LEVEL, 0, u"Level..."},  {0, MENU_SEPARATOR, nullptr},
    {COMMAND_ABOUT, 0, u"About..."},
};

constexpr PopupTemplate ENGINE_POPUPS[] = {
    {u"Engine", ENGINE_ITEMS, std::int32_t(std::size(ENGINE_ITEMS))},
};

constexpr MenuTemplate MENU_TEMPLATES[] = {
    {MENU_ENGINE, ENGINE_POPUPS, std::int32_t(std::size(ENGINE_POPUPS))},
};

// The live items are the mutable copies behind the const pointers a host sees.
MenuItem* items_of(const Menu* menu) { return const_cast<MenuItem*>(menu->items); }

}  // namespace

// The caller owns the result and releases it with menu_destroy. An unknown id allocates nothing.
Menu* menu_load(int resource_id) {
  for (const MenuTemplate& t : MENU_TEMPLATES) {
    if (t.id != resource_id) continue;
    MenuItem* bar = new MenuItem[t.popup_count];
    for (std::int32_t p = 0; p < t.popup_count; ++p) {
      const PopupTemplate& pt = t.popups[p];
      MenuItem* items = new MenuItem[pt.item_count];
      for (std::int32_t i = 0; i < pt.item_count; ++i)
        items[i] = MenuItem{pt.items[i].id, pt.items[i].flags, pt.items[i].text, nullptr};
      // Bar entries have id 0 and are told apart by their popup pointer, which the other functions
      // test.
      bar[p] = MenuItem{0, MENU_POPUP, pt.text, new Menu{pt.item_count, items}};
    }
    return new Menu{t.popup_count, bar};
  }
  return nullptr;
}

// Pass the bar, not a popup taken from it: the bar would keep a pointer to the freed popup. Texts
// are not freed, as they are the templates' literals.
void menu_destroy(Menu* menu) {
  if (!menu) return;
  for (std::int32_t i = 0; i < menu->item_count; ++i) {
    if (const Menu* popup = menu->items[i].popup) menu_destroy(const_cast<Menu*>(popup));
  }
  delete[] menu->items;
  delete menu;
}

// The popup still belongs to the menu and dies with it.
const Menu* menu_first_popup(const Menu* menu) {
  if (!menu) return nullptr;
  for (std::int32_t i = 0; i < menu->item_count; ++i)
    if (menu->items[i].popup) return menu->items[i].popup;
  return nullptr;
}

void menu_set_flag(Menu* menu, std::int32_t id, MenuItemFlags flag, bool on) {
  if (!menu) return;
  MenuItem* items = items_of(menu);
  for (std::int32_t i = 0; i < menu->item_count; ++i) {
    if (items[i].popup) menu_set_flag(const_cast<Menu*>(items[i].popup), id, flag, on);
    // Separators and bar entries all have id 0, so a call with id 0 must match nothing.
    if (items[i].id == id && id != 0)
      items[i].flags = on ? items[i].flags | flag : items[i].flags & ~flag;
  }
}
