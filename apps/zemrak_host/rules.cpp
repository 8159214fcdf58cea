/*
 * Generates, plays and describes chess moves on a plain 64-character board. pseudo_moves lists
 * moves by how the men move; legal_moves plays each on a copy with play_move and keeps those that
 * leave the mover's king unattacked. Parsing, notation, game end and perft build on that legal
 * list, so a change to the generator or to play_move reaches them all. Nothing is kept between
 * calls: the caller holds the position and the keys of earlier ones. play_move does not check its
 * move, so it should get one from legal_moves or parse_move.
 */
#include "rules.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {

// Steps are {file, rank} pairs. Each table also holds the opposite of each step, so attacked() can
// walk outward from the target and still find the men that could walk in.
constexpr int KNIGHT_STEPS[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                    {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
constexpr int KING_STEPS[8][2] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                  {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
constexpr int ROOK_STEPS[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
constexpr int BISHOP_STEPS[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
constexpr char PROMOTIONS[4] = {'q', 'r', 'b', 'n'};

// Castling rights lost when a move touches the square (a1, h1, e1, a8, h8, e8).
int rights_lost(int square) {
  // The result is a mask in the bits of HostPosition::castling: e1 gives 3 (1 + 2) because a king
  // move loses both white rights, a1 gives 2 alone.
  switch (square) {
    case 0:
      return 2;
    case 7:
      return 1;
    case 4:
      return 3;
    case 56:
      return 8;
    case 63:
      return 4;
    case 60:
      return 12;
    default:
      return 0;
  }
}

// File and rank are tested apart because an index alone would wrap: one step right of h1 (7) would
// be a2 (8).
bool on_board(int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; }
bool is_white(char p) { return p >= 'A' && p <= 'Z'; }
bool is_black(char p) { return p >= 'a' && p <= 'z'; }
bool is_own(char p, bool white) { return white ? is_white(p) : is_black(p); }
char kind(char p) { return static_cast<char>(std::tolower(static_cast<unsigned char>(p))); }

// Looks outward from the square for a man of the given side that could reach it. Whose turn it is
// plays no part, nor does what stands on the square itself.
bool attacked(const HostPosition& pos, int square, bool by_white) {
  int f = square % 8, r = square / 8;
  auto piece_at = [&](int file, int rank) { return pos.squares[rank * 8 + file]; };
  auto is = [&](char p, char k) { return p != '.' && is_own(p, by_white) && kind(p) == k; };
  // White pawns capture upwards, so a white attacker stands one rank below: for e4 (28) the
  // squares tried are d3 (19) and f3 (21).
  int pawn_rank = by_white ? r - 1 : r + 1;
  for (int df : {-1, 1})
    if (on_board(f + df, pawn_rank) && is(piece_at(f + df, pawn_rank), 'p')) return true;
  for (auto& s : KNIGHT_STEPS)
    if (on_board(f + s[0], r + s[1]) && is(piece_at(f + s[0], r + s[1]), 'n')) return true;
  for (auto& s : KING_STEPS)
    if (on_board(f + s[0], r + s[1]) && is(piece_at(f + s[0], r + s[1]), 'k')) return true;
  // The first man met on each ray decides it: an attacker of kind a or b ends the search, any
  // other man shields the square from whatever is behind.
  auto slide = [&](const int(*steps)[2], char a, char b) {
    for (int i = 0; i < 4; ++i) {
      int x = f + steps[i][0], y = r + steps[i][1];
      while (on_board(x, y)) {
        char p = piece_at(x, y);
        if (p != '.') {
          if (is(p, a) || is(p, b)) return true;
          break;
        }
        x += steps[i][0];
        y += steps[i][1];
      }
    }
    return false;
  };
  return slide(ROOK_STEPS, 'r', 'q') || slide(BISHOP_STEPS, 'b', 'q');
}

int king_square(const HostPosition& pos, bool white) {
  for (int i = 0; i < 64; ++i)
    if (pos.squares[i] == (white ? 'K' : 'k')) return i;
  return -1;
}

// A board without that king counts as not in check, since king_square returns -1.
bool side_in_check(const HostPosition& pos, bool white) {
  int k = king_square(pos, white);
  return k >= 0 && attacked(pos, k, !white);
}

// A pawn reaching the last rank yields four moves, one for each promotion piece, and never a plain
// one. No colour is needed: pawns only advance, so e7e8 (52 to 60, rank index 7) and e2e1 both
// qualify.
void add_pawn_move(std::vector<HostMove>& out, int from, int to) {
  if (to / 8 == 0 || to / 8 == 7)
    for (char p : PROMOTIONS) out.push_back({from, to, p});
  else
    out.push_back({from, to, 0});
}

// Appends to out without clearing it. A move listed here may still leave its own king attacked;
// legal_moves filters those.
void pseudo_moves(const HostPosition& pos, std::vector<HostMove>& out) {
  bool white = pos.white_to_move;
  for (int from = 0; from < 64; ++from) {
    char p = pos.squares[from];
    if (p == '.' || !is_own(p, white)) continue;
    int f = from % 8, r = from / 8;
    char k = kind(p);
    if (k == 'p') {
      int dir = white ? 1 : -1, start = white ? 1 : 6;
      if (on_board(f, r + dir) && pos.squares[(r + dir) * 8 + f] == '.') {
        add_pawn_move(out, from, (r + dir) * 8 + f);
        // Nested in the single step's test so that a pawn cannot jump over a man. The start rank
        // also keeps the index two ranks ahead on the board.
        if (r == start && pos.squares[(r + 2 * dir) * 8 + f] == '.')
          out.push_back({from, (r + 2 * dir) * 8 + f, 0});
      }
      for (int df : {-1, 1}) {
        if (!on_board(f + df, r + dir)) continue;
        int to = (r + dir) * 8 + f + df;
        char target = pos.squares[to];
        // A pawn moves diagonally only to capture. The en passant square is empty, so it needs its
        // own test; -1 for none never equals a real square.
        if ((target != '.' && !is_own(target, white)) || to == pos.en_passant)
          add_pawn_move(out, from, to);
      }
      continue;
    }
    auto step_moves = [&](const int(*steps)[2], int count, bool slide) {
      for (int i = 0; i < count; ++i) {
        int x = f + steps[i][0], y = r + steps[i][1];
        while (on_board(x, y)) {
          char target = pos.squares[y * 8 + x];
          // An own man blocks before the move is added, an enemy man after it, so a slider can
          // capture but not pass through. Knight and king stop after one step.
          if (target != '.' && is_own(target, white)) break;
          out.push_back({from, y * 8 + x, 0});
          if (target != '.' || !slide) break;
          x += steps[i][0];
          y += steps[i][1];
        }
      }
    };
    if (k == 'n') step_moves(KNIGHT_STEPS, 8, false);
    if (k == 'b' || k == 'q') step_moves(BISHOP_STEPS, 4, true);
    if (k == 'r' || k == 'q') step_moves(ROOK_STEPS, 4, true);
    if (k == 'k') {
      step_moves(KING_STEPS, 8, false);
      // Castling: rights kept, squares between empty, king not in check and
      // not crossing an attacked square.
      int base = white ? 0 : 56;
      int king_side = white ? 1 : 4, queen_side = white ? 2 : 8;
      // Only attacks on the king's start and crossing squares are tested here; an attacked landing
      // square is caught by legal_moves.
      if (from == base + 4 && !attacked(pos, from, !white)) {
        if ((pos.castling & king_side) && pos.squares[base + 5] == '.' &&
            pos.squares[base + 6] == '.' && pos.squares[base + 7] == (white ? 'R' : 'r') &&
            !attacked(pos, base + 5, !white))
          out.push_back({from, base + 6, 0});
        // The b-file square must be empty for the rook to pass, but it may be attacked, as the
        // king does not cross it.
        if ((pos.castling & queen_side) && pos.squares[base + 3] == '.' &&
            pos.squares[base + 2] == '.' && pos.squares[base + 1] == '.' &&
            pos.squares[base] == (white ? 'R' : 'r') && !attacked(pos, base + 3, !white))
          out.push_back({from, base + 2, 0});
      }
    }
  }
}

}  // namespace

bool in_check(const HostPosition& pos) { return side_in_check(pos, pos.white_to_move); }

std::vector<HostMove> pseudo_legal_moves(const HostPosition& pos) {
  std::vector<HostMove> moves;
  pseudo_moves(pos, moves);
  return moves;
}

// Changes the position in place. The tests on the old board and the old en passant square must
// come before those are overwritten.
void play_move(HostPosition& pos, const HostMove& move) {
  char piece = pos.squares[move.from];
  bool white = is_white(piece);
  bool capture = pos.squares[move.to] != '.';
  if (kind(piece) == 'p' && move.to == pos.en_passant) {
    // The captured pawn is not on the target square but behind it: a white capture on d6 (43)
    // removes the pawn on d5 (35).
    pos.squares[move.to + (white ? -8 : 8)] = '.';
    capture = true;
  }
  if (kind(piece) == 'k' && std::abs(move.to - move.from) == 2) {
    // A normal king step changes the index by 1, 7, 8 or 9, so a difference of 2 can only be
    // castling. From e1 (4) to g1 (6) the rook goes from 7 to 5; to c1 (2), from 0 to 3.
    int rook_from = move.to > move.from ? move.from + 3 : move.from - 4;
    int rook_to = move.to > move.from ? move.from + 1 : move.from - 1;
    pos.squares[rook_to] = pos.squares[rook_from];
    pos.squares[rook_from] = '.';
  }
  pos.en_passant = -1;
  // Two ranks are 16 squares, and the mean is the square passed over: e2e4 is 12 to 28, giving 20,
  // e3.
  if (kind(piece) == 'p' && std::abs(move.to - move.from) == 16)
    pos.en_passant = (move.from + move.to) / 2;
  pos.squares[move.to] =
      move.promotion ? (white ? static_cast<char>(std::toupper(move.promotion)) : move.promotion)
                     : piece;
  pos.squares[move.from] = '.';
  // The target counts as well as the origin, so capturing a rook on its home corner also ends that
  // right.
  pos.castling &= ~(rights_lost(move.from) | rights_lost(move.to));
  pos.halfmove_clock = (capture || kind(piece) == 'p') ? 0 : pos.halfmove_clock + 1;
  if (!pos.white_to_move) ++pos.fullmove_number;
  pos.white_to_move = !pos.white_to_move;
}

std::vector<HostMove> legal_moves(const HostPosition& pos) {
  std::vector<HostMove> pseudo, legal;
  pseudo_moves(pos, pseudo);
  for (const HostMove& m : pseudo) {
    HostPosition next = pos;
    play_move(next, m);
    // play_move has already passed the turn in next, so the mover's colour is taken from the
    // original position.
    if (!side_in_check(next, pos.white_to_move)) legal.push_back(m);
  }
  return legal;
}

bool position_from_fen(HostPosition& out, const std::string& fen) {
  std::istringstream in(fen);
  std::string placement, side, castling = "-", ep = "-";
  int halfmove = 0, fullmove = 1;
  // Placement and side are required; the fields after them may be missing and keep their defaults.
  if (!(in >> placement >> side)) return false;
  in >> castling >> ep;
  // A halfmove field that does not parse leaves the stream failed, so the fullmove number falls
  // back to 1 as well.
  if (!(in >> halfmove)) halfmove = 0;
  if (!(in >> fullmove)) fullmove = 1;
  HostPosition pos;
  // The squares have no default value in HostPosition, so they are filled before the placement is
  // read.
  for (char& c : pos.squares) c = '.';
  int rank = 7, file = 0;
  for (char c : placement) {
    if (c == '/') {
      // A slash is accepted only after exactly eight files, and not after the last rank, which
      // keeps the index below from leaving the board.
      if (file != 8 || rank == 0) return false;
      --rank;
      file = 0;
    } else if (c >= '1' && c <= '8') {
      file += c - '0';
      if (file > 8) return false;
    } else if (std::string("pnbrqkPNBRQK").find(c) != std::string::npos) {
      if (file > 7) return false;
      pos.squares[rank * 8 + file++] = c;
    } else {
      return false;
    }
  }
  if (rank != 0 || file != 8) return false;
  if (side != "w" && side != "b") return false;
  pos.white_to_move = side == "w";
  if (castling != "-") {
    for (char c : castling) {
      std::size_t i = std::string("KQkq").find(c);
      if (i == std::string::npos) return false;
      // The letter's place in "KQkq" is its bit: k is at 2, giving 4. Repeated letters do no harm.
      pos.castling |= 1 << i;
    }
  }
  // Rights without the king and rook at home are dropped rather than refused.
  if (pos.squares[4] != 'K') pos.castling &= ~3;
  if (pos.squares[60] != 'k') pos.castling &= ~12;
  if (pos.squares[7] != 'R') pos.castling &= ~1;
  if (pos.squares[0] != 'R') pos.castling &= ~2;
  if (pos.squares[63] != 'r') pos.castling &= ~4;
  if (pos.squares[56] != 'r') pos.castling &= ~8;
  if (ep != "-") {
    if (ep.size() != 2 || ep[0] < 'a' || ep[0] > 'h' || (ep[1] != '3' && ep[1] != '6'))
      return false;
    // "e3" gives 2 * 8 + 4 = 20.
    pos.en_passant = (ep[1] - '1') * 8 + (ep[0] - 'a');
  }
  pos.halfmove_clock = halfmove < 0 ? 0 : halfmove;
  pos.fullmove_number = fullmove < 1 ? 1 : fullmove;
  int white_kings = 0, black_kings = 0;
  for (int i = 0; i < 64; ++i) {
    char c = pos.squares[i];
    white_kings += c == 'K';
    black_kings += c == 'k';
    if (kind(c) == 'p' && (i / 8 == 0 || i / 8 == 7)) return false;
  }
  if (white_kings != 1 || black_kings != 1) return false;
  // The side that has just moved cannot be in check, or its king could be captured next.
  if (side_in_check(pos, !pos.white_to_move)) return false;
  out = pos;
  return true;
}

// Writes the ranks from 8 down to 1, as FEN does. position_to_fen adds the counters to this text,
// so a change here alters both the saved FEN and the repetition count.
std::string repetition_key(const HostPosition& pos) {
  std::string fen;
  for (int rank = 7; rank >= 0; --rank) {
    int empty = 0;
    for (int file = 0; file < 8; ++file) {
      char c = pos.squares[rank * 8 + file];
      if (c == '.') {
        ++empty;
        continue;
      }
      if (empty) fen += static_cast<char>('0' + empty);
      empty = 0;
      fen += c;
    }
    // A run of empty squares ends with its rank and does not carry over into the next.
    if (empty) fen += static_cast<char>('0' + empty);
    if (rank) fen += '/';
  }
  fen += pos.white_to_move ? " w " : " b ";
  std::string rights;
  for (int i = 0; i < 4; ++i)
    if (pos.castling & (1 << i)) rights += "KQkq"[i];
  fen += rights.empty() ? "-" : rights;
  fen += ' ';
  if (pos.en_passant >= 0) {
    fen += static_cast<char>('a' + pos.en_passant % 8);
    fen += static_cast<char>('1' + pos.en_passant / 8);
  } else {
    fen += '-';
  }
  return fen;
}

std::string position_to_fen(const HostPosition& pos) {
  return repetition_key(pos) + " " + std::to_string(pos.halfmove_clock) + " " +
         std::to_string(pos.fullmove_number);
}

std::string move_text(const HostMove& move) {
  std::string text;
  for (int sq : {move.from, move.to}) {
    text += static_cast<char>('a' + sq % 8);
    text += static_cast<char>('1' + sq / 8);
  }
  if (move.promotion) text += move.promotion;
  return text;
}

// Accepts a move by comparing its lower-cased text with that of each legal move. "e7e8" without a
// piece letter therefore fails for a promotion, and move is left alone on failure.
bool parse_move(const HostPosition& pos, const std::string& text, HostMove& move) {
  std::string t;
  for (char c : text) t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (t.size() != 4 && t.size() != 5) return false;
  for (const HostMove& m : legal_moves(pos)) {
    if (move_text(m) == t) {
      move = m;
      return true;
    }
  }
  return false;
}

// Needs the position before the move, since the piece, captures and rival pieces are all read from
// it.
std::string move_san(const HostPosition& pos, const HostMove& move) {
  char piece = pos.squares[move.from];
  char k = kind(piece);
  std::string san;
  if (k == 'k' && std::abs(move.to - move.from) == 2) {
    san = move.to > move.from ? "O-O" : "O-O-O";
  } else {
    bool capture = pos.squares[move.to] != '.' || (k == 'p' && move.to == pos.en_passant);
    std::string dest = move_text(move).substr(2, 2);
    if (k == 'p') {
      if (capture) san += static_cast<char>('a' + move.from % 8);
    } else {
      san += static_cast<char>(std::toupper(k));
      // Looks for other men of the same kind that can legally reach the target; a pinned one does
      // not count. The file is preferred, then the rank, then both: knights on b1 and f3 give
      // Nbd2, rooks on a1 and a5 give R1a3.
      bool clash = false, same_file = false, same_rank = false;
      for (const HostMove& m : legal_moves(pos)) {
        if (m.to != move.to || m.from == move.from || pos.squares[m.from] != piece) continue;
        clash = true;
        same_file |= m.from % 8 == move.from % 8;
        same_rank |= m.from / 8 == move.from / 8;
      }
      if (clash) {
        if (!same_file)
          san += static_cast<char>('a' + move.from % 8);
        else if (!same_rank)
          san += static_cast<char>('1' + move.from / 8);
        else
          san += move_text(move).substr(0, 2);
      }
    }
    if (capture) san += 'x';
    san += dest;
    if (move.promotion) {
      san += '=';
      san += static_cast<char>(std::toupper(move.promotion));
    }
  }
  HostPosition next = pos;
  play_move(next, move);
  // After the move it is the opponent's turn, so a check with no legal reply is mate.
  if (in_check(next)) san += legal_moves(next).empty() ? '#' : '+';
  return san;
}

// Mate and stalemate come first, so a mating move wins even when it brings the clock to 100.
GameState game_state(const HostPosition& pos, const std::vector<std::string>& history) {
  if (legal_moves(pos).empty()) return in_check(pos) ? GameState::CHECKMATE : GameState::STALEMATE;
  if (pos.halfmove_clock >= 100) return GameState::FIFTY_MOVES;
  std::string key = repetition_key(pos);
  // The current position is the first occurrence, so two equal keys in history make three. history
  // must not already hold the current key.
  int seen = 1;
  for (const std::string& k : history) seen += k == key;
  if (seen >= 3) return GameState::REPETITION;
  // Bare kings, or a king and one minor piece against a bare king.
  int minors = 0;
  for (char c : pos.squares) {
    char k = kind(c);
    if (k == 'p' || k == 'r' || k == 'q') return GameState::ONGOING;
    minors += k == 'n' || k == 'b';
  }
  // Minor pieces of both sides are added together, so a bishop each counts as 2 and the game goes
  // on.
  return minors <= 1 ? GameState::MATERIAL : GameState::ONGOING;
}

// Counts the move sequences of the given length, a check on the generator: the start position
// gives 20 at depth 1 and 400 at depth 2.
long perft(const HostPosition& pos, int depth) {
  if (depth == 0) return 1;
  long total = 0;
  for (const HostMove& m : legal_moves(pos)) {
    HostPosition next = pos;
    play_move(next, m);
    total += perft(next, depth - 1);
  }
  return total;
}
