// The help screen: every command, on as many lines as the terminal needs,
// scrolled when they do not fit.
#include <algorithm>
#include <string>
#include <vector>

#include "host_app.h"
#include "host_settings.h"
#include "terminal.h"

namespace {

// One command: `what` goes in the left column, `text` is wrapped in the right one.
struct HelpEntry {
  const char* what;
  const char* text;
};

const HelpEntry COMMANDS[] = {
    {"e4 Nf3 exd5 O-O e8=Q",
     "a move in standard notation (0-0 for O-O too); piece letters in either case, but b is "
     "always the b-file: bxc3 is a pawn's capture, Bxc3 a bishop's"},
    {"e2e4 e7e8q", "a move in coordinates"},
    {"undo",
     "take back your last move and the engine's reply, or your move while the engine "
     "thinks on it; the clocks go back too (Game menu: Take back move)"},
    {"go",
     "\"Move !\": the engine moves now; on your turn it plays your side and you take "
     "the other"},
    {"new, white, black", "a new game, you with White (new, white) or with Black"},
    {"fen [FEN]",
     "a new game from a position, you to move; without a FEN it asks for one, "
     "and who moves first"},
    {"analyse",
     "analysis of the position: enter moves for either side, undo takes one back; "
     "analyse again returns to the game, which stays as it was"},
    {"hint", "the engine's move for you from a second's search, not played"},
    {"review [MS]",
     "the game so far annotated by the engine (MS milliseconds per position, 500 if not "
     "given): saved as NAME.review.pgn beside the game's file (in this folder for an unsaved "
     "game), its score drawn over the game with the mistakes marked; Esc stops it"},
    {"resign", "end the game as a loss (asks first)"},
    {"save [FILE]",
     "add the game played to a PGN file (zemrak-game.pgn, or the last file "
     "used); saving the same game again replaces its copy"},
    {"load FILE [N]",
     "resume the last game of a PGN file, or its game N; the side named "
     "\"You\" is yours, else the side to move"},
    {"autosave on|off", "add every finished game to the PGN file by itself"},
    {"options, level", "the engine's settings; its playing strength (full, or an Elo rating)"},
    {"about, show", "the engine's About box; its analysis shown or hidden"},
    {"menu, game", "the Engine menu (F2) and the Game menu (F3)"},
    {"flip", "turn the board"},
    {"help, ?", "this list"},
    {"quit, Ctrl-C", "leave; a game that is not saved is offered for saving first"},
};

// A note that ends in a space is unfinished: help_lines() completes it with the settings path and
// a full stop. Keep that last space when editing, and give other notes none.
const char* const NOTES[] = {
    "After a takeback the engine gets the position as a FEN, so it no longer sees repetitions "
    "of positions from before that point; this host's record of the game keeps them and still "
    "ends the game on the third repetition.",
    "Esc clears the input line. The time control and autosave are kept in ",
};

// Words of text on lines of at most `width` characters.
std::vector<std::string> wrapped(const std::string& text, int width) {
  // Words are gathered character by character and placed whole. With width 5, "aa bb cc" gives "aa
  // bb" and "cc", since adding the third word would make 8 characters.
  std::vector<std::string> lines;
  std::string line, word;
  auto flush_word = [&] {
    // Runs of spaces end here with an empty word, so they count as one.
    if (word.empty()) return;
    // A word longer than the width is not broken; it gets a line to itself that runs over.
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    word.clear();
  };
  for (char c : text) {
    if (c == ' ')
      flush_word();
    else
      word += c;
  }
  // The last word has no space after it to flush it.
  flush_word();
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> help_lines(int width) {
  std::vector<std::string> lines = {"Commands (type them and Enter):", ""};
  // A third of the width, at most 24 columns: a width of 78 gives 24, a width of 60 gives 20.
  int column = std::min(24, width / 3);
  for (const HelpEntry& e : COMMANDS) {
    std::string what = "  " + std::string(e.what);
    std::vector<std::string> text = wrapped(e.text, std::max(20, width - column));
    // An entry that would touch or cross the text column gets its own line, and its text starts on
    // the next. The first entry is 22 characters with its indent, so it stands beside its text
    // with a column of 24 but apart with one of 20.
    bool apart = static_cast<int>(what.size()) >= column;
    if (apart) lines.push_back(what);
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Only the first text line carries the command; the others are indented by blanks of the
      // same width.
      std::string head = i == 0 && !apart ? what : "";
      head.resize(column, ' ');
      lines.push_back(head + text[i]);
    }
  }
  lines.push_back("");
  for (const char* note : NOTES) {
    std::string text = note;
    if (text.back() == ' ') text += host_settings_path() + ".";
    for (const std::string& line : wrapped(text, width)) lines.push_back(line);
  }
  return lines;
}

}  // namespace

// Runs its own key loop until the person leaves or the terminal is interrupted. It calls
// take_events() and check_flags() on each pass, as popup() does, so that work goes on while the
// help is open.
void HostApp::help_screen() {
  int scroll = 0;
  while (true) {
    take_events();
    check_flags();
    // Wrapped again on each pass, because a resize changes the line breaks and the number of
    // lines.
    std::vector<std::string> lines = help_lines(COLS - 2);
    // The title and the footer take one row each.
    int rows = std::max(1, LINES - 2);
    int most = std::max(0, static_cast<int>(lines.size()) - rows);
    // The keys below change `scroll` without checking it; this brings it back into range before it
    // is used as an index. It also corrects a position that a resize has put past the end.
    scroll = std::clamp(scroll, 0, most);
    erase();
    attron(COLOR_PAIR(PAIR_TITLE) | A_BOLD);
    std::string title = " zemrak-host help";
    title.resize(COLS, ' ');
    put_text(0, 0, title);
    attroff(COLOR_PAIR(PAIR_TITLE) | A_BOLD);
    for (int i = 0; i < rows && scroll + i < static_cast<int>(lines.size()); ++i)
      put_text(1 + i, 1, lines[scroll + i], COLS - 2);
    std::string footer = most > 0 ? "Up/Down, PgUp/PgDn: more   Esc, q or Enter: back"
                                  : "Esc, q or Enter: back to the game";
    if (most > 0)
      footer += "   (lines " + std::to_string(scroll + 1) + "-" +
                std::to_string(std::min<int>(scroll + rows, lines.size())) + " of " +
                std::to_string(lines.size()) + ")";
    attron(A_REVERSE);
    put_text(LINES - 1, 0, " " + footer + " ");
    attroff(A_REVERSE);
    refresh();
    // The wait may end without a key. No test below then matches, and the next pass repaints.
    int key = wait_key(queue_.wake_fd(), 250);
    if (terminal_interrupted() || key == KEY_ESCAPE || key == 'q' || is_enter(key)) break;
    // A page is one line less than the screen shows, so the last line read stays visible at the
    // top.
    if (key == KEY_DOWN || key == ' ') scroll += key == ' ' ? rows - 1 : 1;
    if (key == KEY_UP) --scroll;
    if (key == KEY_NPAGE) scroll += rows - 1;
    if (key == KEY_PPAGE) scroll -= rows - 1;
    if (key == KEY_HOME) scroll = 0;
    if (key == KEY_END) scroll = most;
  }
  erase();
}
