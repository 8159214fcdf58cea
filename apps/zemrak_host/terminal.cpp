/*
 * Runs the terminal through curses: start and end, signals, clipped drawing and waiting for keys.
 * terminal_start must succeed before anything is drawn or read, because it sets the non-blocking
 * input that wait_key builds on. Signal handlers only set flags, which the program's loops then
 * ask for. A lost terminal is remembered for good, and wait_key then answers with Esc.
 */
#include "terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

SCREEN* the_screen = nullptr;
// Written by signal handlers, hence the volatile sig_atomic_t. interrupted is cleared when taken;
// lost is never cleared, and wait_key sets it too.
volatile std::sig_atomic_t interrupted = 0;
volatile std::sig_atomic_t lost = 0;

void on_interrupt(int) { interrupted = 1; }
void on_hangup(int) { lost = 1; }

}  // namespace

// Each tone has two neighbouring pairs, white ink first: TONE_MARK_LIGHT (2) gives 4 + 2 * 2 = 8
// for white and 9 for black.
short square_pair(SquareTone tone, bool white_ink) {
  return static_cast<short>(PAIR_SQUARES + tone * 2 + (white_ink ? 0 : 1));
}

bool terminal_start(std::string& error) {
  // The locale must be set before curses starts, or it would not treat text as the locale's
  // multibyte characters.
  std::setlocale(LC_ALL, "");
  const char* term = std::getenv("TERM");
  std::string name = term && *term ? term : "(unset)";
  // newterm returns null on failure, where initscr would end the program, so the reason can be
  // reported.
  the_screen = newterm(nullptr, stdout, stdin);
  if (!the_screen) {
    error = "no description of the terminal TERM=" + name;
    return false;
  }
  set_term(the_screen);
  char* cup = tigetstr(const_cast<char*>("cup"));
  // tigetstr gives null for an absent capability and -1 for a name that is not a string
  // capability. The screen is already started here, so it is ended before returning.
  if (!cup || cup == reinterpret_cast<char*>(-1)) {
    endwin();
    error = "the terminal TERM=" + name + " cannot place the cursor";
    return false;
  }
  // cbreak delivers keys without waiting for Enter but leaves Ctrl-C raising SIGINT.
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  // getch returns ERR at once when no key is there; the waiting is done by poll in wait_key.
  nodelay(stdscr, TRUE);
  set_escdelay(50);
  curs_set(0);
  if (has_colors()) {
    start_color();
    // Allows -1, the terminal's own background, as used for PAIR_MESSAGE.
    use_default_colors();
    // A wooden board where there are 256 colours, yellow and green on 8.
    bool rich = COLORS >= 256;
    // The order must follow SquareTone, which indexes this table.
    const short tones[4] = {
        static_cast<short>(rich ? 223 : COLOR_YELLOW), static_cast<short>(rich ? 137 : COLOR_GREEN),
        static_cast<short>(rich ? 186 : COLOR_CYAN), static_cast<short>(rich ? 143 : COLOR_CYAN)};
    short white = rich ? 231 : COLOR_WHITE, black = rich ? 16 : COLOR_BLACK;
    for (int tone = 0; tone < 4; ++tone) {
      init_pair(square_pair(static_cast<SquareTone>(tone), true), white, tones[tone]);
      init_pair(square_pair(static_cast<SquareTone>(tone), false), black, tones[tone]);
    }
    init_pair(PAIR_TITLE, COLOR_WHITE, COLOR_BLUE);
    init_pair(PAIR_MESSAGE, COLOR_YELLOW, -1);
    init_pair(PAIR_WINDOW, COLOR_BLACK, COLOR_WHITE);
  }
  return true;
}

void terminal_end() { endwin(); }

bool terminal_has_colours() { return has_colors(); }

bool terminal_utf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

void terminal_catch_signals() {
  std::signal(SIGINT, on_interrupt);
  std::signal(SIGTERM, on_hangup);
  std::signal(SIGHUP, on_hangup);
}

bool terminal_interrupted() { return interrupted != 0; }

// Reports an interrupt once: the flag is cleared, so the next call is false until another Ctrl-C.
bool terminal_take_interrupt() {
  bool was = interrupted != 0;
  interrupted = 0;
  return was;
}

bool terminal_lost() { return lost != 0; }

namespace {

// The bytes of the first `cells` characters of UTF-8 text (one cell each).
std::size_t utf8_prefix(const std::string& text, int cells) {
  // Bytes of the form 10xxxxxx continue a character, so they are taken with the one before and a
  // cut never splits it.
  std::size_t i = 0;
  for (int n = 0; i < text.size() && n < cells; ++n) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

}  // namespace

void put_text(int row, int col, const std::string& text, int max_width) {
  if (row < 0 || row >= LINES || col >= COLS) return;
  std::string shown = text;
  if (col < 0) {
    // Left of the screen the hidden characters are dropped: "abcdef" at column -3 shows "def" at
    // column 0.
    shown.erase(0, utf8_prefix(shown, -col));
    col = 0;
  }
  int room = COLS - col;
  if (max_width >= 0 && max_width < room) room = max_width;
  // The bottom-right cell would scroll the screen: leave it out.
  if (row == LINES - 1 && col + room >= COLS) room = COLS - 1 - col;
  if (room <= 0 || shown.empty()) return;
  shown.resize(utf8_prefix(shown, room));
  mvaddstr(row, col, shown.c_str());
}

void draw_box(int top, int left, int height, int width, const std::string& title) {
  if (height < 2 || width < 2) return;
  std::string blank(width - 2, ' ');
  for (int r = top + 1; r < top + height - 1; ++r) {
    put_text(r, left, "|");
    put_text(r, left + 1, blank);
    put_text(r, left + width - 1, "|");
  }
  std::string edge(width, '-');
  edge.front() = edge.back() = '+';
  put_text(top, left, edge);
  put_text(top + height - 1, left, edge);
  // Drawn last, since it overwrites part of the top edge.
  if (!title.empty()) put_text(top, left + 2, " " + title + " ", width - 4);
}

int wait_key(int wake_fd, int timeout_ms) {
  if (lost) {
    pollfd wake = {wake_fd, POLLIN, 0};
    poll(&wake, wake_fd >= 0 ? 1 : 0, timeout_ms);
    return KEY_ESCAPE;
  }
  // curses may already hold keys it has read, which poll cannot see on the descriptor, so its
  // queue is tried first.
  int key = getch();
  if (key != ERR) return key;
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_fd, POLLIN, 0}};
  // wake_fd is only watched, not read: the caller must drain it, or later waits return at once.
  int n = poll(fds, wake_fd >= 0 ? 2 : 1, timeout_ms);
  if (n < 0 && errno == EINTR) {
    key = getch();  // a resize arrives as KEY_RESIZE
    return key == ERR ? -1 : key;
  }
  // End of input (the terminal closed): nothing will come any more.
  if (n > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
    lost = 1;
    return KEY_ESCAPE;
  }
  key = getch();
  return key == ERR ? -1 : key;
}

bool is_enter(int key) { return key == '\n' || key == '\r' || key == KEY_ENTER; }
bool is_backspace(int key) { return key == KEY_BACKSPACE || key == 127 || key == 8; }
