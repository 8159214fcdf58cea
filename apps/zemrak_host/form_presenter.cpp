#include "form_presenter.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <vector>

#include "terminal.h"
#include "text.h"

namespace {

// The sheet's frame: its longest help line ("Type the text." and the keys) fits.
constexpr int SHEET_WIDTH = 80;
// Keys typed on a list further apart than this begin a new choice.
constexpr std::chrono::milliseconds TYPE_AHEAD_PAUSE{1500};

// Dialog units to terminal cells: a cell is about 3 units wide and 8 high.
int cell_col(int x) { return x / 3; }
// Adding half a cell rounds to the nearest row: y = 11 gives row 1, y = 12 gives row 2.
int cell_row(int y) { return (y + 4) / 8; }

// Decides which controls Tab can reach: visible, enabled and of a kind that takes keys. Static
// text, pictures and up-downs are passed over; an up-down is worked through the edit it belongs
// to.
bool focus_stop(Dialog& d, int index) {
  DialogControlInfo info{};
  d.control_info(index, &info);
  if ((info.style & STYLE_HIDDEN) || !d.is_enabled(index)) return false;
  switch (info.kind) {
    case CONTROL_PUSH_BUTTON:
    case CONTROL_RADIO_BUTTON:
    case CONTROL_CHECK_BOX:
    case CONTROL_EDIT:
    case CONTROL_DROP_DOWN_LIST:
      return true;
    default:
      return false;
  }
}

// The up-down that steps this edit, or -1.
int spinner_of(Dialog& d, int edit) {
  // The link is stored on the up-down's side, as its buddy, so finding it from the edit takes a
  // search.
  for (int i = 0; i < d.control_count(); ++i)
    if (d.buddy(i) == edit) return i;
  return -1;
}

// Splits at newlines, then wraps each piece at spaces to at most width bytes. "one two three" at
// width 7 gives "one two" and "three". Empty text still gives one empty line, and a width of zero
// or less turns wrapping off.
std::vector<std::string> split_lines(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string rest = text;
  while (true) {
    std::size_t nl = rest.find('\n');
    std::string line = rest.substr(0, nl);
    while (static_cast<int>(line.size()) > width && width > 0) {
      // The search includes the position at width itself, so a word that ends exactly there stays
      // on the line. With no space, or only a leading one, the line is cut hard at width; a cut at
      // 0 would make no progress and loop for ever.
      std::size_t cut = line.rfind(' ', width);
      if (cut == std::string::npos || cut == 0) cut = width;
      lines.push_back(line.substr(0, cut));
      // The space at the cut is dropped, since the line break replaces it; after a hard cut the
      // next character is kept.
      line = line.substr(cut + (line[cut] == ' ' ? 1 : 0));
    }
    lines.push_back(line);
    if (nl == std::string::npos) break;
    rest = rest.substr(nl + 1);
  }
  return lines;
}

// Maps a 0xRRGGBB pixel to one of four characters by its brightness, weighting red, green and blue
// 3:6:1. Pure red gives 255 * 3 / 10 = 76, drawn ':', and pure green 153, drawn '.'.
char pixel_char(std::uint32_t pixel) {
  int r = (pixel >> 16) & 255, g = (pixel >> 8) & 255, b = pixel & 255;
  int light = (r * 3 + g * 6 + b) / 10;
  return light < 60 ? '#' : light < 150 ? ':' : light < 235 ? '.' : 'o';
}

}  // namespace

// The template's layout sits in the middle of a frame wider than it.
int FormPresenter::content_left(Dialog& dialog, const Frame& frame) const {
  std::int32_t w = 0, h = 0;
  dialog.size(&w, &h);
  return frame.left + std::max(2, (frame.width - cell_col(w)) / 2);
}

