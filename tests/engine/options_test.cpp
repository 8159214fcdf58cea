/*
 * Checks the option table through its own functions: values go in as text with option_set and come
 * back through the typed getters, which do the conversion. The table is shared by the whole
 * process, so the fixture resets it before and after each test.
 */
#include "engine/options.h"

#include <gtest/gtest.h>

#include <string>

#include "engine_run.h"

namespace {

class Options : public ::testing::Test {
 protected:
  void SetUp() override { option_init(); }
  void TearDown() override { option_init(); }
};

TEST_F(Options, FindIgnoresCaseButNotLength) {
  EXPECT_EQ(option_find("HASH"), &OPTION_TABLE[0]);
  EXPECT_EQ(option_find("passed pawns"), &OPTION_TABLE[19]);
  EXPECT_EQ(option_find("Has"), nullptr);
  EXPECT_EQ(option_find("Hashx"), nullptr);
  EXPECT_EQ(option_find(""), nullptr);
  EXPECT_FALSE(option_set("Nope", "1"));
}

// Only the whole text counts: "10" starts with "1" and "yes " has a trailing space, yet both read
// as false.
TEST_F(Options, BooleanValues) {
  const std::pair<const char*, bool> cases[] = {
      {"true", true}, {"TRUE", true}, {"Yes", true}, {"1", true},     {"false", false},
      {"on", false},  {"0", false},   {"", false},   {"yes ", false}, {"10", false},
  };
  for (const auto& [text, value] : cases) {
    option_set("Ponder", text);
    EXPECT_EQ(option_get_bool("Ponder"), value) << text;
  }
}

// The limits 4 and 1024 of Hash are not applied here: -5 comes back unchanged, and only the int
// range caps 99999999999.
TEST_F(Options, IntegerValues) {
  const std::pair<const char*, int> cases[] = {
      {"64", 64},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"-5", -5},
      {" 7", 7},
      {"99999999999", 2147483647},
  };
  for (const auto& [text, value] : cases) {
    option_set("Hash", text);
    EXPECT_EQ(option_get_int("Hash"), value) << text;
  }
  EXPECT_STREQ(option_get_string("BookFile"), "book_small.bin");
}

TEST_F(Options, UnknownNameInALookupIsFatal) {
  TestBackend backend;
  BackendScope scope(backend);
  int code = engine_thread_run([] { option_get_int("Bogus"); });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(backend.errors(), "option_get(): unknown option \"Bogus\"\n");
  EXPECT_EQ(backend.output(), "!!!! Sortie de ZUDEvezudOV 1\n");
}

}  // namespace
