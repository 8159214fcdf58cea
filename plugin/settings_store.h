// The adapter's twelve user settings and their store under the current user's
// key "Software\Brellix\Zemrak21".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr const char* ENGINE_KEY = "Software\\Brellix\\Zemrak21";
inline constexpr std::size_t BOOK_PATH_SIZE = 260;  // wide characters, terminator included

struct EngineSettings {
  std::int32_t time_control_type;      // "TimeControlType": 0 normal clock, 1 fixed time per move
  std::int32_t game_time;              // "GameTime": minutes per period
  std::int32_t moves_per_period;       // "MoveCount": 0 = the whole game
  std::int32_t move_increment;         // "MoveIncrement": non-zero = increment on
  std::int32_t increment_value;        // "IncrementValue": seconds
  std::int32_t fixed_time;             // "FixedTime": seconds per move
  std::int32_t hash_size;              // "Hash": megabytes
  char16_t book_path[BOOK_PATH_SIZE];  // "Book"
  std::int32_t log;                    // "Log": read only, never written
  std::int32_t limit_strength;         // "LimitStrength": non-zero = play at "Elo"
  std::int32_t elo;                    // "Elo": the level's rating
  std::int32_t modern_search;          // "ModernSearch": non-zero = the modern search mode
};

// The shipped book, stored by its name so that the settings survive a move of
// the library: the engine finds it beside the library or in the data folder.
inline constexpr char16_t SHIPPED_BOOK[] = u"book_small.bin";

// Fills every setting; a value that is missing or unreadable takes its
// default (0, 25, 0, 0, 10, 4, 4, the shipped book, log 0, full strength,
// Elo 1500, the described search). A stored book path (with a folder) whose file is missing reads
// as the shipped book; the stored path is then put in missing_book, for the
// caller's message.
void settings_load(EngineSettings& settings, std::u16string* missing_book = nullptr);
// Writes every value but "Log", which is left as it is. Failures are silent; the previous file then
// stays intact.
void settings_save(const EngineSettings& settings);
