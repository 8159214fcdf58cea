/*
 * Converts between UTF-8 and UTF-16 one character at a time: a decoder takes a code point from the
 * source and advances the index, and an encoder turns it into units. Ill-formed input does not
 * stop a conversion but becomes U+FFFD. The buffer forms stop before the first character that does
 * not fit and return the length without the terminator; the string forms convert everything.
 */
#include "runtime/platform/text_convert.h"

#include <cstdint>

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes one character at src[i], advancing i. An ill-formed sequence yields
// REPLACEMENT and consumes its longest valid-looking prefix (at least a byte).
char32_t decode_utf8(std::string_view src, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(src[k]); };
  unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra;
  char32_t code;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  // Leads 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return REPLACEMENT;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= src.size()) return REPLACEMENT;
    unsigned char next = byte(i);
    unsigned char lo = k == 0 ? low : 0x80, hi = k == 0 ? high : 0xBF;
    // The offending byte is not consumed, so it starts the next character: E2 41 yields U+FFFD,
    // then 'A'.
    if (next < lo || next > hi) return REPLACEMENT;
    code = (code << 6) | (next & 0x3F);
    ++i;
  }
  return code;
}

// Decodes one character of UTF-16; a lone surrogate yields REPLACEMENT.
char32_t decode_utf16(std::u16string_view src, std::size_t& i) {
  char16_t unit = src[i++];
  if (unit < 0xD800 || unit > 0xDFFF) return unit;
  if (unit >= 0xDC00 || i >= src.size()) return REPLACEMENT;
  char16_t next = src[i];
  // The unit after a lone high surrogate stays in place and is decoded on its own.
  if (next < 0xDC00 || next > 0xDFFF) return REPLACEMENT;
  ++i;
  return 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(next) - 0xDC00);
}

// U+1F600 leaves 0xF600 after the subtraction, giving 0xD800 + 0x3D = D83D and 0xDC00 + 0x200 =
// DE00.
std::size_t encode_utf16(char32_t code, char16_t out[2]) {
  if (code < 0x10000) return out[0] = char16_t(code), 1;
  code -= 0x10000;
  out[0] = char16_t(0xD800 + (code >> 10));
  out[1] = char16_t(0xDC00 + (code & 0x3FF));
  return 2;
}

// U+20AC takes the three-byte branch and becomes E2 82 AC.
std::size_t encode_utf8(char32_t code, char out[4]) {
  if (code < 0x80) return out[0] = char(code), 1;
  if (code < 0x800) {
    out[0] = char(0xC0 | (code >> 6));
    out[1] = char(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    out[0] = char(0xE0 | (code >> 12));
    out[1] = char(0x80 | ((code >> 6) & 0x3F));
    out[2] = char(0x80 | (code & 0x3F));
    return 3;
  }
  out[0] = char(0xF0 | (code >> 18));
  out[1] = char(0x80 | ((code >> 12) & 0x3F));
  out[2] = char(0x80 | ((code >> 6) & 0x3F));
  out[3] = char(0x80 | (code & 0x3F));
  return 4;
}

}  // namespace

std::size_t utf8_to_utf16(std::string_view src, char16_t* dst, std::size_t dst_size) {
  if (dst_size == 0) return 0;
  std::size_t written = 0, i = 0;
  while (i < src.size()) {
    char16_t units[2];
    std::size_t n = encode_utf16(decode_utf8(src, i), units);
    // One unit stays reserved for the terminator, and a surrogate pair is never split: with
    // dst_size 2, U+1F600 writes only the terminator.
    if (written + n > dst_size - 1) break;
    for (std::size_t k = 0; k < n; ++k) dst[written++] = units[k];
  }
  dst[written] = 0;
  return written;
}

std::size_t utf16_to_utf8(std::u16string_view src, char* dst, std::size_t dst_size) {
  if (dst_size == 0) return 0;
  std::size_t written = 0, i = 0;
  while (i < src.size()) {
    char bytes[4];
    std::size_t n = encode_utf8(decode_utf16(src, i), bytes);
    if (written + n > dst_size - 1) break;
    for (std::size_t k = 0; k < n; ++k) dst[written++] = bytes[k];
  }
  dst[written] = 0;
  return written;
}

std::u16string utf8_to_utf16(std::string_view src) {
  std::u16string out;
  // Enough for the whole result, as no character takes more UTF-16 units than UTF-8 bytes.
  out.reserve(src.size());
  std::size_t i = 0;
  while (i < src.size()) {
    char16_t units[2];
    out.append(units, encode_utf16(decode_utf8(src, i), units));
  }
  return out;
}

std::string utf16_to_utf8(std::u16string_view src) {
  std::string out;
  // Only a starting size: a unit can need three bytes, and the string then grows.
  out.reserve(src.size());
  std::size_t i = 0;
  while (i < src.size()) {
    char bytes[4];
    out.append(bytes, encode_utf8(decode_utf16(src, i), bytes));
  }
  return out;
}
