// Error numbers and their texts.
#include <cstdio>

#include "runtime/shims.h"

namespace {

struct ErrorText {
  int number;
  const char* text;
};

constexpr ErrorText ERROR_TEXTS[] = {
    {2, "No such file or directory"},
    {7, "Arg list too long"},
    {8, "Exec format error"},
    {9, "Bad file number"},
    {12, "Not enough core"},
    {13, "Permission denied"},
    {17, "File exists"},
    {18, "Cross-device link"},
    {22, "Invalid argument"},
    {24, "Too many open files"},
    {28, "No space left on device"},
    {33, "Math argument"},
    {34, "Result too large"},
    {36, "Resource deadlock would occur"},
};

// One buffer per thread: the text for an unlisted number holds until the same thread asks for
// another unlisted one. Texts from the table stay valid throughout.
thread_local char unlisted_text[32];

}  // namespace

const char* error_text(int number) {
  for (const ErrorText& e : ERROR_TEXTS)
    if (e.number == number) return e.text;
  // The longest result, "Error -2147483648", has 17 characters and fits.
  std::snprintf(unlisted_text, sizeof unlisted_text, "Error %d", number);
  return unlisted_text;
}
