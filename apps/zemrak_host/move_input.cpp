#include "move_input.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "book/san_pattern.h"

namespace {

// The index is the kind used throughout, pawn 0 to king 5, for pieces and for promotions alike;
// KIND_NAMES must keep the same order.
constexpr const char* KIND_LETTERS = "pnbrqk";  // kind-rank order, as in SanPattern
constexpr const char* KIND_NAMES[6] = {"pawn", "knight", "bishop", "rook", "queen", "king"};
constexpr const char* COUNT_WORDS[11] = {"no",  "one",   "two",   "three", "four", "five",
                                         "six", "seven", "eight", "nine",  "ten"};

int kind_rank(char piece) {
  if (piece == '.') return -1;
  const char* p = std::strchr(KIND_LETTERS, std::tolower(static_cast<unsigned char>(piece)));
  return p ? static_cast<int>(p - KIND_LETTERS) : -1;
}

bool is_white_piece(char piece) { return piece >= 'A' && piece <= 'Z'; }
bool is_file(char c) { return c >= 'a' && c <= 'h'; }
bool is_rank(char c) { return c >= '1' && c <= '8'; }

// Squares count from a1 = 0 along the ranks to h8 = 63, so 28 is e4.
std::string square_name(int square) {
  return {static_cast<char>('a' + square % 8), static_cast<char>('1' + square / 8)};
}

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Piece letters as capitals and files as small letters, the way the pattern
// reader takes them; a leading "b" stays the b-file.
std::string normalised(const std::string& text) {
  std::string s = text;
  // Castling, or empty text: only small o's change, so "o-o" becomes "O-O" and zeros stay.
  if (s.find_first_not_of("oO0-+#!?") == std::string::npos) {
    for (char& c : s)
      if (c == 'o') c = 'O';
    return s;
  }
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    char before = i ? s[i - 1] : '\0';
    // A letter after "=", or a last letter after rank 1 or 8, names the promotion: "e8=q" and
    // "e8q" get a capital Q.
    bool promotion_letter =
        before == '=' || (i + 1 == s.size() && (before == '1' || before == '8'));
    // The order matters: a promotion B must be recognised before the last test would make it a
    // file. "nf3" and "NF3" both become "Nf3".
    if (i == 0 && std::strchr("nrqk", c))
      s[i] = upper(c);
    else if (promotion_letter && std::strchr("qrbn", lower(c)))
      s[i] = upper(c);
    else if (i > 0 && c >= 'A' && c <= 'H')
      s[i] = lower(c);
  }
  return s;
}

// "e2e4" or "e7e8q" in small letters.
bool coordinate_shape(const std::string& t) {
  return (t.size() == 4 || (t.size() == 5 && std::strchr("qrbn", t[4]))) && is_file(t[0]) &&
         is_rank(t[1]) && is_file(t[2]) && is_rank(t[3]);
}

// Whether a move agrees with everything the pattern states. With `any_promotion` the promotion
// letter is left out of the comparison, which lets pattern_reason() see that it was the only
// mistake.
bool fits(const SanPattern& p, const HostPosition& pos, const HostMove& m, bool any_promotion) {
  int kind = kind_rank(pos.squares[m.from]);
  // Castling is stored as the king's move of two files, towards higher squares on the king side,
  // where p.castle is 1.
  if (p.castle)
    return kind == 5 && std::abs(m.to - m.from) == 2 && (p.castle == 1) == (m.to > m.from);
  if (m.to != p.to_rank * 8 + p.to_file || kind != p.kind) return false;
  // A negative file or rank means that the text did not give it.
  if (p.from_file >= 0 && m.from % 8 != p.from_file) return false;
  if (p.from_rank >= 0 && m.from / 8 != p.from_rank) return false;
  if (any_promotion) return true;
  // A move without promotion fits only a pattern without one, so "Nf3=Q" is not taken for Nf3.
  if (!m.promotion) return p.promotion < 0;
  return p.promotion >= 0 && KIND_LETTERS[p.promotion] == m.promotion;
}

