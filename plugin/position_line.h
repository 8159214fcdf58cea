// The text of the current "position" command, kept short enough for the
// engine to read in one line.
#pragma once

#include <cstddef>
#include <cstdint>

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
// "position fen <fen>\n"; the text is UTF-16 from the host.
void position_reset_fen(PositionLine& line, const char16_t* fen);
// Adds " moves" once, then " <move>". When the text would pass
// POSITION_TEXT_LIMIT it restarts as "position fen <base> moves <since>",
// from the position after the last capture or pawn move; when even that is
// too long (a game far past the fifty-move limit), from the current position.
void position_append_move(PositionLine& line, const char16_t* move);
