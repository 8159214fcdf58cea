#include "score_text.h"

#include <sstream>

#include "board/values.h"
#include "engine/analysis.h"

std::string side_score_text(const std::string& uci_score, bool white_to_move) {
  std::istringstream words(uci_score);
  std::string kind, bound;
  long number = 0;
  if (!(words >> kind >> number) || (kind != "cp" && kind != "mate")) return uci_score;
  words >> bound;
  // The searching side's value on the search's own scale, then White's.
  long value = number;
  if (kind == "mate")
    value = number > 0 ? VALUE_MATE - (2 * number - 1) : -(VALUE_MATE - 2 * -number);
  const int white_value = static_cast<int>(white_to_move ? value : -value);
  std::string text = value_for_side_text(white_value);
  if (bound != "lowerbound" && bound != "upperbound") return text;
  // The bound is the searching side's; the side named may be the other.
  const bool named_white = text.rfind("White", 0) == 0;
  const bool named_searcher = text == "Equal" || named_white == white_to_move;
  const bool at_least = (bound == "lowerbound") == named_searcher;
  const std::size_t space = text.find(' ');
  if (space == std::string::npos) return (at_least ? ">= " : "<= ") + text;
  return text.substr(0, space) + (at_least ? " >=" : " <=") + text.substr(space);
}