std::vector<HostMove> fitting(const SanPattern& p, const HostPosition& pos,
                              const std::vector<HostMove>& moves, bool any_promotion = false) {
  std::vector<HostMove> out;
  for (const HostMove& m : moves)
    if (fits(p, pos, m, any_promotion)) out.push_back(m);
  return out;
}

// "a or b", "a, b or c".
std::string listed(const std::vector<std::string>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i) text += i + 1 == words.size() ? " or " : ", ";
    text += words[i];
  }
  return text;
}

// Standard notation without its check and mate marks: the words to type.
std::string typed_san(const HostPosition& pos, const HostMove& move) {
  std::string san = move_san(pos, move);
  while (!san.empty() && (san.back() == '+' || san.back() == '#')) san.pop_back();
  return san;
}

MoveInput refused(const std::string& reason, bool ambiguous = false) {
  MoveInput input;
  input.kind = MoveInput::REFUSED;
  input.ambiguous = ambiguous;
  input.reason = reason;
  return input;
}

MoveInput legal(const HostMove& move) {
  MoveInput input;
  input.kind = MoveInput::LEGAL;
  input.move = move;
  return input;
}

// Needs at least two moves from fitting(), which share piece kind and target, so the first can
// speak for all. A typical result is "two knights can go to d2: Nbd2 or Nfd2".
MoveInput ambiguity(const HostPosition& pos, const std::vector<HostMove>& moves) {
  std::vector<std::string> names;
  for (const HostMove& m : moves) names.push_back(typed_san(pos, m));
  std::size_t count = moves.size() < 11 ? moves.size() : 10;
  return refused(std::string(COUNT_WORDS[count]) + " " +
                     KIND_NAMES[kind_rank(pos.squares[moves[0].from])] + "s can go to " +
                     square_name(moves[0].to) + ": " + listed(names),
                 true);
}

std::string check_reason(const HostPosition& pos) {
  return in_check(pos) ? "it does not get your king out of check"
                       : "it would leave your king in check";
}

// Empty text means that no piece of the mover's own is in the way.
std::string own_piece_reason(const HostPosition& pos, int square) {
  char target = pos.squares[square];
  if (target == '.' || is_white_piece(target) != pos.white_to_move) return "";
  return std::string("your own ") + KIND_NAMES[kind_rank(target)] + " stands on " +
         square_name(square);
}

// The pawn's promotions to the square, written the way the person wrote the move.
std::string promotion_reason(const HostPosition& pos, const std::vector<HostMove>& moves,
                             bool coordinates) {
  std::vector<std::string> names;
  // Limited to the first move's pawn, so that one pawn's choices are listed even when several
  // could reach the square.
  for (const HostMove& m : moves)
    if (m.from == moves[0].from) names.push_back(coordinates ? move_text(m) : typed_san(pos, m));
  return "the pawn must become a piece: " + listed(names);
}

// For castling already found not to be legal. The causes are tested in turn, and the last answer
// is what remains when rights, check and empty squares are ruled out.
std::string castle_reason(const HostPosition& pos, bool king_side) {
  bool white = pos.white_to_move;
  // Castling rights are bits: 1 and 2 for White's king and queen side, 4 and 8 for Black's.
  int right = king_side ? (white ? 1 : 4) : (white ? 2 : 8);
  std::string side = king_side ? "king side" : "queen side";
  if (!(pos.castling & right)) return "the right to castle " + side + " is lost";
  if (in_check(pos)) return "you cannot castle out of check";
  // The index of a1 or a8. The files are f and g, or b, c and d: on the queen side the b-file must
  // be empty too, although the king does not cross it.
  int base = white ? 0 : 56;
  for (int file : king_side ? std::vector<int>{5, 6} : std::vector<int>{1, 2, 3})
    if (pos.squares[base + file] != '.') return "the squares between king and rook must be empty";
  return "the king may not cross or land on an attacked square";
}

