// Small helpers over ncurses shared by the screen, the menus and the form.
#pragma once

#include <curses.h>

#include <functional>
#include <string>

enum ColourPair : short {
  PAIR_LIGHT_WHITE = 1,  // light square, white piece
  PAIR_LIGHT_BLACK,
  PAIR_DARK_WHITE,
  PAIR_DARK_BLACK,
  PAIR_MARK_WHITE,  // last-move square
  PAIR_MARK_BLACK,
  PAIR_TITLE,
  PAIR_MESSAGE,
  PAIR_WINDOW,
};

void terminal_start();
void terminal_end();

// Text at (row, col), cut at the right edge of the screen (never wraps).
void put_text(int row, int col, const std::string& text, int max_width = -1);
// A framed box with an optional title on its top edge; the inside is cleared.
void draw_box(int top, int left, int height, int width, const std::string& title);

// Waits for a key or for the engine's wake-up, up to timeout_ms; -1 when
// nothing came. The idle hook runs on every wake-up (engine events).
int wait_key(int wake_fd, int timeout_ms);

// Keys that are not printable.
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_TAB = 9;
bool is_enter(int key);
bool is_backspace(int key);
