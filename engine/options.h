// The engine's UCI options: one static table of texts, read by name.
#pragma once

struct Option {
  const char* name;
  bool announce;
  const char* default_value;
  const char* type;
  const char* extra;
  char* value;
};

extern Option OPTION_TABLE[];

void option_init();
void option_list();
Option* option_find(const char* name);
bool option_set(const char* name, const char* value);
const char* option_get(const char* name);
bool option_get_bool(const char* name);
int option_get_int(const char* name);
const char* option_get_string(const char* name);
bool string_equal_nocase(const char* a, const char* b);
// A button has no value: "setoption" with its name alone presses it.
bool option_is_button(const Option& option);
