/*
 * Splits game text into games with a one-pass, character-driven reader and hands each to a
 * visitor. step() looks at the next character and passes control to the reader for a tag, comment,
 * string or word; these fill the one game under construction. begin() opens that game lazily, and
 * finish() delivers it at a result word, at a tag that follows moves, at a new ECO code or at the
 * end of the text. A fault marks the game and reading goes on, so later games are still delivered.
 */
#include "book/pgn.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Ends before the move counters, so a FEN tag giving the start position with other counters does
// not count as a set-up position.
constexpr const char* START_FEN_PREFIX = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

struct ResultWord {
  const char* text;
  GameResult result;
};
constexpr ResultWord RESULT_WORDS[] = {
    {"1-0", RESULT_WHITE_WINS},
    {"0-1", RESULT_BLACK_WINS},
    {"1/2-1/2", RESULT_DRAW},
    {"*", RESULT_UNKNOWN},
};

bool is_symbol_char(char c) {
  // peek() gives NUL at the end of the text; refusing it here ends the word loop in step().
  return c && !std::isspace(static_cast<unsigned char>(c)) && !std::strchr("{}()[];$\"<>", c);
}

// Only the first three characters are tested, so B20a passes too, while a move such as Bb5 fails
// at its second.
bool is_eco_code(const std::string& word) {
  return word.size() >= 3 && word[0] >= 'A' && word[0] <= 'E' &&
         std::isdigit(static_cast<unsigned char>(word[1])) &&
         std::isdigit(static_cast<unsigned char>(word[2]));
}

// Strips a leading move number ("12." "12..." "..."); an annotation glyph
// standing alone ("!?") leaves nothing.
std::string move_word(const std::string& word) {
  // "12.e4" gives digits = 2 and end = 3, leaving "e4"; "12..." and a bare "12" leave nothing.
  std::size_t digits = 0;
  while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits]))) ++digits;
  std::size_t end = digits;
  while (end < word.size() && word[end] == '.') ++end;
  // "0-0" has digits but no dots: it is a move, not a number.
  const std::string rest = end > digits || digits == word.size() ? word.substr(end) : word;
  if (rest.find_first_not_of("!?") == std::string::npos) return "";
  return rest;
}

class GameReader {
 public:
  GameReader(const std::string& text, GameFormat format, const GameVisitor& visit)
      : text_(text), format_(format), visit_(visit) {}

  void run() {
    // pos_ is set directly, so at_line_start_ stays true and a first line beginning with % is
    // still skipped.
    if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;  // a UTF-8 byte-order mark
    while (pos_ < text_.size()) step();
    finish();
  }

 private:
  const std::string& text_;
  GameFormat format_;
  const GameVisitor& visit_;
  std::size_t pos_ = 0;
  int line_ = 1;
  bool at_line_start_ = true;
  PgnGame game_;
  bool open_ = false;      // a game has begun
  bool in_moves_ = false;  // its movetext has begun
  int variation_depth_ = 0;

  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  // Reading goes forward through here so that line_ stays right for error reports; pos_ must be
  // inside the text.
  char next() {
    const char c = text_[pos_++];
    if (c == '\n') ++line_;
    at_line_start_ = c == '\n';
    return c;
  }
  void skip_line() {
    while (pos_ < text_.size() && peek() != '\n') next();
  }

  void begin(int line) {
    if (open_) return;
    open_ = true;
    game_ = PgnGame{};
    game_.line = line;
  }
  // Only the first fault of a game is kept. With no game open one is begun, so that a stray fault
  // still reaches the visitor.
  void fail(const std::string& why, int line) {
    begin(line);
    if (game_.error.empty()) game_.error = why, game_.error_line = line;
  }
  void finish() {
    if (!open_) return;
    if (variation_depth_ > 0) fail("unterminated variation", line_);
    visit_(game_);
    open_ = in_moves_ = false;
    variation_depth_ = 0;
  }

  // Each call has to consume at least one character, or run() would never end.
  void step() {
    const bool line_start = at_line_start_;
    const char c = peek();
    if (std::isspace(static_cast<unsigned char>(c))) return void(next());
    if (line_start && (c == '%' || (format_ == GameFormat::ECO && c == '#'))) return skip_line();
    const int line = line_;
    switch (c) {
      case '[':
        return read_tag(line);
      case '{':
        return read_comment(line);
      case ';':
        return skip_line();
      case '(':
        next();
        begin(line);
        ++variation_depth_;
        return;
      case ')':
        next();
        if (variation_depth_ == 0) return fail("')' without its '('", line);
        --variation_depth_;
        return;
      case '"':
        return read_string(line);
      case '$':  // a numeric annotation glyph
        next();
        while (std::isdigit(static_cast<unsigned char>(peek()))) next();
        return;
      default:
        break;
    }
    if (!is_symbol_char(c)) return void(next());  // '<', '>', control bytes and the like
    std::string word;
    while (is_symbol_char(peek())) word += next();
    read_word(word, line);
  }