FormPresenter::Frame FormPresenter::frame_for(Dialog& dialog, int extra_rows, int min_width) const {
  int rows = 0;
  for (int i = 0; i < dialog.control_count(); ++i) {
    DialogControlInfo info{};
    dialog.control_info(i, &info);
    if (info.style & STYLE_HIDDEN) continue;
    rows = std::max(rows, cell_row(info.y + info.height));
  }
  std::int32_t w = 0, h = 0;
  dialog.size(&w, &h);
  int width = std::max({cell_col(w) + 4, 64, min_width});
  int height = rows + extra_rows + 2;
  width = std::min(width, COLS);
  height = std::min(height, LINES);
  return {std::max(0, (LINES - height) / 2), std::max(0, (COLS - width) / 2), height, width};
}

void FormPresenter::draw_controls(Dialog& d, int top, int left, int width, int focused) {
  for (int i = 0; i < d.control_count(); ++i) {
    DialogControlInfo info{};
    d.control_info(i, &info);
    if (info.style & STYLE_HIDDEN) continue;
    int row = top + cell_row(info.y), col = left + cell_col(info.x);
    int cells = std::max(3, cell_col(info.width));
    int room = std::max(1, left + width - col);
    std::string text = utf16_to_utf8(d.text(i));
    int attributes = (d.is_enabled(i) ? 0 : A_DIM) | (i == focused ? A_REVERSE : 0);
    attron(attributes);
    switch (info.kind) {
      case CONTROL_RADIO_BUTTON:
        put_text(row, col, (d.is_checked(i) ? "(*) " : "( ) ") + text, room);
        break;
      case CONTROL_CHECK_BOX:
        put_text(row, col, (d.is_checked(i) ? "[x] " : "[ ] ") + text, room);
        break;
      case CONTROL_PUSH_BUTTON:
        put_text(row, col, "< " + text + " >", room);
        break;
      case CONTROL_EDIT: {
        int inside = std::max(4, cells - 3);  // and a gap before the next control
        // A long text (a book's path) shows its end, where paths differ,
        // after a mark that says the start is left out.
        std::string shown = text.size() > static_cast<std::size_t>(inside)
                                ? "..." + text.substr(text.size() - (inside - 3))
                                : text + std::string(inside - text.size(), ' ');
        put_text(row, col, "[" + shown + "]", room);
        break;
      }
      case CONTROL_DROP_DOWN_LIST: {
        int selected = d.selected_row(i);
        std::string choice = selected >= 0 ? utf16_to_utf8(d.row_text(i, selected)) : "";
        int inside = std::max(4, cells - 2);
        choice.resize(inside - 2, ' ');
        put_text(row, col, "[" + choice + " v]", room);
        break;
      }
      case CONTROL_TEXT: {
        int text_width = std::min(room, std::max(cells, 1));
        if (!(info.style & (STYLE_MULTILINE | STYLE_CENTER))) text_width = room;
        std::vector<std::string> lines = split_lines(text, text_width);
        for (std::size_t k = 0; k < lines.size(); ++k) {
          int c = col;
          if (info.style & STYLE_CENTER)
            c = col + std::max(0, (text_width - static_cast<int>(lines[k].size())) / 2);
          put_text(row + static_cast<int>(k), c, lines[k], room);
        }
        break;
      }
      case CONTROL_BITMAP: {
        // The picture scaled into the control's cells (nearest pixel).
        DialogBitmap picture{};
        d.bitmap(i, &picture);
        if (!picture.pixels || picture.width <= 0 || picture.height <= 0) break;
        int rows = std::max(1, cell_row(info.y + info.height) - cell_row(info.y));
        // A pixel to a column when there is room: the rows are what is short.
        cells = std::min(std::max(cells, picture.width), room);
        for (int r = 0; r < rows; ++r) {
          std::string line;
          for (int c = 0; c < cells; ++c) {
            int x = c * picture.width / cells, y = (r * picture.height + picture.height / 2) / rows;
            line += pixel_char(picture.pixels[std::min(y, picture.height - 1) * picture.width + x]);
          }
          put_text(row + r, col - (cells - std::max(3, cell_col(info.width))) / 2, line, room);
        }
        break;
      }
      default:
        break;
    }
    attroff(attributes);
  }
}

