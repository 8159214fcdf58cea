// The text of the current "position" command, kept short enough for the
// engine to read in one line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "plugin/game_record.h"

inline constexpr std::size_t POSITION_LINE_SIZE = 8192;
// The engine reads a line of at most 4095 bytes, its line feed included.
inline constexpr std::int32_t POSITION_TEXT_LIMIT = 4094;

struct PositionLine {
  char text[POSITION_LINE_SIZE];  // the command, ending in "\n"
  std::int32_t length;            // without the line feed
  bool moves_pending;             // " moves" comes before the next move
  GameRecord game;
};

// "position startpos\n".
void position_reset_startpos(PositionLine& line);
// "position fen <fen>\n" with the FEN as the game record reads it; the text
// is UTF-16 from the host. False with the reason, the line unchanged, when
// the record refuses it (null, not FEN text, not a legal position).
bool position_reset_fen(PositionLine& line, const char16_t* fen, std::string& why);
// Adds " moves" once, then " <move>". When the text would pass
// POSITION_TEXT_LIMIT it restarts as "position fen <base> moves <since>",
// from the position after the last capture or pawn move; when even that is
// too long (a game far past the fifty-move limit), from the current position.
// False with the reason, the line unchanged, when the move is not one legal
// move word of the game.
bool position_append_move(PositionLine& line, const char16_t* move, std::string& why);
