// The screen: title, board, clocks and game, analysis lines, message and
// input line. The board's squares grow with the terminal.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host_app.h"
#include "score_text.h"
#include "terminal.h"

namespace {

// Width and height of one board square in terminal cells.
struct SquareSize {
  int width, height;
};

// The smallest screen the layout is made for: the title, the board with its
// panel and the engine's forms all fit.
constexpr int MIN_COLS = 80;
constexpr int MIN_LINES = 24;

// The largest squares that leave room for the side panel and for a few
// analysis lines: 3 x 1 cells in 80 x 24, 5 x 2 from 84 x 27, 7 x 3 from
// 102 x 35.
SquareSize square_size(int lines, int cols) {
  // Largest first, because the loop returns the first size that fits. A size must fit in both
  // directions: a terminal of 120 columns and 30 lines has the width for 7 x 3 but not the 35
  // lines, so it gets 5 x 2, which needs 84 columns and 27 lines.
  const SquareSize SIZES[] = {{7, 3}, {5, 2}};
  for (const SquareSize& s : SIZES)
    if (lines >= 8 * s.height + 11 && cols >= 2 + 8 * s.width + 42) return s;
  return {3, 1};
}

// U+2654..U+2659 white king..pawn, U+265A..U+265F black: three UTF-8 bytes each.
std::string figurine(char piece) {
  // The order follows the code points, so a letter's index is its offset from U+2654. A character
  // that is not in the list becomes one blank.
  static const char* const ORDER = "KQRBNPkqrbnp";
  const char* p = std::strchr(ORDER, piece);
  if (!p) return " ";
  // The knight N has index 4, giving U+2658, which the masks below split into the bytes E2 99 98.
  int code = 0x2654 + static_cast<int>(p - ORDER);
  return {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
          static_cast<char>(0x80 | (code & 0x3F))};
}

}  // namespace

void HostApp::draw() {
  erase();
  if (COLS < MIN_COLS || LINES < MIN_LINES) {
    // Word by word, so that the figures show in a terminal of any width.
    const std::string text = "The terminal is too small: zemrak-host needs " +
                             std::to_string(MIN_COLS) + " x " + std::to_string(MIN_LINES) +
                             " (this one is " + std::to_string(COLS) + " x " +
                             std::to_string(LINES) + "). Make it larger, or type quit and Enter.";
    int row = 0;
    std::string line;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = text.find(' ', at);
      if (end == std::string::npos) end = text.size();
      std::string word = text.substr(at, end - at);
      if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > COLS) {
        put_text(row++, 0, line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
      at = end + 1;
    }
    put_text(row, 0, line);
    refresh();
    return;
  }
  attron(COLOR_PAIR(PAIR_TITLE) | A_BOLD);
  std::string title = " zemrak-host  |  " + engine_name_ + "  |  " +
                      (analysing_ ? std::string("analysis")
                                  : std::string("you play ") + (human_white_ ? "White" : "Black")) +
                      "  |  F2 Engine menu  F3 Game menu";
  title.resize(COLS, ' ');
  put_text(0, 0, title);
  attroff(COLOR_PAIR(PAIR_TITLE) | A_BOLD);

  SquareSize size = square_size(LINES, COLS);
  draw_board(2, 1, size.width, size.height);
  bool legend = style_ != BoardStyle::FIGURINES;
  int board_rows = 8 * size.height + 1 + (legend ? 1 : 0);
  int panel = 1 + 2 + 8 * size.width + 3;
  draw_panel(2, panel, COLS - panel - 1, 8 * size.height + 1);
  int analysis_top = 2 + board_rows + 1;
  // A message longer than the line takes the line above it too, cut at a
  // space, rather than losing its end.
  std::vector<std::string> message = {message_};
  const std::size_t room_cols = static_cast<std::size_t>(COLS - 2);
  if (message_.size() > room_cols) {
    std::size_t cut = message_.rfind(' ', room_cols);
    if (cut == std::string::npos || cut == 0) cut = room_cols;
    message = {message_.substr(0, cut), message_.substr(cut + (message_[cut] == ' ' ? 1 : 0))};
  }
  const int message_rows = static_cast<int>(message.size());
  draw_analysis(analysis_top, 1, COLS - 2, LINES - analysis_top - 2 - message_rows);

  attron(COLOR_PAIR(PAIR_MESSAGE) | A_BOLD);
  for (int i = 0; i < message_rows; ++i)
    put_text(LINES - 1 - message_rows + i, 1, message[i], COLS - 2);
  attroff(COLOR_PAIR(PAIR_MESSAGE) | A_BOLD);
  std::string prompt = prompt_ == Prompt::FEN          ? "FEN: "
                       : prompt_ == Prompt::WHO_FIRST  ? "Who moves first, (y)ou or (e)ngine? "
                       : prompt_ == Prompt::SAVE_NAME  ? "Save PGN as: "
                       : prompt_ == Prompt::LOAD_NAME  ? "Load PGN file [game number]: "
                       : prompt_ == Prompt::SAVE_FIRST ? "Save the game? (y/n) "
                       : prompt_ == Prompt::RESIGN     ? "Resign the game? (y/n) "
                                                       : "Move or command (help): ";
  std::string shown = input_;
  int room = COLS - 3 - static_cast<int>(prompt.size());
  if (static_cast<int>(shown.size()) > room) shown = shown.substr(shown.size() - room);
  bool question = prompt_ == Prompt::SAVE_FIRST || prompt_ == Prompt::RESIGN;
  put_text(LINES - 1, 1, prompt + shown + (question ? "" : "_"));
  refresh();
}