// Digits or letters typed on a list pick the first row that begins with
// them, or whose number does ("15" is "Elo 1500"); false when none does.
bool FormPresenter::pick_typed_row(Dialog& d, int index, const std::string& typed) {
  for (int row = 0; row < d.row_count(index); ++row) {
    std::string text = utf16_to_utf8(d.row_text(index, row));
    std::string number = text.substr(std::min(text.size(), text.find_first_of("0123456789")));
    std::string small;
    for (char c : text) small += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (small.rfind(typed, 0) == 0 || (!number.empty() && number.rfind(typed, 0) == 0)) {
      d.select_row(index, row);
      return true;
    }
  }
  return false;
}

// Typing into an edit or changing a spin field or list; true when used.
bool FormPresenter::edit_key(Dialog& d, int index, int key) {
  DialogControlInfo info{};
  d.control_info(index, &info);
  if (info.kind == CONTROL_DROP_DOWN_LIST) {
    int rows = d.row_count(index), selected = d.selected_row(index);
    if (key == ' ') {
      d.select_row(index, (selected + 1) % std::max(1, rows));
      return true;
    }
    int step = key == KEY_DOWN    ? 1
               : key == KEY_UP    ? -1
               : key == KEY_NPAGE ? 10
               : key == KEY_PPAGE ? -10
               : key == KEY_END   ? rows
               : key == KEY_HOME  ? -rows
                                  : 0;
    if (!step) return false;
    d.select_row(index, std::clamp(selected + step, 0, std::max(0, rows - 1)));
    return true;
  }
  if (info.kind != CONTROL_EDIT) return false;
  int spinner = spinner_of(d, index);
  if (spinner >= 0) {
    int steps = key == KEY_UP      ? 1
                : key == KEY_DOWN  ? -1
                : key == KEY_PPAGE ? 10
                : key == KEY_NPAGE ? -10
                                   : 0;
    if (steps) {
      d.spin(spinner, steps);
      return true;
    }
  }
  std::u16string text = d.text(index);
  if (is_backspace(key)) {
    if (!text.empty()) text.pop_back();
    d.set_text(index, text.c_str());
    return true;
  }
  if (key >= 32 && key < 127) {
    text += static_cast<char16_t>(key);
    d.set_text(index, text.c_str());
    return true;
  }
  return false;
}

void FormPresenter::wait_cursor(std::int32_t on) {
  // Turning the cursor off draws nothing; the message stays until something is drawn over it.
  if (!on) return;
  put_text(LINES - 1, 0, "Please wait...");
  refresh();
}

