#include "engine/commands.h"

#include <cstring>

#include "engine/options.h"
#include "engine/protocol.h"
#include "runtime/backend.h"

void parse_go(char* /*line*/) {
  // 1. No host, or its game is over: no search, no output.
  if (!backend().host_present() || backend().host_game_over()) return;
  // 2.-14. The search limits and the search come with the search.
}

void parse_position(char* /*line*/) {}

void parse_setoption(char* line) {
  // 1. "name " must come before "value "; anything else is ignored.
  char* name = std::strstr(line, "name ");
  char* value = std::strstr(line, "value ");
  if (name == nullptr || value == nullptr || name >= value) return;
  // 2. The name runs up to the space before "value ".
  value[-1] = '\0';
  name += std::strlen("name ");
  value += std::strlen("value ");
  // 3. An unknown name is ignored.
  option_set(name, value);
  // 4. A new "Hash" once the table exists: re-allocate it at the new size.
  if (protocol_state.init_done && string_equal_nocase(name, "Hash") &&
      option_get_int("Hash") >= 4) {
    // re-allocate the transposition table: tt_free, then tt_alloc
  }
}

void send_search_result() {}

void report_game_over(const char16_t* result, const char16_t* reason) {
  if (backend().host_present()) backend().report_game_over(result, reason);
}
