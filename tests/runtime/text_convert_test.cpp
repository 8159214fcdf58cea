/*
 * Checks conversion between UTF-8 and UTF-16, both into strings and into caller buffers of fixed
 * size. Malformed input is never refused: it turns into U+FFFD and conversion goes on after it.
 */
#include "runtime/platform/text_convert.h"

#include <gtest/gtest.h>

namespace {

struct Utf8Case {
  const char* utf8;
  std::u16string utf16;
};

TEST(TextConvert, Utf8ToUtf16) {
  // A valid start that is cut off, such as e2 82, gives one U+FFFD in total, while overlong,
  // surrogate and too large encodings give one for each byte.
  const Utf8Case cases[] = {
      {"go depth 5", u"go depth 5"},
      {"\xc3\xa9t\xc3\xa9", u"\u00e9t\u00e9"},
      {"\xe2\x82\xac", u"\u20ac"},
      {"\xf0\x9f\x98\x80", u"\U0001F600"},
      {"a\xff"
       "b",
       u"a\uFFFDb"},        // byte that never starts a character
      {"\xc3", u"\uFFFD"},  // cut off at the end
      {"\xe2\x82"
       "x",
       u"\uFFFDx"},                                       // cut off mid-text
      {"\xc0\xaf", u"\uFFFD\uFFFD"},                      // overlong
      {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
      {"\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\x80", u"\uFFFD"},                                // stray continuation byte
  };
  for (const Utf8Case& c : cases) EXPECT_EQ(utf8_to_utf16(c.utf8), c.utf16) << c.utf8;
}

TEST(TextConvert, Utf16ToUtf8ReplacesLoneSurrogates) {
  EXPECT_EQ(utf16_to_utf8(u"\u00e9\U0001F600"), "\xc3\xa9\xf0\x9f\x98\x80");
  const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00, 0};
  EXPECT_EQ(utf16_to_utf8(lone),
            "a\xef\xbf\xbd"
            "b\xef\xbf\xbd");
  EXPECT_EQ(utf8_to_utf16(utf16_to_utf8(u"Draw by repetition")), u"Draw by repetition");
}

TEST(TextConvert, BoundedConversionNeverOverrunsNorSplitsACharacter) {
  // The size counts the terminator, so 4 units leave room for 3; the returned length leaves it
  // out. Filling with 1 makes a missing terminator visible.
  char16_t wide[4] = {1, 1, 1, 1};
  EXPECT_EQ(utf8_to_utf16("abcdef", wide, 4), 3u);
  EXPECT_EQ(std::u16string(wide), u"abc");
  char16_t pair[3] = {1, 1, 1};
  EXPECT_EQ(utf8_to_utf16("a\xf0\x9f\x98\x80", pair, 3), 1u);  // the pair needs 2 more units
  EXPECT_EQ(pair[1], 0);

  char narrow[5] = {1, 1, 1, 1, 1};
  EXPECT_EQ(utf16_to_utf8(u"ab\u20ac", narrow, 5), 2u);  // the euro sign needs 3 bytes
  EXPECT_STREQ(narrow, "ab");
  // Still the filler: nothing was written past the terminator at index 2.
  EXPECT_EQ(narrow[3], 1);
  EXPECT_EQ(utf16_to_utf8(u"x", narrow, 0), 0u);
}

}  // namespace
