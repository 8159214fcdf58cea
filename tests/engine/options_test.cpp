#include "engine/options.h"

#include <gtest/gtest.h>

#include <string>

#include "engine_run.h"

namespace {

class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { options.reset(); }
  Options options;
};

TEST_F(OptionsTest, FindIgnoresCaseButNotLength) {
  EXPECT_EQ(Options::find("HASH"), opt::HASH.index);
  EXPECT_EQ(Options::find("passed pawns"), opt::PASSED_PAWNS.index);
  EXPECT_EQ(Options::find("Has"), -1);
  EXPECT_EQ(Options::find("Hashx"), -1);
  EXPECT_EQ(Options::find(""), -1);
  EXPECT_FALSE(options.set("Nope", "1"));
}

TEST_F(OptionsTest, BooleanValues) {
  const std::pair<const char*, bool> cases[] = {
      {"true", true}, {"TRUE", true}, {"Yes", true}, {"1", true},     {"false", false},
      {"on", false},  {"0", false},   {"", false},   {"yes ", false}, {"10", false},
  };
  for (const auto& [text, value] : cases) {
    options.set("Ponder", text);
    EXPECT_EQ(options.get(opt::PONDER), value) << text;
  }
}

// The text is kept as sent; a read holds the number to the announced range,
// while requested() gives it as sent.
TEST_F(OptionsTest, SpinValuesAreHeldToTheAnnouncedRange) {
  struct Case {
    const char* text;
    int requested;
    int held;
  } cases[] = {
      {"64", 64, 64},
      {"12abc", 12, 12},
      {"abc", 0, 4},
      {"", 0, 4},
      {"-5", -5, 4},
      {" 7", 7, 7},
      {"99999999999", 2147483647, 1024},
  };
  for (const Case& c : cases) {
    options.set("Hash", c.text);
    EXPECT_STREQ(options.text(opt::HASH), c.text);
    EXPECT_EQ(options.requested(opt::HASH), c.requested) << c.text;
    EXPECT_EQ(options.get(opt::HASH), c.held) << c.text;
  }
  EXPECT_STREQ(options.get(opt::BOOK_FILE), "book_small.bin");
}

// A combo reads as its word's place, found ignoring case; an unknown word as the default.
TEST_F(OptionsTest, ComboValues) {
  const std::pair<const char*, NullMoveMode> cases[] = {
      {"always", NullMoveMode::ALWAYS}, {"Fail High", NullMoveMode::FAIL_HIGH},
      {"NEVER", NullMoveMode::NEVER},   {"Sometimes", NullMoveMode::FAIL_HIGH},
      {"", NullMoveMode::FAIL_HIGH},
  };
  for (const auto& [text, mode] : cases) {
    options.set("NullMove Pruning", text);
    EXPECT_EQ(options.get(opt::NULL_MOVE_PRUNING), mode) << text;
  }
}

TEST_F(OptionsTest, TheAnnouncementCarriesTheCurrentValues) {
  TestBackend backend;
  BackendScope scope(backend);
  options.set("Hash", "64");
  options.set("BookFile", "");
  options.set("NullMove Pruning", "never");
  options.announce();
  const std::string out = backend.output();
  EXPECT_NE(out.find("option name Hash type spin default 64 min 4 max 1024\n"), std::string::npos);
  EXPECT_NE(out.find("option name BookFile type string default \n"), std::string::npos);
  EXPECT_NE(out.find("option name NullMove Pruning type combo default never var Always var Fail "
                     "High var Never\n"),
            std::string::npos);
  EXPECT_NE(out.find("option name Clear Hash type button\n"), std::string::npos);
}

}  // namespace
