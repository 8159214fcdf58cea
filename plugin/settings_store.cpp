#include "plugin/settings_store.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

#include "runtime/platform/registry.h"
#include "runtime/platform/text_convert.h"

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
    {"ModernSearch", &EngineSettings::modern_search, 0},
};

void set_shipped_book(char16_t* book_path) {
  std::copy(std::begin(SHIPPED_BOOK), std::end(SHIPPED_BOOK), book_path);
}

// A path with a folder names one file; a bare name is looked for by the
// engine (beside the library, in the data folder). A path with a control
// character is left to the refusal that keeps it from being sent.
bool names_missing_file(const char16_t* book_path) {
  const std::u16string path(book_path);
  if (path.find_first_of(u"/\\") == std::u16string::npos) return false;
  for (char16_t c : path)
    if (c < u' ') return false;
  std::error_code error;
  return !std::filesystem::exists(utf16_to_utf8(path), error);
}

}  // namespace

void settings_load(EngineSettings& settings, std::u16string* missing_book) {
  RegistryKey key;
  key.open_key(REGISTRY_CURRENT_USER, ENGINE_KEY, false);
  for (const NumberValue& v : NUMBER_VALUES) {
    std::uint32_t n;
    settings.*v.field = key.read_dword(v.name, &n) ? std::int32_t(n) : v.fallback;
  }
  if (!key.read_string("Book", settings.book_path, sizeof settings.book_path)) {
    set_shipped_book(settings.book_path);
  } else if (names_missing_file(settings.book_path)) {
    if (missing_book) *missing_book = settings.book_path;
    set_shipped_book(settings.book_path);
  }
  std::uint32_t log;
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
