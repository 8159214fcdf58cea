// Small helpers over ncurses shared by the screen, the menus and the form.
#pragma once

#include <curses.h>

#include <string>

enum ColourPair : short {
  PAIR_TITLE = 1,
  PAIR_MESSAGE,
  PAIR_WINDOW,
  // The squares: light, dark, and the last move's on light and on dark,
  // each with white and with black ink (square_pair()).
  PAIR_SQUARES,
};

enum SquareTone { TONE_LIGHT, TONE_DARK, TONE_MARK_LIGHT, TONE_MARK_DARK };
short square_pair(SquareTone tone, bool white_ink);

// False with the reason when the terminal cannot show a full screen (no
// terminal description, or one that cannot place the cursor, as "dumb").
bool terminal_start(std::string& error);
void terminal_end();
bool terminal_has_colours();
// The locale's text is UTF-8.
bool terminal_utf8();

// Ctrl-C is noted (terminal_take_interrupt), a hang-up or TERM ends the
// program's loops (terminal_lost).
void terminal_catch_signals();
bool terminal_interrupted();
bool terminal_take_interrupt();
// The terminal went away (hang-up, closed input) or TERM arrived.
bool terminal_lost();

// Text at (row, col), cut at the right edge of the screen (never wraps).
void put_text(int row, int col, const std::string& text, int max_width = -1);
// A framed box with an optional title on its top edge; the inside is cleared.
void draw_box(int top, int left, int height, int width, const std::string& title);

// Waits for a key or for the engine's wake-up, up to timeout_ms; -1 when
// nothing came (also for a signal). Once the terminal is lost it returns
// Esc after the time-out, so that every window closes without spinning.
int wait_key(int wake_fd, int timeout_ms);

// Keys that are not printable.
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_TAB = 9;
bool is_enter(int key);
bool is_backspace(int key);
