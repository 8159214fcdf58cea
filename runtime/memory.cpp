// Allocation that never fails quietly, and heap copies of texts.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "runtime/shims.h"

void* my_malloc(std::size_t size) {
  // malloc(0) may return null without having failed, so a size of 0 asks for one byte.
  void* block = std::malloc(size != 0 ? size : 1);
  if (block == nullptr) fatal_error("my_malloc(): malloc(): %s\n", std::strerror(errno));
  return block;
}

void engine_free(void* block) { std::free(block); }

char* string_duplicate(const char* text) {
  std::size_t size = std::strlen(text) + 1;
  char* copy = static_cast<char*>(my_malloc(size));
  std::memcpy(copy, text, size);
  return copy;
}

void string_replace(char** place, const char* text) {
  // The old text is freed before the new one is copied, so text must not point into it.
  if (*place != nullptr) engine_free(*place);
  *place = string_duplicate(text);
}
