#include "terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>

void terminal_start() {
  std::setlocale(LC_ALL, "");
  initscr();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(50);
  curs_set(0);
  if (has_colors()) {
    start_color();
    use_default_colors();
    init_pair(PAIR_LIGHT_WHITE, COLOR_WHITE, COLOR_YELLOW);
    init_pair(PAIR_LIGHT_BLACK, COLOR_BLACK, COLOR_YELLOW);
    init_pair(PAIR_DARK_WHITE, COLOR_WHITE, COLOR_GREEN);
    init_pair(PAIR_DARK_BLACK, COLOR_BLACK, COLOR_GREEN);
    init_pair(PAIR_MARK_WHITE, COLOR_WHITE, COLOR_CYAN);
    init_pair(PAIR_MARK_BLACK, COLOR_BLACK, COLOR_CYAN);
    init_pair(PAIR_TITLE, COLOR_WHITE, COLOR_BLUE);
    init_pair(PAIR_MESSAGE, COLOR_YELLOW, -1);
    init_pair(PAIR_WINDOW, COLOR_BLACK, COLOR_WHITE);
  }
}

void terminal_end() { endwin(); }

namespace {

// The bytes of the first `cells` characters of UTF-8 text (one cell each).
std::size_t utf8_prefix(const std::string& text, int cells) {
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
  if (!title.empty()) put_text(top, left + 2, " " + title + " ", width - 4);
}

int wait_key(int wake_fd, int timeout_ms) {
  int key = getch();
  if (key != ERR) return key;
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_fd, POLLIN, 0}};
  int n = poll(fds, wake_fd >= 0 ? 2 : 1, timeout_ms);
  if (n < 0 && errno == EINTR) return getch();  // a resize arrives as KEY_RESIZE
  key = getch();
  return key == ERR ? -1 : key;
}

bool is_enter(int key) { return key == '\n' || key == '\r' || key == KEY_ENTER; }
bool is_backspace(int key) { return key == KEY_BACKSPACE || key == 127 || key == 8; }