  void read_tag(int line) {
    // A tag after movetext belongs to the next game, so a game without a result word is delivered
    // here.
    if (in_moves_) finish();
    begin(line);
    next();
    std::string name, value;
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(peek())) &&
           peek() != '\n')
      next();
    while (pos_ < text_.size() &&
           (std::isalnum(static_cast<unsigned char>(peek())) || peek() == '_'))
      name += next();
    while (pos_ < text_.size() && peek() != '"' && peek() != ']' && peek() != '\n') next();
    if (peek() == '"') {
      next();
      while (pos_ < text_.size() && peek() != '"' && peek() != '\n') {
        // The backslash is dropped and the character after it taken as it is, so an escaped quote
        // does not end the value.
        if (peek() == '\\') next();
        if (pos_ < text_.size()) value += next();
      }
      if (peek() != '"') return fail("unterminated tag value", line);
      next();
    }
    while (pos_ < text_.size() && peek() != ']' && peek() != '\n') next();
    if (peek() != ']') return fail("unterminated tag", line);
    next();
    game_.tags.emplace_back(name, value);
    if (name == "FEN" && value.compare(0, std::strlen(START_FEN_PREFIX), START_FEN_PREFIX) != 0)
      game_.start_fen = value;
    if (name == "Variant" && value != "Standard" && value != "standard" && value != "chess")
      fail("variant \"" + value + "\" is not standard chess", line);
  }

  void read_comment(int line) {
    next();
    while (pos_ < text_.size() && peek() != '}') next();
    // The search has run to the end of the text by now, so the fault names the line where the
    // comment opened.
    if (pos_ >= text_.size()) return fail("comment not closed", line);
    next();
  }

  void read_string(int line) {
    next();
    std::string value;
    while (pos_ < text_.size() && peek() != '"') {
      if (peek() == '\\') next();
      if (pos_ < text_.size()) value += next();
    }
    if (pos_ >= text_.size()) return fail("string not closed", line);
    next();
    if (format_ == GameFormat::ECO && open_ && !in_moves_) game_.name += " " + value;
  }

  void read_word(const std::string& word, int line) {
    // Once moves have begun a code is read as a move word, so an opening line needs its result
    // word before the next code.
    if (format_ == GameFormat::ECO && is_eco_code(word) && !in_moves_) {
      finish();
      begin(line);
      game_.name = word;
      return;
    }
    for (const ResultWord& r : RESULT_WORDS)
      if (word == r.text) {
        begin(line);
        // A result inside a variation does not end the game.
        if (variation_depth_ == 0) {
          game_.result = r.result;
          finish();
        }
        return;
      }
    begin(line);
    // Set for move numbers and variation words too, so that a later tag starts a new game.
    in_moves_ = true;
    if (variation_depth_ > 0) return;
    const std::string move = move_word(word);
    if (move.empty()) return;
    // The two lists grow together: book_tally_game finds a move's line by the move's index.
    game_.moves.push_back(move);
    game_.move_lines.push_back(line);
  }
};

}  // namespace

void games_read_text(const std::string& text, GameFormat format, const GameVisitor& visit) {
  GameReader(text, format, visit).run();
}

bool games_read_file(const char* path, GameFormat format, const GameVisitor& visit,
                     std::string& error) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  std::string text;
  char chunk[65536];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
  const bool failed = std::ferror(file);
  if (failed) error = std::strerror(errno);
  std::fclose(file);
  if (failed) return false;
  // Parsing starts only after the whole file is in memory, so a read error delivers no games.
  games_read_text(text, format, visit);
  return true;
}

GameFormat game_format_of_path(const std::string& path) {
  const std::size_t n = path.size();
  // The size test keeps n - 4 from wrapping around. The match is case-sensitive: a name ending in
  // .ECO is read as PGN.
  return n >= 4 && path.compare(n - 4, 4, ".eco") == 0 ? GameFormat::ECO : GameFormat::PGN;
}
