// The screen: title, board, clocks and game, analysis lines, message and
// input line.
#include <algorithm>
#include <cstdio>

#include "host_app.h"
#include "terminal.h"

void HostApp::draw() {
  erase();
  if (COLS < 60 || LINES < 20) {
    put_text(0, 0, "The terminal is too small: zemrak-host needs 60 x 20.");
    put_text(1, 0, "Make it larger, or type quit and Enter.");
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
  draw_board(2, 1);
  int panel = 31;
  draw_panel(2, panel, COLS - panel - 1);
  int analysis_top = 13;
  draw_analysis(analysis_top, 1, COLS - 2, LINES - analysis_top - 3);
  attron(COLOR_PAIR(PAIR_MESSAGE) | A_BOLD);
  put_text(LINES - 2, 1, message_, COLS - 2);
  attroff(COLOR_PAIR(PAIR_MESSAGE) | A_BOLD);
  std::string prompt = prompt_ == Prompt::FEN         ? "FEN: "
                       : prompt_ == Prompt::WHO_FIRST ? "Who moves first, (y)ou or (e)ngine? "
                       : prompt_ == Prompt::SAVE_NAME ? "Save PGN as: "
                                                      : "Move or command (help): ";
  std::string shown = input_;
  int room = COLS - 3 - static_cast<int>(prompt.size());
  if (static_cast<int>(shown.size()) > room) shown = shown.substr(shown.size() - room);
  put_text(LINES - 1, 1, prompt + shown + "_");
  refresh();
}

void HostApp::draw_board(int top, int left) {
  const HostPosition& pos = game_.position();
  int from = -1, to = -1;
  if (!game_.moves().empty()) {
    from = game_.moves().back().move.from;
    to = game_.moves().back().move.to;
  }
  for (int r = 0; r < 8; ++r) {
    int rank = flipped_ ? r : 7 - r;
    put_text(top + r, left, std::to_string(rank + 1));
    for (int c = 0; c < 8; ++c) {
      int file = flipped_ ? 7 - c : c;
      int square = rank * 8 + file;
      char piece = pos.squares[square];
      bool light = (rank + file) % 2 == 1;
      bool marked = square == from || square == to;
      bool white_piece = piece >= 'A' && piece <= 'Z';
      short pair = marked  ? (white_piece ? PAIR_MARK_WHITE : PAIR_MARK_BLACK)
                   : light ? (white_piece ? PAIR_LIGHT_WHITE : PAIR_LIGHT_BLACK)
                           : (white_piece ? PAIR_DARK_WHITE : PAIR_DARK_BLACK);
      std::string cell = " . ";
      if (piece != '.')
        cell = std::string(" ") + piece + " ";
      else if (light)
        cell = "   ";
      if (marked) {
        cell[0] = '[';
        cell[2] = ']';
      }
      int attributes = COLOR_PAIR(pair) | (white_piece ? A_BOLD : 0);
      attron(attributes);
      put_text(top + r, left + 2 + c * 3, cell);
      attroff(attributes);
    }
  }
  std::string files;
  for (int c = 0; c < 8; ++c)
    files += std::string(" ") + static_cast<char>('a' + (flipped_ ? 7 - c : c)) + " ";
  put_text(top + 8, left + 2, files);
  put_text(top + 9, left, "White: capitals  Black: small");
}

void HostApp::draw_panel(int top, int left, int width) {
  if (width < 20) return;
  TimeControl control = clocks_.time_control();
  int white_ms = 0, black_ms = 0, to_go = 0;
  clocks_.read(&white_ms, &black_ms, &to_go);
  bool white_moves = game_.position().white_to_move;
  auto clock_line = [&](bool white, int ms) {
    std::string name = white ? "White" : "Black";
    std::string who = analysing_ ? "" : (white == human_white_ ? " (you)" : " (engine)");
    std::string marker = (white == white_moves && game_.result().empty()) ? "> " : "  ";
    std::string time = analysing_ ? "" : control.fixed_seconds ? "--:--" : clock_text(ms);
    std::string line = marker + name + who;
    line.resize(18, ' ');
    return line + time;
  };
  put_text(top, left, clock_line(true, white_ms), width);
  put_text(top + 1, left, clock_line(false, black_ms), width);
  std::string tc = "Time control: " + time_control_text(control);
  if (!control.fixed_seconds && control.moves_per_period && !analysing_)
    tc += "  (" + std::to_string(to_go) + " to go)";
  put_text(top + 2, left, tc, width);
  std::string status;
  if (!game_.result().empty())
    status = "Game over: " + game_.result() + "  " + game_.result_reason();
  else if (analysing_)
    status = "Analysing (enter moves for either side)";
  else if (engine_thinking_)
    status = "Engine is thinking...";
  else if (human_to_move())
    status = std::string("Your move (") + (white_moves ? "White" : "Black") + ")";
  else
    status = "Engine to move: type go";
  if (in_check(game_.position()) && game_.result().empty()) status += "  Check!";
  attron(A_BOLD);
  put_text(top + 3, left, status, width);
  attroff(A_BOLD);
  if (!game_.moves().empty()) {
    const GameMove& last = game_.moves().back();
    put_text(top + 4, left, "Last move: " + last.coordinate + " (" + last.san + ")", width);
  }
  // The move list, the latest lines that fit.
  std::vector<std::string> lines;
  std::string line;
  HostPosition start{};
  position_from_fen(start, game_.start_fen());
  bool turn = start.white_to_move;
  int number = start.fullmove_number;
  for (std::size_t i = 0; i < game_.moves().size(); ++i) {
    std::string word;
    if (turn)
      word = std::to_string(number) + ". ";
    else if (i == 0)
      word = std::to_string(number) + "... ";
    word += game_.moves()[i].san;
    if (!line.empty() && static_cast<int>(line.size() + word.size() + 1) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    if (!turn) ++number;
    turn = !turn;
  }
  if (!line.empty()) lines.push_back(line);
  int rows = 4, first = std::max(0, static_cast<int>(lines.size()) - rows);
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
  // The columns: depth, score (side to move), nodes, speed, seconds, line.
  char row[96];
  std::snprintf(row, sizeof row, "%5s %10s %9s %6s %6s  %s", "depth", "score", "nodes", "kn/s",
                "time", "line");
  attron(A_DIM);
  put_text(top + 1, left, row, width);
  attroff(A_DIM);
  for (int i = 0; i < rows - 2 && i < static_cast<int>(analysis_.size()); ++i) {
    const AnalysisLine& a = analysis_[i];
    std::snprintf(row, sizeof row, "%5d %10s %9d %6d %6.1f  ", a.depth, a.score.c_str(), a.nodes,
                  a.knps, a.time_ms / 1000.0);
    put_text(top + 2 + i, left, row + a.line, width);
  }
}
