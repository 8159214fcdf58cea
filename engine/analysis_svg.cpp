#include "engine/analysis_svg.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/analysis_pgn.h"
#include "search/score.h"

namespace {

constexpr int WIDTH = 800, HEIGHT = 320;
constexpr int LEFT = 44, RIGHT = 16, TOP = 34, BOTTOM = 40;
constexpr int PLOT_W = WIDTH - LEFT - RIGHT, PLOT_H = HEIGHT - TOP - BOTTOM;

struct MarkStyle {
  Judgement judgement;
  const char* colour;
  double radius;
};
constexpr MarkStyle MARK_STYLES[] = {
    {Judgement::INACCURACY, "#e6b800", 3.5},
    {Judgement::MISTAKE, "#e07000", 4.5},
    {Judgement::BLUNDER, "#d01010", 5.5},
};

std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // Control bytes are not allowed in XML 1.0.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
    }
  }
  return out;
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

}  // namespace

double chart_pawns(int white_value) {
  if (is_mate_value(white_value)) return white_value > 0 ? CHART_PAWNS : -CHART_PAWNS;
  return std::clamp(white_value / 100.0, -double(CHART_PAWNS), double(CHART_PAWNS));
}

std::string review_svg(const GameReview& review) {
  const int plies = static_cast<int>(review.plies.size());
  const double step = plies > 0 ? double(PLOT_W) / plies : 0.0;
  const auto x_of = [&](int position) { return LEFT + position * step; };
  const auto y_of = [&](double pawns) {
    return TOP + PLOT_H / 2.0 - pawns * PLOT_H / (2.0 * CHART_PAWNS);
  };

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(WIDTH) +
         "\" height=\"" + std::to_string(HEIGHT) + "\" viewBox=\"0 0 " + std::to_string(WIDTH) +
         " " + std::to_string(HEIGHT) + "\" font-family=\"sans-serif\" font-size=\"11\">\n";
  const std::string white = review.tag("White"), black = review.tag("Black");
  svg += "<title>" +
         escaped((white.empty() ? "?" : white) + " - " + (black.empty() ? "?" : black) + " " +
                 result_text(review.result)) +
         "</title>\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  // White's half above the middle line, Black's below.
  svg += "<rect x=\"" + std::to_string(LEFT) + "\" y=\"" + std::to_string(TOP) + "\" width=\"" +
         std::to_string(PLOT_W) + "\" height=\"" + number(PLOT_H / 2.0) + "\" fill=\"#f2f2f2\"/>\n";
  svg += "<rect x=\"" + std::to_string(LEFT) + "\" y=\"" + number(TOP + PLOT_H / 2.0) +
         "\" width=\"" + std::to_string(PLOT_W) + "\" height=\"" + number(PLOT_H / 2.0) +
         "\" fill=\"#c8c8c8\"/>\n";
  svg += "<text x=\"" + std::to_string(LEFT) + "\" y=\"20\" font-size=\"13\">" +
         escaped((white.empty() ? "?" : white) + " - " + (black.empty() ? "?" : black) + "  " +
                 result_text(review.result)) +
         "</text>\n";

  // Pawn lines and their labels.
  for (int pawns = -CHART_PAWNS; pawns <= CHART_PAWNS; ++pawns) {
    const std::string y = number(y_of(pawns));
    svg += "<line x1=\"" + std::to_string(LEFT) + "\" y1=\"" + y + "\" x2=\"" +
           std::to_string(LEFT + PLOT_W) + "\" y2=\"" + y + "\" stroke=\"" +
           (pawns == 0 ? "#606060" : "#e0e0e0") + "\" stroke-width=\"" +
           (pawns == 0 ? "1" : "0.5") + "\"/>\n";
    if (pawns % 2 == 0)
      svg += "<text x=\"" + std::to_string(LEFT - 6) + "\" y=\"" + number(y_of(pawns) + 4) +
             "\" text-anchor=\"end\">" + (pawns > 0 ? "+" : "") + std::to_string(pawns) +
             "</text>\n";
  }

  // Move numbers under White's moves: every one in short games, every 5th,
  // 10th or 20th in longer ones.
  const int moves = (plies + 1) / 2;
  const int every = moves <= 12 ? 1 : moves <= 40 ? 5 : moves <= 100 ? 10 : 20;
  for (int i = 0; i < plies; ++i) {
    const PlyReview& ply = review.plies[i];
    if (ply.mover != 0 || ply.move_number % every != 0) continue;
    const std::string x = number(x_of(i + 1));
    svg += "<line x1=\"" + x + "\" y1=\"" + std::to_string(TOP) + "\" x2=\"" + x + "\" y2=\"" +
           std::to_string(TOP + PLOT_H) + "\" stroke=\"#b0b0b0\" stroke-width=\"0.5\"/>\n";
    svg += "<text x=\"" + x + "\" y=\"" + std::to_string(TOP + PLOT_H + 14) +
           "\" text-anchor=\"middle\">" + std::to_string(ply.move_number) + "</text>\n";
  }
  svg += "<text x=\"" + std::to_string(LEFT + PLOT_W / 2) + "\" y=\"" + std::to_string(HEIGHT - 8) +
         "\" text-anchor=\"middle\">move</text>\n";

  // The curve over the positions analysed, and the area it closes with the
  // middle line.
  std::vector<std::pair<double, double>> points;
  if (review.start_analysed) points.emplace_back(x_of(0), y_of(chart_pawns(review.start_eval)));
  for (int i = 0; i < plies; ++i)
    if (review.plies[i].analysed)
      points.emplace_back(x_of(i + 1), y_of(chart_pawns(review.plies[i].eval_after)));
  if (!points.empty()) {
    std::string line;
    for (const auto& [x, y] : points) line += number(x) + "," + number(y) + " ";
    const std::string middle = number(y_of(0));
    svg += "<polygon points=\"" + number(points.front().first) + "," + middle + " " + line +
           number(points.back().first) + "," + middle +
           "\" fill=\"#3366cc\" fill-opacity=\"0.25\"/>\n";
    svg += "<polyline points=\"" + line +
           "\" fill=\"none\" stroke=\"#1f4e9e\" stroke-width=\"1.5\"/>\n";
  }

  // The judged moves, with their move and score as a tooltip.
  for (int i = 0; i < plies; ++i) {
    const PlyReview& ply = review.plies[i];
    for (const MarkStyle& style : MARK_STYLES) {
      if (!ply.analysed || ply.judgement != style.judgement) continue;
      svg += "<circle cx=\"" + number(x_of(i + 1)) + "\" cy=\"" +
             number(y_of(chart_pawns(ply.eval_after))) + "\" r=\"" + number(style.radius) +
             "\" fill=\"" + style.colour + "\" stroke=\"#000000\" stroke-width=\"0.5\"><title>" +
             escaped(std::to_string(ply.move_number) + (ply.mover == 0 ? ". " : "... ") + ply.san +
                     judgement_glyph(ply.judgement) + " " + eval_text(ply.eval_after)) +
             "</title></circle>\n";
    }
  }
  // The key to the marks.
  int x = LEFT + PLOT_W - 250;
  for (const MarkStyle& style : MARK_STYLES) {
    svg += "<circle cx=\"" + std::to_string(x) + "\" cy=\"16\" r=\"" + number(style.radius) +
           "\" fill=\"" + style.colour + "\" stroke=\"#000000\" stroke-width=\"0.5\"/>\n";
    svg += "<text x=\"" + std::to_string(x + 9) + "\" y=\"20\">" + judgement_word(style.judgement) +
           "</text>\n";
    x += 85;
  }
  return svg + "</svg>\n";
}