// "no knight on the b-file can go to d2" and the like.
std::string no_such_move(const HostPosition& pos, const SanPattern& p) {
  int to = p.to_rank * 8 + p.to_file;
  std::string kind = KIND_NAMES[p.kind];
  int count = 0;
  // Empty squares have kind -1 and so are never counted.
  for (char c : pos.squares)
    count += kind_rank(c) == p.kind && is_white_piece(c) == pos.white_to_move;
  if (count == 0) return std::string(pos.white_to_move ? "White" : "Black") + " has no " + kind;
  std::string where;
  if (p.from_file >= 0 && p.from_rank >= 0) {
    int from = p.from_rank * 8 + p.from_file;
    if (kind_rank(pos.squares[from]) == p.kind)
      return "the " + kind + " on " + square_name(from) + " cannot go to " + square_name(to);
    where = " on " + square_name(from);
  } else if (p.from_file >= 0) {
    where = std::string(" on the ") + static_cast<char>('a' + p.from_file) + "-file";
  } else if (p.from_rank >= 0) {
    where = " on rank " + std::to_string(p.from_rank + 1);
  }
  return "no " + kind + where + " can go to " + square_name(to);
}

// For a pattern that no legal move fits. The tests run from the most particular cause to the
// general "no such move".
std::string pattern_reason(const HostPosition& pos, const SanPattern& p, const std::string& typed) {
  if (p.castle) return castle_reason(pos, p.castle == 1);
  std::vector<HostMove> legal = legal_moves(pos);
  // A fit here means that piece and squares were right and only the promotion was wrong: missing,
  // as in "e8", or added to a move that does not promote.
  std::vector<HostMove> any_promotion = fitting(p, pos, legal, true);
  if (!any_promotion.empty()) {
    if (p.promotion < 0) return promotion_reason(pos, any_promotion, false);
    if (!any_promotion[0].promotion) return "only a pawn that reaches the last rank is promoted";
  }
  int to = p.to_rank * 8 + p.to_file;
  std::string own = own_piece_reason(pos, to);
  if (!own.empty()) return own;
  // A move that follows the piece's movement but is missing from the legal ones fails because of
  // the king's safety.
  if (!fitting(p, pos, pseudo_legal_moves(pos)).empty()) return check_reason(pos);
  bool capture = typed.find_first_of("x:") != std::string::npos;
  // In an en passant capture the target square is empty, so that case is excepted.
  if (capture && pos.squares[to] == '.' && !(p.kind == 0 && to == pos.en_passant))
    return "there is nothing to take on " + square_name(to);
  std::string reason = no_such_move(pos, p);
  // A small b is the b-file; say so when the bishop could have been meant.
  if (p.kind == 0 && !typed.empty() && typed[0] == 'b') {
    // Tries the same text as a bishop move and adds the hint only if that is legal. The new text
    // starts with a capital B, so this branch is not entered a second time.
    MoveInput bishop = read_move_input(pos, "B" + typed.substr(1));
    if (bishop.kind == MoveInput::LEGAL)
      reason += " (b is the b-file; the bishop is " + typed_san(pos, bishop.move) + ")";
  }
  return reason;
}

