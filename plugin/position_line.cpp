/*
 * Keeps the position command's text in step with a game record that judges every FEN and move. A
 * FEN or move goes to the record first, so a refusal returns before the text changes. Appending
 * then extends the old text, or rebuilds it from the record's base position once it grows too
 * long.
 */
#include "plugin/position_line.h"

#include <cstring>
#include <string>

#include "runtime/platform/text_convert.h"

namespace {

void set_text(PositionLine& line, const std::string& text) {
  // Two bytes stay free for the line feed and the terminator, so at most 8190 bytes of text are
  // kept.
  std::size_t n = text.size() < POSITION_LINE_SIZE - 2 ? text.size() : POSITION_LINE_SIZE - 2;
  std::memcpy(line.text, text.data(), n);
  line.length = std::int32_t(n);
  line.text[n] = '\n';
  line.text[n + 1] = 0;
}

std::string rebased_text(const GameRecord& game) {
  std::string text = "position fen " + game.base_fen();
  if (!game.moves_since_base().empty()) text += " moves" + game.moves_since_base();
  return text;
}

}  // namespace

void position_reset_startpos(PositionLine& line) {
  set_text(line, "position startpos");
  line.moves_pending = true;
  line.game.reset_startpos();
}

bool position_reset_fen(PositionLine& line, const char16_t* fen, std::string& why) {
  if (!fen) return why = "no position given", false;
  if (!line.game.reset_fen(utf16_to_utf8(fen).c_str(), why)) return false;
  set_text(line, "position fen " + line.game.base_fen());
  line.moves_pending = true;
  return true;
}

bool position_append_move(PositionLine& line, const char16_t* move, std::string& why) {
  if (!move) return why = "no move given", false;
  if (!line.game.play(utf16_to_utf8(move).c_str(), why)) return false;
  std::string text(line.text, line.length);
  if (line.moves_pending) text += " moves";
  text += ' ';
  text += utf16_to_utf8(move);
  line.moves_pending = false;
  // With 4090 bytes of text, " e7e8q" makes 4096, which is over 4094 and forces the shorter form.
  if (std::int32_t(text.size()) > POSITION_TEXT_LIMIT) {
    text = rebased_text(line.game);
    if (std::int32_t(text.size()) > POSITION_TEXT_LIMIT) {
      line.game.rebase_here();
      text = rebased_text(line.game);
    }
    // A rebuilt text without moves lacks the word " moves", so the next append must add it.
    line.moves_pending = line.game.moves_since_base().empty();
  }
  set_text(line, text);
  return true;
}