// Draws the squares from the top left of the screen, whichever side is at the bottom. Each square
// is `height` lines of `width` columns, with the piece on the middle line.
void HostApp::draw_board(int top, int left, int width, int height) {
  const Game& game = board_game();
  const HostPosition& pos = game.position();
  // -1 equals no square index, so nothing is marked before the first move.
  int from = -1, to = -1;
  if (!game.moves().empty()) {
    from = game.moves().back().move.from;
    to = game.moves().back().move.to;
  }
  bool coloured = style_ != BoardStyle::LETTERS;
  int middle = height / 2;
  for (int r = 0; r < 8; ++r) {
    // Turning the board reverses ranks and files together: the top left square is a8 normally and
    // h1 when flipped.
    int rank = flipped_ ? r : 7 - r;
    int row = top + r * height;
    put_text(row + middle, left, std::to_string(rank + 1));
    for (int c = 0; c < 8; ++c) {
      int file = flipped_ ? 7 - c : c;
      int square = rank * 8 + file;
      char piece = pos.squares[square];
      // a1 has rank and file 0, an even sum, and is dark.
      bool light = (rank + file) % 2 == 1;
      bool marked = square == from || square == to;
      bool white_piece = piece >= 'A' && piece <= 'Z';
      SquareTone tone =
          marked ? (light ? TONE_MARK_LIGHT : TONE_MARK_DARK) : (light ? TONE_LIGHT : TONE_DARK);
      // Figurines are told apart by their shapes and all drawn in black ink,
      // as in a printed diagram; letters by their case and ink.
      bool white_ink = style_ != BoardStyle::FIGURINES && white_piece;
      std::string blank(width, ' ');
      std::string cell = blank;
      std::string mark = style_ == BoardStyle::FIGURINES ? "  " : "[]";
      if (piece != '.') {
        std::string shown =
            style_ == BoardStyle::FIGURINES ? figurine(piece) : std::string(1, piece);
        // The padding is counted in columns, not from shown.size(), because a figurine is three
        // bytes but is laid out as one column. At width 5 that is two blanks, the piece, two
        // blanks.
        cell = blank.substr(0, width / 2) + shown + blank.substr(0, width - width / 2 - 1);
      } else if (!coloured && !light) {
        // Plain letters have no square colours to rely on, so an empty dark square shows a dot
        // instead.
        cell[width / 2] = '.';
      }
      // Brackets round the squares of the last move; with figurines the mark is blank and the
      // square's tone alone shows it. At width 5 they go to columns 1 and 3, as in " [N] ".
      if (marked && mark[0] != ' ') {
        cell[width / 2 - 1] = mark[0];
        cell[cell.size() - (width - width / 2 - 1)] = mark[1];
      }
      int attributes = COLOR_PAIR(square_pair(tone, white_ink)) | (white_ink ? A_BOLD : 0);
      attron(attributes);
      for (int line = 0; line < height; ++line)
        put_text(row + line, left + 2 + c * width, line == middle ? cell : blank);
      attroff(attributes);
    }
  }
  std::string files;
  for (int c = 0; c < 8; ++c) {
    std::string cell(width, ' ');
    // The same middle column as the pieces, so the letters stand under them.
    cell[width / 2] = static_cast<char>('a' + (flipped_ ? 7 - c : c));
    files += cell;
  }
  put_text(top + 8 * height, left + 2, files);
  if (style_ != BoardStyle::FIGURINES)
    put_text(top + 8 * height + 1, left, "White: capitals  Black: small");
}