void FormPresenter::run_dialog(Dialog* dialog) {
  Dialog& d = *dialog;
  bool done_button = true;  // a terminal has no title-bar close box: always offer one
  // The controls that take keys (the level's list), the first one focused; a
  // dialog without any (the About box) closes on Enter or Space.
  std::vector<int> order;
  for (int i = 0; i < d.control_count(); ++i)
    if (focus_stop(d, i)) order.push_back(i);
  int focus = order.empty() ? -1 : order[0];
  if (focus >= 0) d.set_focus(focus);
  std::string typed;  // what was typed on a list so far, to pick a row by
  auto last_typed = std::chrono::steady_clock::now();
  while (!d.has_ended()) {
    background_();
    std::string help;
    if (focus >= 0) {
      DialogControlInfo info{};
      d.control_info(focus, &info);
      help = info.kind == CONTROL_DROP_DOWN_LIST
                 ? "Up/Down/PgUp/PgDn or type a number to choose  Enter OK  Esc cancel"
                 : "Tab next  Space toggle  Enter OK  Esc cancel";
    }
    Frame f = frame_for(d, help.empty() ? 3 : 4, static_cast<int>(help.size()) + 4);
    attron(COLOR_PAIR(PAIR_WINDOW));
    draw_box(f.top, f.left, f.height, f.width, utf16_to_utf8(d.caption()));
    draw_controls(d, f.top + 1, content_left(d, f), f.width - 4, focus);
    int button_row = f.top + f.height - (help.empty() ? 2 : 3);
    if (done_button) {
      std::string done = (shell_flags_ & SHELL_DONE_BUTTON) ? "< Done >" : "< OK >";
      put_text(button_row, f.left + (f.width - static_cast<int>(done.size())) / 2, done);
    }
    if (!help.empty()) put_text(f.top + f.height - 2, f.left + 2, help, f.width - 4);
    attroff(COLOR_PAIR(PAIR_WINDOW));
    refresh();
    int key = wait_key(wake_fd_, 250);
    if (key < 0 || key == KEY_RESIZE) continue;
    bool typing = focus >= 0 && key < 128 && std::isalnum(key);
    // A pause, as in any list, starts a new number.
    const auto now = std::chrono::steady_clock::now();
    if (!typing || now - last_typed > TYPE_AHEAD_PAUSE) typed.clear();
    if (typing) last_typed = now;
    if (key == KEY_ESCAPE) {
      d.request_close();
    } else if (is_enter(key) || (focus < 0 && key == ' ')) {
      d.done();
    } else if (focus < 0) {
      continue;
    } else if ((key == KEY_TAB || key == KEY_BTAB) && order.size() > 1) {
      auto at = std::find(order.begin(), order.end(), focus) - order.begin();
      int count = static_cast<int>(order.size());
      focus = order[(at + (key == KEY_TAB ? 1 : count - 1)) % count];
      d.set_focus(focus);
    } else if (typing) {
      DialogControlInfo info{};
      d.control_info(focus, &info);
      if (info.kind != CONTROL_DROP_DOWN_LIST) {
        edit_key(d, focus, key);
        continue;
      }
      // "1", "15", "150": each digit narrows the choice; one that fits no
      // row starts again from itself.
      typed += static_cast<char>(std::tolower(key));
      if (!pick_typed_row(d, focus, typed)) {
        typed = std::string(1, static_cast<char>(std::tolower(key)));
        if (!pick_typed_row(d, focus, typed)) typed.clear();
      }
    } else {
      DialogControlInfo info{};
      d.control_info(focus, &info);
      if (key == ' ' && info.kind != CONTROL_DROP_DOWN_LIST && info.kind != CONTROL_EDIT)
        d.click(focus);
      else
        edit_key(d, focus, key == KEY_RIGHT ? KEY_DOWN : key == KEY_LEFT ? KEY_UP : key);
    }
  }
  erase();
}

