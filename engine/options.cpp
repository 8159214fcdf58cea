// The option values: stored as sent, read through the table's types.
#include "engine/options.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <string>

#include "engine/protocol.h"
#include "runtime/shims.h"

namespace {

constexpr const char* TYPE_WORDS[] = {"spin", "check", "string", "combo", "button"};

bool check_value(const char* text) {
  return string_equal_nocase(text, "true") || string_equal_nocase(text, "yes") ||
         string_equal_nocase(text, "1");
}

int spin_value(const char* text) {
  const long value = std::strtol(text, nullptr, 10);
  return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : int(value);
}

int word_place(const ComboWords& words, const char* text) {
  for (int i = 0; i < int(words.size()) && words[i] != nullptr; ++i)
    if (string_equal_nocase(words[i], text)) return i;
  return -1;
}

// What a read of the text gives, once, when it is set.
int read_value(const OptionRow& row, const char* text) {
  switch (row.type) {
    case OptionType::SPIN:
      return spin_value(text);
    case OptionType::CHECK:
      return check_value(text);
    case OptionType::COMBO:
      if (const int place = word_place(row.words, text); place >= 0) return place;
      return word_place(row.words, row.default_value);
    case OptionType::STRING:
    case OptionType::BUTTON:
      break;
  }
  return 0;
}

// The words after the current value: a spin's range, a combo's words.
std::string announced_extra(const OptionRow& row) {
  std::string extra;
  if (row.type == OptionType::SPIN)
    extra = " min " + std::to_string(row.min) + " max " + std::to_string(row.max);
  for (const char* word : row.words)
    if (word != nullptr) extra = extra + " var " + word;
  return extra;
}

}  // namespace

void Options::reset() {
  for (int i = 0; i < OPTION_COUNT; ++i) set(i, OPTION_TABLE[i].default_value);
}

void Options::release() {
  for (char*& text : text_) {
    if (text != nullptr) engine_free(text);
    text = nullptr;
  }
}

void Options::announce() const {
  for (int i = 0; i < OPTION_COUNT; ++i) {
    const OptionRow& row = OPTION_TABLE[i];
    const char* type = TYPE_WORDS[int(row.type)];
    if (row.type == OptionType::BUTTON)
      send_line("option name %s type %s", row.name, type);
    else
      send_line("option name %s type %s default %s%s", row.name, type, text_[i],
                announced_extra(row).c_str());
  }
}

int Options::find(const char* name) {
  for (int i = 0; i < OPTION_COUNT; ++i)
    if (string_equal_nocase(OPTION_TABLE[i].name, name)) return i;
  return -1;
}

bool Options::set(const char* name, const char* value) {
  const int index = find(name);
  if (index < 0) return false;
  set(index, value);
  return true;
}

void Options::set(int index, const char* value) {
  string_replace(&text_[index], value);
  number_[index] = read_value(OPTION_TABLE[index], value);
}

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