// Fills fixed rows from the top: two clocks, time control, status and last move. The move list
// gets what is left of `rows`.
void HostApp::draw_panel(int top, int left, int width, int rows) {
  if (width < 20) return;
  const Game& game = board_game();
  TimeControl control = clocks_.time_control();
  int white_ms = 0, black_ms = 0, to_go = 0;
  clocks_.read(&white_ms, &black_ms, &to_go);
  bool white_moves = game.position().white_to_move;
  auto clock_line = [&](bool white, int ms) {
    std::string name = white ? "White" : "Black";
    std::string who = analysing_ ? "" : (white == human_white_ ? " (you)" : " (engine)");
    std::string marker = (white == white_moves && game.result().empty()) ? "> " : "  ";
    std::string time = analysing_ ? "" : control.fixed_seconds ? "--:--" : clock_text(ms);
    std::string line = marker + name + who;
    // The longest label, "> White (engine)", has 16 characters, so padding to 18 lines up both
    // times.
    line.resize(18, ' ');
    return line + time;
  };
  put_text(top, left, clock_line(true, white_ms), width);
  put_text(top + 1, left, clock_line(false, black_ms), width);
  std::string tc = "Time control: " + time_control_text(control);
  if (!control.fixed_seconds && control.moves_per_period && !analysing_)
    tc += "  (" + std::to_string(to_go) + " to go)";
  put_text(top + 2, left, tc, width);
  // The first case that holds wins: a result hides the other states, and analysis comes before any
  // talk of whose turn it is.
  std::string status;
  if (!game.result().empty())
    status = "Game over: " + game.result() + "  " + game.result_reason();
  else if (analysing_)
    status = "Analysing (enter moves for either side)";
  else if (engine_thinking_)
    status = "Engine is thinking...";
  else if (human_to_move())
    status = std::string("Your move (") + (white_moves ? "White" : "Black") + ")";
  else
    status = "Engine to move: type go";
  if (in_check(game.position()) && game.result().empty()) status += "  Check!";
  attron(A_BOLD);
  put_text(top + 3, left, status, width);
  attroff(A_BOLD);
  if (!game.moves().empty()) {
    const GameMove& last = game.moves().back();
    put_text(top + 4, left, "Last move: " + last.san + " (" + last.coordinate + ")", width);
  }
  // The move list, the latest lines that fit.
  std::vector<std::string> lines;
  std::string line;
  // Numbering starts from the game's own first position, since a game set up from a FEN may begin
  // with Black to move and at a later move number.
  HostPosition start = game.position_at(0);
  bool turn = start.white_to_move;
  int number = start.fullmove_number;
  // Number and move form one word, so a line never breaks between them. A start with Black to move
  // at 12 gives "12... Nf6", then "13. e4 e5": the number rises after each Black move.
  for (std::size_t i = 0; i < game.moves().size(); ++i) {
    std::string word;
    if (turn)
      word = std::to_string(number) + ". ";
    else if (i == 0)
      word = std::to_string(number) + "... ";
    word += game.moves()[i].san;
    if (!line.empty() && static_cast<int>(line.size() + word.size() + 1) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    if (!turn) ++number;
    turn = !turn;
  }
  if (!line.empty()) lines.push_back(line);
  // Five rows are taken above. With 9 rows, 4 remain, so of 10 lines those with index 6 to 9 are
  // shown.
  int room = std::max(1, rows - 5), first = std::max(0, static_cast<int>(lines.size()) - room);
  for (int i = first; i < static_cast<int>(lines.size()); ++i)
    put_text(top + 5 + i - first, left, lines[i], width);
}

void HostApp::draw_analysis(int top, int left, int width, int rows) {
  if (rows < 3) return;
  attron(A_BOLD);
  if (!show_analysis_) {
    put_text(top, left, "Analysis hidden (Engine menu: Show analysis...)", width);
    attroff(A_BOLD);
    return;
  }
  put_text(top, left, "Analysis" + (statistics_.empty() ? "" : "   " + statistics_), width);
  attroff(A_BOLD);
  // The columns: depth, score (the side named), nodes, speed, seconds, line.
  char row[128];
  std::snprintf(row, sizeof row, "%5s %-17s %9s %6s %6s  %s", "depth", "score", "nodes", "kn/s",
                "time", "line");
  attron(A_DIM);
  put_text(top + 1, left, row, width);
  attroff(A_DIM);
  for (int i = 0; i < rows - 2 && i < static_cast<int>(analysis_.size()); ++i) {
    const AnalysisLine& a = analysis_[i];
    std::snprintf(row, sizeof row, "%5d %-17s %9d %6d %6.1f  ", a.depth,
                  side_score_text(a.score, a.white_searched).c_str(), a.nodes, a.knps,
                  a.time_ms / 1000.0);
    put_text(top + 2 + i, left, row + a.line, width);
  }
}
