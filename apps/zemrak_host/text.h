// UTF-16 <-> UTF-8 for the texts that cross the engine's interface.
#pragma once

#include <string>

std::string utf16_to_utf8(const char16_t* text);
std::u16string utf8_to_utf16(const std::string& text);