void FormPresenter::run_sheet(PropertySheet* sheet) {
  // Focus: -1 the page tabs, 0.. the page's controls, BUTTON_OK, BUTTON_CANCEL.
  constexpr int TABS = -1, BUTTON_OK = 1000, BUTTON_CANCEL = 1001;
  int focus = TABS;
  auto stops = [&](Dialog& d) {
    std::vector<int> list{TABS};
    for (int i = 0; i < d.control_count(); ++i)
      if (focus_stop(d, i)) list.push_back(i);
    list.push_back(BUTTON_OK);
    list.push_back(BUTTON_CANCEL);
    return list;
  };
  auto move_focus = [&](Dialog& d, int to) {
    focus = to;
    d.set_focus(to >= 0 && to < BUTTON_OK ? to : -1);
  };
  while (!sheet->has_ended()) {
    Dialog* page = sheet->page(sheet->current_page());
    if (!page) {
      sheet->select_page(0);
      page = sheet->page(0);
      if (!page) return;
    }
    Dialog& d = *page;
    if (focus >= 0 && focus < BUTTON_OK && !focus_stop(d, focus)) move_focus(d, TABS);
    std::string help = "Tab next  Space toggle  Up/Down change  Enter OK  Esc cancel";
    if (focus >= 0 && focus < BUTTON_OK) {
      int spinner = spinner_of(d, focus);
      if (spinner >= 0) {
        std::int32_t low = 0, high = 0;
        d.range(spinner, &low, &high);
        help = "Up/Down " + std::to_string(low) + ".." + std::to_string(high) +
               "  PgUp/PgDn by 10  Tab next  Enter OK  Esc cancel";
      }
      if (input_panel_) help = "Type the text.  " + help;
    }
    background_();
    // As wide as the longest help line, so that none is cut and the frame
    // keeps its size as the focus moves.
    Frame f = frame_for(d, 6, SHEET_WIDTH);
    attron(COLOR_PAIR(PAIR_WINDOW));
    draw_box(f.top, f.left, f.height, f.width, utf16_to_utf8(sheet->caption()));
    int col = f.left + 2;
    for (int p = 0; p < sheet->page_count(); ++p) {
      std::string tab = utf16_to_utf8(sheet->page_title(p));
      tab = p == sheet->current_page() ? "[ " + tab + " ]" : "  " + tab + "  ";
      int attributes = (focus == TABS && p == sheet->current_page()) ? A_REVERSE : 0;
      attron(attributes);
      put_text(f.top + 1, col, tab);
      attroff(attributes);
      col += static_cast<int>(tab.size()) + 1;
    }
    put_text(f.top + 2, f.left + 1, std::string(f.width - 2, '-'));
    draw_controls(d, f.top + 3, content_left(d, f), f.width - 4, focus);
    int button_row = f.top + f.height - 3;
    std::string ok = (shell_flags_ & SHELL_DONE_BUTTON) ? "< OK (Done) >" : "< OK >";
    int ok_col = f.left + f.width / 2 - static_cast<int>(ok.size()) - 1;
    attron(focus == BUTTON_OK ? A_REVERSE : 0);
    put_text(button_row, ok_col, ok);
    attroff(A_REVERSE);
    attron(focus == BUTTON_CANCEL ? A_REVERSE : 0);
    put_text(button_row, f.left + f.width / 2 + 1, "< Cancel >");
    attroff(A_REVERSE);
    put_text(f.top + f.height - 2, f.left + 2, help, f.width - 4);
    attroff(COLOR_PAIR(PAIR_WINDOW));
    refresh();

    int key = wait_key(wake_fd_, 250);
    if (key < 0 || key == KEY_RESIZE) continue;
    std::vector<int> order = stops(d);
    auto at = std::find(order.begin(), order.end(), focus);
    int position = at == order.end() ? 0 : static_cast<int>(at - order.begin());
    int count = static_cast<int>(order.size());
    if (key == KEY_TAB || key == KEY_BTAB) {
      move_focus(d, order[(position + (key == KEY_TAB ? 1 : count - 1)) % count]);
    } else if (key == KEY_ESCAPE) {
      sheet->end(0);
    } else if (is_enter(key)) {
      int result = focus == BUTTON_CANCEL ? 0 : 1;
      move_focus(d, TABS);  // leaving a field first lets the page see its focus loss
      sheet->end(result);
    } else if (focus == TABS) {
      int pages = sheet->page_count(), current = sheet->current_page();
      if (key == KEY_RIGHT || key == ' ') sheet->select_page((current + 1) % pages);
      if (key == KEY_LEFT) sheet->select_page((current + pages - 1) % pages);
    } else if (focus == BUTTON_OK && key == ' ') {
      sheet->end(1);
    } else if (focus == BUTTON_CANCEL && key == ' ') {
      sheet->end(0);
    } else if (focus >= 0 && focus < BUTTON_OK) {
      DialogControlInfo info{};
      d.control_info(focus, &info);
      bool toggles = info.kind == CONTROL_CHECK_BOX || info.kind == CONTROL_RADIO_BUTTON ||
                     info.kind == CONTROL_PUSH_BUTTON;
      if (toggles && key == ' ')
        d.click(focus);
      else if (!edit_key(d, focus, key) && (key == KEY_DOWN || key == KEY_UP))
        move_focus(d, order[(position + (key == KEY_DOWN ? 1 : count - 1)) % count]);
    }
  }
  erase();
}