// Expects small letters that passed coordinate_shape(); the index arithmetic has no other range
// check. "e2" gives 1 * 8 + 4 = 12.
MoveInput coordinate_input(const HostPosition& pos, const std::string& text) {
  HostMove move;
  if (parse_move(pos, text, move)) return legal(move);
  int from = (text[1] - '1') * 8 + (text[0] - 'a');
  int to = (text[3] - '1') * 8 + (text[2] - 'a');
  char piece = pos.squares[from];
  if (piece == '.') return refused("there is no piece on " + square_name(from));
  std::string name =
      std::string("the ") + KIND_NAMES[kind_rank(piece)] + " on " + square_name(from);
  if (is_white_piece(piece) != pos.white_to_move)
    return refused(name + " is " + (is_white_piece(piece) ? "White's" : "Black's"));
  // The move was not accepted, so legal moves between the same squares differ only in the
  // promotion letter: it is missing, or it was given where none belongs.
  std::vector<HostMove> same_squares;
  for (const HostMove& m : legal_moves(pos))
    if (m.from == from && m.to == to) same_squares.push_back(m);
  if (!same_squares.empty())
    return refused(same_squares[0].promotion
                       ? promotion_reason(pos, same_squares, true)
                       : "only a pawn that reaches the last rank is promoted");
  std::string own = own_piece_reason(pos, to);
  if (!own.empty()) return refused(own);
  // Reached only when no legal move joins the squares, so a match here is one that the king's
  // safety forbids.
  for (const HostMove& m : pseudo_legal_moves(pos))
    if (m.from == from && m.to == to) return refused(check_reason(pos));
  return refused(name + " cannot go to " + square_name(to));
}

// "e8=K", "a8p", "e7e8k": a promotion to a man no pawn becomes. stem is
// the move without it ("e8", "e7e8"); coordinates tells which form it has.
bool wrong_promotion(const std::string& small, std::string& stem, bool& coordinates) {
  if (small.size() < 3 || (small.back() != 'k' && small.back() != 'p')) return false;
  stem = small.substr(0, small.size() - 1);
  if (stem.back() == '=') stem.pop_back();
  coordinates = coordinate_shape(stem);
  if (coordinates) return stem[3] == '1' || stem[3] == '8';
  // A pawn's move or capture onto the last rank: "e8", "exd8", "ed8".
  std::string squares;
  for (char c : stem)
    if (c != 'x' && c != ':') squares += c;
  const std::size_t n = squares.size();
  return (n == 2 || (n == 3 && is_file(squares[0]))) && is_file(squares[n - 2]) &&
         (squares[n - 1] == '1' || squares[n - 1] == '8');
}

MoveInput wrong_promotion_input(const HostPosition& pos, const std::string& stem, bool coordinates,
                                char piece) {
  const std::string man = piece == 'k' ? "king" : "pawn";
  std::vector<HostMove> promotions;
  HostMove queen;
  if (coordinates ? parse_move(pos, stem + "q", queen)
                  : read_move_input(pos, stem + "=Q").kind == MoveInput::LEGAL) {
    const MoveInput as_queen = read_move_input(pos, coordinates ? stem + "q" : stem + "=Q");
    for (const HostMove& m : legal_moves(pos))
      if (m.from == as_queen.move.from && m.to == as_queen.move.to) promotions.push_back(m);
  }
  if (promotions.empty())
    return refused("a pawn becomes a queen, rook, bishop or knight, never a " + man);
  std::vector<std::string> names;
  for (const HostMove& m : promotions)
    names.push_back(coordinates ? move_text(m) : typed_san(pos, m));
  return refused("a pawn cannot become a " + man + "; type " + listed(names));
}

}  // namespace

MoveInput read_move_input(const HostPosition& pos, const std::string& text) {
  std::string typed = normalised(text);
  std::string core = san_core(typed.c_str());
  std::string small;
  for (char c : core) small += lower(c);
  bool coordinates = coordinate_shape(small);
  SanPattern pattern;
  if (san_read_pattern(core, pattern)) {
    std::vector<HostMove> moves = fitting(pattern, pos, legal_moves(pos));
    if (moves.size() == 1) return legal(moves[0]);
    if (moves.size() > 1) return ambiguity(pos, moves);
    // "g1f3" reads as a pawn move from g1 first; coordinates decide then.
    if (!coordinates) return refused(pattern_reason(pos, pattern, typed));
  }
  if (coordinates) return coordinate_input(pos, small);
  std::string stem;
  if (wrong_promotion(small, stem, coordinates))
    return wrong_promotion_input(pos, stem, coordinates, small.back());
  return {};
}
