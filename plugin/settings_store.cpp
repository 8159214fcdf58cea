/*
 * Moves the settings between a plain struct and the current user's registry key. One table pairs
 * each value name with its struct field and default, and both loading and saving walk it, so a
 * number added there is read and written alike. The book path and the log flag are handled apart.
 */
#include "plugin/settings_store.h"

#include "runtime/platform/registry.h"

namespace {

struct NumberValue {
  const char* name;
  std::int32_t EngineSettings::*field;
  std::int32_t fallback;
};

// In the order they are read and written.
constexpr NumberValue NUMBER_VALUES[] = {
    {"TimeControlType", &EngineSettings::time_control_type, 0},
    {"GameTime", &EngineSettings::game_time, 25},
    {"MoveCount", &EngineSettings::moves_per_period, 0},
    {"MoveIncrement", &EngineSettings::move_increment, 0},
    {"IncrementValue", &EngineSettings::increment_value, 10},
    {"FixedTime", &EngineSettings::fixed_time, 4},
    {"Hash", &EngineSettings::hash_size, 4},
    {"LimitStrength", &EngineSettings::limit_strength, 0},
    {"Elo", &EngineSettings::elo, 1500},
};

constexpr char16_t BOOK_FILE_NAME[] = u"book_small.bin";

}  // namespace

// From "/opt/z/engine.so" the first 7 characters are kept and the 14 of the file name follow. A
// null module_file gives the bare name.
void settings_default_book_path(const char16_t* module_file, char16_t* book_path) {
  std::size_t keep = 0;
  for (std::size_t i = 0; module_file && module_file[i] && i < BOOK_PATH_SIZE; ++i)
    if (module_file[i] == u'/' || module_file[i] == u'\\') keep = i + 1;
  const std::size_t name_length = sizeof(BOOK_FILE_NAME) / sizeof(char16_t) - 1;
  // The longest folder that fits has 245 characters: 245 + 14 leaves one place for the terminator.
  if (keep + name_length >= BOOK_PATH_SIZE) keep = 0;  // a folder too long to hold the name
  std::size_t n = 0;
  for (; n < keep; ++n) book_path[n] = module_file[n];
  // The bound is inclusive so that the terminator is copied too.
  for (std::size_t i = 0; i <= name_length; ++i) book_path[n + i] = BOOK_FILE_NAME[i];
}

void settings_load(EngineSettings& settings, const char16_t* module_file) {
  RegistryKey key;
  key.open_key(REGISTRY_CURRENT_USER, ENGINE_KEY, false);
  for (const NumberValue& v : NUMBER_VALUES) {
    std::uint32_t n;
    settings.*v.field = key.read_dword(v.name, &n) ? std::int32_t(n) : v.fallback;
  }
  // The size is passed in bytes, 520 for 260 characters.
  if (!key.read_string("Book", settings.book_path, sizeof settings.book_path))
    settings_default_book_path(module_file, settings.book_path);
  std::uint32_t log;
  // Log stays out of NUMBER_VALUES because settings_save writes everything in that table.
  settings.log = key.read_dword("Log", &log) ? std::int32_t(log) : 0;
  key.close_key();
}

void settings_save(const EngineSettings& settings) {
  RegistryKey key;
  if (!key.open_key(REGISTRY_CURRENT_USER, ENGINE_KEY, true)) return;
  for (const NumberValue& v : NUMBER_VALUES)
    key.write_dword(v.name, std::uint32_t(settings.*v.field));
  key.write_string("Book", settings.book_path);
  key.close_key();
}
