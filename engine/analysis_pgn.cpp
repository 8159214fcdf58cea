#include "engine/analysis_pgn.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "search/score.h"

namespace {

constexpr int LINE_WIDTH = 79;
constexpr const char* SEVEN_TAGS[] = {"Event", "Site", "Date", "Round", "White", "Black", "Result"};

std::string quoted(const std::string& value) {
  std::string text = "\"";
  for (const char c : value) {
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  return text + "\"";
}

// Movetext as tokens that no line break may split, joined into lines.
class Movetext {
 public:
  void add(const std::string& token) { tokens_.push_back(token); }
  std::string lines() const {
    std::string out, line;
    for (const std::string& token : tokens_) {
      if (!line.empty() && line.size() + 1 + token.size() > LINE_WIDTH) {
        out += line + "\n";
        line.clear();
      }
      if (!line.empty()) line += ' ';
      line += token;
    }
    return out + line + "\n";
  }

 private:
  std::vector<std::string> tokens_;
};

std::string number_prefix(int number, int mover) {
  return std::to_string(number) + (mover == 0 ? ". " : "... ");
}

// The better line as a variation: the alternative to the move just played,
// numbered from it.
std::string variation(const PlyReview& ply) {
  std::string text = "(" + number_prefix(ply.move_number, ply.mover);
  int number = ply.move_number, mover = ply.mover;
  for (std::size_t i = 0; i < ply.best_line.size(); ++i) {
    if (i > 0 && mover == 0) text += std::to_string(number) + ". ";
    text += ply.best_line[i];
    if (i + 1 < ply.best_line.size()) text += ' ';
    if (mover == 1) ++number;
    mover ^= 1;
  }
  return text + ")";
}

std::string side_line(const char* colour, const std::string& name, const SideSummary& side) {
  const std::string who = name.empty() ? colour : std::string(colour) + " (" + name + ")";
  // An accuracy of 0 % would read as the worst play, not as no play judged.
  if (side.moves == 0) return "  " + who + ": no moves judged\n";
  char text[512];
  std::snprintf(text, sizeof text,
                "  %s: %d inaccurac%s, %d mistake%s, %d blunder%s, average centipawn loss %.0f, "
                "accuracy %.1f%%\n",
                who.c_str(), side.inaccuracies, side.inaccuracies == 1 ? "y" : "ies", side.mistakes,
                side.mistakes == 1 ? "" : "s", side.blunders, side.blunders == 1 ? "" : "s",
                side.average_cp_loss, side.accuracy);
  return text;
}

}  // namespace

const char* result_text(GameResult result) {
  switch (result) {
    case RESULT_WHITE_WINS:
      return "1-0";
    case RESULT_BLACK_WINS:
      return "0-1";
    case RESULT_DRAW:
      return "1/2-1/2";
    case RESULT_UNKNOWN:
      break;
  }
  return "*";
}

std::string eval_text(int white_value) {
  char text[32];
  if (is_mate_value(white_value)) {
    std::snprintf(text, sizeof text, "#%d", white_mate_moves(white_value));
  } else {
    std::snprintf(text, sizeof text, "%.2f", white_value / 100.0);
  }
  return text;
}

std::string review_pgn(const GameReview& review, const std::string& annotator) {
  std::string out;
  for (const char* name : SEVEN_TAGS) {
    std::string value = review.tag(name);
    if (std::string(name) == "Result") value = result_text(review.result);
    if (value.empty()) value = std::string(name) == "Date" ? "????.??.??" : "?";
    out += "[" + std::string(name) + " " + quoted(value) + "]\n";
  }
  for (const auto& [name, value] : review.tags) {
    bool seven = name == "Annotator";
    for (const char* tag : SEVEN_TAGS) seven |= name == tag;
    if (!seven) out += "[" + name + " " + quoted(value) + "]\n";
  }
  out += "[Annotator " + quoted(annotator) + "]\n\n";

  Movetext text;
  bool follows_move = false;  // a Black move right after White's needs no "N..."
  for (std::size_t i = 0; i < review.plies.size(); ++i) {
    const PlyReview& ply = review.plies[i];
    const std::string glyph = judgement_glyph(ply.judgement);
    // The number stays on the line of its move.
    const bool numbered = ply.mover == 0 || !follows_move;
    text.add((numbered ? number_prefix(ply.move_number, ply.mover) : "") + ply.san + glyph);
    follows_move = true;
    if (!ply.analysed) continue;
    std::string comment = "{ [%eval " + eval_text(ply.eval_after) + "]";
    const bool better = ply.judgement != Judgement::NONE && !ply.best_line.empty();
    if (ply.judgement != Judgement::NONE)
      comment += std::string(" ") + judgement_word(ply.judgement) + ".";
    if (better) comment += " " + ply.best_line[0] + " was best.";
    text.add(comment + " }");
    if (better) text.add(variation(ply));
    follows_move = false;
  }
  if (!review.complete())
    text.add("{ The analysis stopped after " + std::to_string(review.positions_done) + " of " +
             std::to_string(review.positions()) + " positions. }");
  text.add(result_text(review.result));
  return out + text.lines() + "\n";
}

std::string review_summary(const GameReview& review) {
  const std::string white = review.tag("White"), black = review.tag("Black");
  std::string out = "Game " + std::to_string(review.number) + ": " + (white.empty() ? "?" : white) +
                    " - " + (black.empty() ? "?" : black) + " (" + result_text(review.result) +
                    ", " + std::to_string(review.plies.size()) + " plies";
  if (!review.complete())
    out += ", " + std::to_string(review.positions_done) + " positions analysed";
  out += ")\n";
  out += side_line("White", white, review.sides[0]);
  out += side_line("Black", black, review.sides[1]);
  return out;
}
