// The option table and its access by name.
#include "engine/options.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/protocol.h"
#include "runtime/shims.h"

// The ranges in the extra words are announced to the GUI, never enforced: a
// value outside them is stored as sent, and its reader decides.
Option OPTION_TABLE[] = {
    {"Hash", true, "16", "spin", "min 4 max 1024", nullptr},
    {"Ponder", true, "false", "check", nullptr, nullptr},
    {"OwnBook", true, "true", "check", nullptr, nullptr},
    {"BookFile", true, "book_small.bin", "string", nullptr, nullptr},
    {"NullMove Pruning", true, "Fail High", "combo", "var Always var Fail High var Never", nullptr},
    {"NullMove Reduction", true, "3", "spin", "min 1 max 3", nullptr},
    {"Verification Search", true, "Endgame", "combo", "var Always var Endgame var Never", nullptr},
    {"Verification Reduction", true, "5", "spin", "min 1 max 6", nullptr},
    {"History Pruning", true, "true", "check", nullptr, nullptr},
    {"History Threshold", true, "60", "spin", "min 0 max 100", nullptr},
    {"Futility Pruning", true, "false", "check", nullptr, nullptr},
    {"Futility Margin", true, "100", "spin", "min 0 max 500", nullptr},
    {"Delta Pruning", true, "false", "check", nullptr, nullptr},
    {"Delta Margin", true, "50", "spin", "min 0 max 500", nullptr},
    {"Quiescence Check Plies", true, "1", "spin", "min 0 max 2", nullptr},
    {"Material", true, "100", "spin", "min 0 max 400", nullptr},
    {"Piece Activity", true, "100", "spin", "min 0 max 400", nullptr},
    {"King Safety", true, "100", "spin", "min 0 max 400", nullptr},
    {"Pawn Structure", true, "100", "spin", "min 0 max 400", nullptr},
    {"Passed Pawns", true, "100", "spin", "min 0 max 400", nullptr},
    {"Threads", true, "1", "spin", "min 1 max 64", nullptr},
    {"MultiPV", true, "1", "spin", "min 1 max 64", nullptr},
    {"Clear Hash", true, "", "button", nullptr, nullptr},
    {"Move Overhead", true, "0", "spin", "min 0 max 5000", nullptr},
    {"UCI_LimitStrength", true, "false", "check", nullptr, nullptr},
    {"UCI_Elo", true, "1500", "spin", "min 1000 max 2600", nullptr},
    {"UCI_Chess960", true, "false", "check", nullptr, nullptr},
    {nullptr, false, nullptr, nullptr, nullptr, nullptr},
};

// Gives every option its default text. The table starts with null values, so this must run before
// anything lists or reads them.
void option_init() {
  for (Option* o = OPTION_TABLE; o->name != nullptr; ++o) option_set(o->name, o->default_value);
}

// Sends one line per announced option, showing the current value as the default: after a change, a
// second "uci" reports the changed text.
void option_list() {
  for (const Option* o = OPTION_TABLE; o->name != nullptr; ++o) {
    if (!o->announce) continue;
    // A button is listed without a default, since it has no value to show.
    if (option_is_button(*o))
      send_line("option name %s type %s", o->name, o->type);
    else if (o->extra != nullptr && o->extra[0] != '\0')
      send_line("option name %s type %s default %s %s", o->name, o->type, o->value, o->extra);
    else
      send_line("option name %s type %s default %s", o->name, o->type, o->value);
  }
}

// Scans up to the entry with the null name, ignoring case, so "hash" finds "Hash". The result
// points into the table itself, which lets callers tell options apart by comparing pointers.
Option* option_find(const char* name) {
  for (Option* o = OPTION_TABLE; o->name != nullptr; ++o)
    if (string_equal_nocase(o->name, name)) return o;
  return nullptr;
}

// Stores the text without looking at the option's type or range; false means only that the name is
// unknown.
bool option_set(const char* name, const char* value) {
  Option* option = option_find(name);
  if (option == nullptr) return false;
  string_replace(&option->value, value);
  return true;
}

// Returns the table's own pointer, so fetch it again after the option has been set.
const char* option_get(const char* name) {
  const Option* option = option_find(name);
  // An unknown name here is a mistake in the program, not in the input: names from the GUI go
  // through option_find first. The next line relies on fatal_error not returning.
  if (option == nullptr) fatal_error("option_get(): unknown option \"%s\"\n", name);
  return option->value;
}

// Any text other than these three, in any case, counts as false, "on" included.
bool option_get_bool(const char* name) {
  const char* value = option_get(name);
  return string_equal_nocase(value, "true") || string_equal_nocase(value, "yes") ||
         string_equal_nocase(value, "1");
}

// Reads the leading number and gives 0 when there is none: "12abc" is 12, "abc" is 0.
int option_get_int(const char* name) {
  long value = std::strtol(option_get(name), nullptr, 10);
  // Where long is wider than int, a bare cast could change the number; "5000000000" becomes
  // INT_MAX instead.
  return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : int(value);
}

const char* option_get_string(const char* name) { return option_get(name); }

bool option_is_button(const Option& option) { return std::strcmp(option.type, "button") == 0; }

// Both texts must be non-null. The casts are needed because tolower is undefined for negative char
// values other than EOF.
bool string_equal_nocase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) !=
        std::tolower(static_cast<unsigned char>(*b)))
      return false;
  // The loop ends at the shorter text's end, so this is true only when both end together: "Hash"
  // against "Hash2" compares '\0' with '2'.
  return *a == *b;
}
