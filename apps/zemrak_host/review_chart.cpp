#include "review_chart.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis_svg.h"

namespace {

// Eighths of a cell filled from its foot: U+2581..U+2588.
const char* const LOWER_BLOCKS[9] = {" ", "▁", "▂", "▃", "▄", "▅", "▆", "▇", "█"};

struct Column {
  double pawns = 0.0;
  bool known = false;
  Judgement worst = Judgement::NONE;
  int ply = -1;  // the ply of the column's last position (-1: the start)
};

}  // namespace

std::vector<std::string> review_chart_rows(const GameReview& review, int width, int height) {
  height = std::max(2, height - height % 2);
  width = std::max(1, width);
  const int positions = review.positions();
  const int per_column = (positions + width - 1) / width;
  std::vector<Column> columns((positions + per_column - 1) / per_column);
  for (int k = 0; k < positions; ++k) {
    Column& column = columns[k / per_column];
    const bool start = k == 0;
    const bool known = start ? review.start_analysed : review.plies[k - 1].analysed;
    if (known) {
      column.pawns = chart_pawns(start ? review.start_eval : review.plies[k - 1].eval_after);
      column.known = true;
    }
    if (!start) column.worst = std::max(column.worst, review.plies[k - 1].judgement);
    column.ply = k - 1;
  }
  // A short game's columns are widened to fill the chart (up to 4 cells).
  const int repeat = std::clamp(width / static_cast<int>(columns.size()), 1, 4);
  const int half = height / 2;
  const double unit = double(CHART_PAWNS) / half;  // pawns per row
  std::vector<std::string> rows(height);
  for (const Column& column : columns) {
    for (int r = 0; r < height; ++r) {
      std::string cell = " ";
      if (column.known && r < half && column.pawns > 0.0) {
        // Row r counts down from the top; its share of the bar from below.
        const double fill = std::clamp(column.pawns / unit - (half - 1 - r), 0.0, 1.0);
        cell = LOWER_BLOCKS[static_cast<int>(std::lround(fill * 8))];
      } else if (column.known && r >= half && column.pawns < 0.0) {
        // Down from the middle line: only halves hang from a cell's top.
        const double fill = std::clamp(-column.pawns / unit - (r - half), 0.0, 1.0);
        cell = fill >= 0.75 ? "█" : fill >= 0.25 ? "▀" : " ";
      } else if (r == half - 1 && column.known && column.pawns == 0.0) {
        cell = "▁";
      }
      for (int i = 0; i < repeat; ++i) rows[r] += cell;
    }
  }
  std::string marks, numbers(columns.size() * repeat, ' ');
  for (const Column& column : columns)
    marks += CHART_MARKS[static_cast<int>(column.worst)] + std::string(repeat - 1, ' ');
  // Move numbers at White's moves, every 10th (or 5th when there is room).
  const int every = per_column == 1 && columns.size() <= 60 ? 5 : 10;
  for (std::size_t column = 0; column < columns.size(); ++column) {
    const int ply = columns[column].ply;
    const std::size_t c = column * repeat;
    if (ply < 0) continue;
    const PlyReview& p = review.plies[ply];
    if (p.mover != WHITE || p.move_number % every != 0) continue;
    const std::string label = std::to_string(p.move_number);
    const bool free = c + label.size() <= numbers.size() && (c == 0 || numbers[c - 1] == ' ') &&
                      numbers.find_first_not_of(' ', c) >= c + label.size();
    if (free) numbers.replace(c, label.size(), label);
  }
  rows.push_back(marks);
  rows.push_back(numbers);
  return rows;
}

std::vector<std::string> review_judged_moves(const GameReview& review) {
  std::vector<std::string> lines;
  for (const PlyReview& ply : review.plies) {
    if (ply.judgement == Judgement::NONE) continue;
    std::string line = std::to_string(ply.move_number) + (ply.mover == WHITE ? ". " : "... ") +
                       ply.san + judgement_glyph(ply.judgement) + " " +
                       judgement_word(ply.judgement) + " (" + value_for_side_text(ply.eval_after);
    if (!ply.best_line.empty()) line += "; " + ply.best_line[0] + " was best";
    lines.push_back(line + ")");
  }
  return lines;
}
