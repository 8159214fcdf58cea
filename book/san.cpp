#include "book/san.h"

#include <cstring>
#include <string>

#include "board/movegen.h"

namespace {

// Kind ranks of the 12-index: 0 pawn, 1 knight, 2 bishop, 3 rook, 4 queen, 5 king.
constexpr const char* KIND_LETTERS = "PNBRQK";
// The move's 2-bit promotion field per kind rank (knight 0 .. queen 3).
constexpr int PROMOTION_FIELD[6] = {-1, 0, 1, 2, 3, -1};

int kind_of_letter(char c) {
  const char* p = c ? std::strchr(KIND_LETTERS, c) : nullptr;
  return p ? static_cast<int>(p - KIND_LETTERS) : -1;
}

struct SanPattern {
  int kind = 0;        // moving man's kind rank
  int from_file = -1;  // 0..7 when given
  int from_rank = -1;
  int to_file = -1;
  int to_rank = -1;
  int promotion = -1;  // kind rank of the new piece
  int castle = 0;      // 1 king side, 2 queen side
};

bool is_file(char c) { return c >= 'a' && c <= 'h'; }
bool is_rank(char c) { return c >= '1' && c <= '8'; }

// Cuts trailing marks: check, mate, annotation glyphs and "e.p.".
std::string san_core(const char* text) {
  std::string s(text);
  if (s.size() > 4 && s.compare(s.size() - 4, 4, "e.p.") == 0) s.resize(s.size() - 4);
  while (!s.empty() && std::strchr("+#!?", s.back())) s.pop_back();
  return s;
}

bool parse_pattern(const std::string& s, SanPattern& p) {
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
  const std::size_t d = rest.size() - 2;
  if (!is_file(rest[d]) || !is_rank(rest[d + 1])) return false;
  p.to_file = rest[d] - 'a';
  p.to_rank = rest[d + 1] - '1';
  for (std::size_t k = 0; k < d; ++k) {
    if (is_file(rest[k]) && p.from_file < 0 && k == 0)
      p.from_file = rest[k] - 'a';
    else if (is_rank(rest[k]) && p.from_rank < 0)
      p.from_rank = rest[k] - '1';
    else
      return false;
  }
  return p.promotion < 0 || p.kind == 0;
}

bool matches(const SanPattern& p, Move move, const Board& board) {
  const int kind = move_kind(move);
  if (p.castle) {
    if (kind != MOVE_CASTLE) return false;
    return (p.castle == 1) == ((move & 7) == 6);
  }
  const int from = (move >> 6) & 63, to = move & 63;
  if (to % 8 != p.to_file || to / 8 != p.to_rank) return false;
  if (p.from_file >= 0 && from % 8 != p.from_file) return false;
  if (p.from_rank >= 0 && from / 8 != p.from_rank) return false;
  const Piece man = board.cells[SQUARE_FROM_64[from]];
  if (PIECE_TO_12[man] >> 1 != p.kind) return false;
  if (kind == MOVE_PROMOTE)
    return p.promotion >= 0 && PROMOTION_FIELD[p.promotion] == ((move >> 12) & 3);
  return p.promotion < 0;
}

Move find_coordinate_move(const char* text, Board& board, const MoveList& legal) {
  const std::size_t n = std::strlen(text);
  if (n != 4 && n != 5) return MOVE_NONE;
  const Move move = move_parse(text, board);
  return move != MOVE_NONE && list_contains(legal, move) ? move : MOVE_NONE;
}

}  // namespace

Move san_parse(const char* text, Board& board) {
  MoveList legal;
  gen_legal(legal, board);
  SanPattern pattern;
  const std::string core = san_core(text);
  if (!parse_pattern(core, pattern)) return find_coordinate_move(core.c_str(), board, legal);
  Move found = MOVE_NONE;
  int count = 0;
  for (int i = 0; i < legal.size; ++i)
    if (matches(pattern, legal.move[i], board)) found = legal.move[i], ++count;
  if (count == 1) return found;
  // "e2e4" also reads as a pawn move with a file and rank given; take the
  // coordinate reading when the algebraic one finds nothing.
  return count == 0 ? find_coordinate_move(core.c_str(), board, legal) : MOVE_NONE;
}
