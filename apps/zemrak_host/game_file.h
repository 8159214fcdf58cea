// Games in PGN files: a game saved while it goes on (a later save replaces
// the copy of an earlier one), and a saved game read back to be resumed.
#pragma once

#include <string>

#include "clocks.h"
#include "game.h"

// Where the last save of a game went.
struct PgnPlace {
  std::string path;
  long offset = -1, end = -1;
};

// Adds the text at the end of the file (created when missing). When the file
// still ends where `place` says the same game's last save ended, that copy
// is replaced instead. False with the reason.
bool pgn_file_write(const std::string& path, const std::string& text, PgnPlace& place,
                    std::string& error);

struct SavedGame {
  Game game;
  std::string white, black;  // the players' names
  bool has_clocks = false;   // the clock tags this host writes
  ClockState clocks;
  int number = 0, count = 0;  // the game's number in the file, and the file's games
};

// Game `number` of the file (1 the first), or its last for 0; false with the
// reason when the file cannot be read or the game is not a playable one.
bool pgn_file_read(const std::string& path, int number, SavedGame& saved, std::string& error);

// The clock tags' text: "1:02:03".
std::string clock_tag_text(long ms);
// "1:02:03", "25:00" or "0:09.5" to milliseconds.
bool clock_tag_value(const std::string& text, long& ms);
