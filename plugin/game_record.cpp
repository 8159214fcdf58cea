#include "plugin/game_record.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

constexpr const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

enum : int { CASTLE_K = 1, CASTLE_Q = 2, CASTLE_k = 4, CASTLE_q = 8 };

struct CastleSquare {
  int square;
  int lost;  // rights lost when a man leaves or enters it
};

constexpr CastleSquare CASTLE_SQUARES[] = {
    {0, CASTLE_Q},  {7, CASTLE_K},  {4, CASTLE_K | CASTLE_Q},
    {56, CASTLE_q}, {63, CASTLE_k}, {60, CASTLE_k | CASTLE_q},
};

constexpr char CASTLE_LETTERS[] = "KQkq";

int parse_square(const char* text) {
  if (text[0] < 'a' || text[0] > 'h' || text[1] < '1' || text[1] > '8') return -1;
  return (text[1] - '1') * 8 + (text[0] - 'a');
}

bool is_white(char man) { return man >= 'A' && man <= 'Z'; }

}  // namespace

void GameRecord::reset_startpos() { reset_fen(START_FEN); }

bool GameRecord::reset_fen(const char* fen) {
  tracking_ = false;
  std::istringstream in(fen);
  std::string placement, side, castle, ep;
  int halfmove = 0, fullmove = 1;
  if (!(in >> placement >> side)) return false;
  if (!(in >> castle)) castle = "-";
  if (!(in >> ep)) ep = "-";
  if (!(in >> halfmove)) halfmove = 0;
  if (!(in >> fullmove)) fullmove = 1;
  std::memset(board_, 0, sizeof board_);
  int rank = 7, file = 0;
  for (char c : placement) {
    if (c == '/') {
      if (file != 8 || rank == 0) return false;
      --rank;
      file = 0;
    } else if (c >= '1' && c <= '8') {
      file += c - '0';
      if (file > 8) return false;
    } else if (std::strchr("pnbrqkPNBRQK", c) && file < 8) {
      board_[rank * 8 + file++] = c;
    } else {
      return false;
    }
  }
  if (rank != 0 || file != 8 || (side != "w" && side != "b")) return false;
  white_to_move_ = side == "w";
  castle_ = 0;
  if (castle != "-") {
    for (char c : castle) {
      const char* at = std::strchr(CASTLE_LETTERS, c);
      if (!at || !c) return false;
      castle_ |= 1 << (at - CASTLE_LETTERS);
    }
  }
  en_passant_ = ep == "-" ? -1 : ep.size() == 2 ? parse_square(ep.c_str()) : -2;
  if (en_passant_ == -2) return false;
  halfmove_clock_ = halfmove < 0 ? 0 : halfmove;
  fullmove_number_ = fullmove < 1 ? 1 : fullmove;
  tracking_ = true;
  rebase_here();
  return true;
}

bool GameRecord::play(const char* move) {
  if (!tracking_) return false;
  const std::size_t length = std::strlen(move);
  const int from = length >= 4 ? parse_square(move) : -1;
  const int to = length >= 4 ? parse_square(move + 2) : -1;
  const char man = from >= 0 ? board_[from] : 0;
  if (from < 0 || to < 0 || from == to || !man || is_white(man) != white_to_move_ ||
      (board_[to] && is_white(board_[to]) == white_to_move_) || length > 5) {
    tracking_ = false;
    return false;
  }
  const char kind = char(std::tolower(man));
  bool irreversible = kind == 'p' || board_[to] != 0;
  if (kind == 'p' && to == en_passant_) board_[to + (white_to_move_ ? -8 : 8)] = 0;
  if (kind == 'k' && (to - from == 2 || from - to == 2)) {
    const int rook_from = to > from ? from + 3 : from - 4;
    const int rook_to = to > from ? from + 1 : from - 1;
    board_[rook_to] = board_[rook_from];
    board_[rook_from] = 0;
  }
  board_[to] = man;
  board_[from] = 0;
  if (length == 5) {
    const char promoted = move[4];
    if (kind != 'p' || !std::strchr("nbrq", promoted)) {
      tracking_ = false;
      return false;
    }
    board_[to] = white_to_move_ ? char(std::toupper(promoted)) : promoted;
  }
  for (const CastleSquare& c : CASTLE_SQUARES)
    if (c.square == from || c.square == to) castle_ &= ~c.lost;
  en_passant_ = kind == 'p' && (to - from == 16 || from - to == 16) ? (from + to) / 2 : -1;
  halfmove_clock_ = irreversible ? 0 : halfmove_clock_ + 1;
  if (!white_to_move_) ++fullmove_number_;
  white_to_move_ = !white_to_move_;
  if (irreversible) {
    rebase_here();
  } else {
    moves_since_base_ += ' ';
    moves_since_base_ += move;
  }
  return true;
}

void GameRecord::rebase_here() {
  base_fen_ = fen();
  moves_since_base_.clear();
}

std::string GameRecord::fen() const {
  std::string out;
  for (int rank = 7; rank >= 0; --rank) {
    int empty = 0;
    for (int file = 0; file < 8; ++file) {
      const char man = board_[rank * 8 + file];
      if (!man) {
        ++empty;
        continue;
      }
      if (empty) out += char('0' + empty);
      empty = 0;
      out += man;
    }
    if (empty) out += char('0' + empty);
    if (rank) out += '/';
  }
  out += white_to_move_ ? " w " : " b ";
  for (int i = 0; i < 4; ++i)
    if (castle_ & (1 << i)) out += CASTLE_LETTERS[i];
  if (!castle_) out += '-';
  out += ' ';
  if (en_passant_ >= 0) {
    out += char('a' + en_passant_ % 8);
    out += char('1' + en_passant_ / 8);
  } else {
    out += '-';
  }
  char counters[32];
  std::snprintf(counters, sizeof counters, " %d %d", halfmove_clock_, fullmove_number_);
  return out + counters;
}
