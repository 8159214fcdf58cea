// UTF-8 (the engine's narrow text) to and from UTF-16 (the wide text of the
// host interface). Invalid input becomes U+FFFD; output never overruns.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Converts src into dst, which holds dst_size units including the terminator.
// Stops early rather than split a character; returns the units written, not
// counting the terminator (always written when dst_size > 0).
std::size_t utf8_to_utf16(std::string_view src, char16_t* dst, std::size_t dst_size);
std::size_t utf16_to_utf8(std::u16string_view src, char* dst, std::size_t dst_size);

std::u16string utf8_to_utf16(std::string_view src);
std::string utf16_to_utf8(std::u16string_view src);
