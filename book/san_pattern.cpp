/*
 * Reads a move text from both ends. san_core drops the marks at the tail; san_read_pattern then
 * takes the promotion off the end and the piece letter off the front, and the last two characters
 * left are the destination. Fields are written only as their text is found, so the pattern must
 * arrive with its defaults, and a false return may leave it partly filled.
 */
#include "book/san_pattern.h"

#include <cstring>

namespace {

// The piece letters in kind-rank order.
constexpr const char* KIND_LETTERS = "PNBRQK";

int kind_of_letter(char c) {
  // strchr also finds the terminator, so without the test '\0' would give 6 instead of -1.
  const char* p = c ? std::strchr(KIND_LETTERS, c) : nullptr;
  return p ? static_cast<int>(p - KIND_LETTERS) : -1;
}

bool is_file(char c) { return c >= 'a' && c <= 'h'; }
bool is_rank(char c) { return c >= '1' && c <= '8'; }

}  // namespace

std::string san_core(const char* text) {
  std::string s(text);
  if (s.size() > 4 && s.compare(s.size() - 4, 4, "e.p.") == 0) s.resize(s.size() - 4);
  while (!s.empty() && std::strchr("+#!?", s.back())) s.pop_back();
  return s;
}

bool san_read_pattern(const std::string& s, SanPattern& p) {
  if (s == "O-O" || s == "0-0") return p.castle = 1, true;
  if (s == "O-O-O" || s == "0-0-0") return p.castle = 2, true;
  std::string body = s;
  // Promotion suffix: "=Q" or a bare piece letter after the destination rank.
  if (body.size() >= 2 && body[body.size() - 2] == '=') {
    p.promotion = kind_of_letter(body.back());
    if (p.promotion < 1 || p.promotion > 4) return false;
    body.resize(body.size() - 2);
  } else if (body.size() >= 3 && is_rank(body[body.size() - 2]) &&
             kind_of_letter(body.back()) >= 1 && kind_of_letter(body.back()) <= 4) {
    p.promotion = kind_of_letter(body.back());
    body.pop_back();
  }
  std::size_t i = 0;
  const int kind = kind_of_letter(body.empty() ? '\0' : body[0]);
  if (kind >= 1) p.kind = kind, ++i;
  std::string rest;
  for (; i < body.size(); ++i)
    if (!std::strchr("x:-", body[i])) rest += body[i];
  if (rest.size() < 2 || rest.size() > 4) return false;
  // "Nbd7" leaves "bd7": d is 1, the destination d7 and from_file 1.
  const std::size_t d = rest.size() - 2;
  if (!is_file(rest[d]) || !is_rank(rest[d + 1])) return false;
  p.to_file = rest[d] - 'a';
  p.to_rank = rest[d + 1] - '1';
  // A file counts only in first place, so "g1f3" passes but "1gf3" does not.
  for (std::size_t k = 0; k < d; ++k) {
    if (is_file(rest[k]) && p.from_file < 0 && k == 0)
      p.from_file = rest[k] - 'a';
    else if (is_rank(rest[k]) && p.from_rank < 0)
      p.from_rank = rest[k] - '1';
    else
      return false;
  }
  // Only a pawn may carry a promotion.
  return p.promotion < 0 || p.kind == 0;
}
