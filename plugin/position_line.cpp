#include "plugin/position_line.h"

#include <cstring>
#include <string>

#include "runtime/platform/text_convert.h"

namespace {

void set_text(PositionLine& line, const std::string& text) {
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

void position_reset_fen(PositionLine& line, const char16_t* fen) {
  const std::string narrow = utf16_to_utf8(fen ? fen : u"");
  set_text(line, "position fen " + narrow);
  line.moves_pending = true;
  line.game.reset_fen(narrow.c_str());
}

void position_append_move(PositionLine& line, const char16_t* move) {
  char word[128];
  utf16_to_utf8(move ? move : u"", word, sizeof word);
  std::string text(line.text, line.length);
  if (line.moves_pending) text += " moves";
  text += ' ';
  text += word;
  line.moves_pending = false;
  const bool tracked = line.game.play(word);
  if (std::int32_t(text.size()) > POSITION_TEXT_LIMIT && tracked) {
    text = rebased_text(line.game);
    if (std::int32_t(text.size()) > POSITION_TEXT_LIMIT) {
      line.game.rebase_here();
      text = rebased_text(line.game);
    }
    line.moves_pending = line.game.moves_since_base().empty();
  }
  set_text(line, text);
}
