#include "engine/search_options.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/options.h"

namespace {

class ParamsTest : public ::testing::Test {
 protected:
  void SetUp() override { options.reset(); }
  // Each case changes one option and puts its default back.
  void restore(const char* name) {
    options.set(name, OPTION_TABLE[Options::find(name)].default_value);
  }
  Options options;
};

// Tools search with SearchParams{} and the default weights: they must be what
// the options' defaults give.
TEST_F(ParamsTest, DefaultOptionsGiveTheDefaultParametersAndWeights) {
  EXPECT_TRUE(search_params_from_options(options) == SearchParams{});
  const EvalWeights w = eval_weights_from_options(options);
  const EvalWeights d;
  EXPECT_EQ(w.material, d.material);
  EXPECT_EQ(w.pawn, d.pawn);
  EXPECT_EQ(w.activity, d.activity);
  EXPECT_EQ(w.king, d.king);
  EXPECT_EQ(w.passed, d.passed);
}

TEST_F(ParamsTest, OptionsBecomeSearchParameters) {
  struct Case {
    const char* option;
    const char* value;
    std::function<int(const SearchParams&)> field;
    int expected;
  } cases[] = {
      {"History Threshold", "60", [](auto& p) { return p.history_threshold; }, 9830},
      {"History Threshold", "100", [](auto& p) { return p.history_threshold; }, 16384},
      {"History Threshold", "0", [](auto& p) { return p.history_threshold; }, 0},
      {"Quiescence Check Plies", "2", [](auto& p) { return p.qs_check_depth; }, -1},
      {"NullMove Pruning", "always", [](auto& p) { return p.use_null + 2 * p.null_fail_high_only; },
       1},
      {"NullMove Pruning", "Fail High",
       [](auto& p) { return p.use_null + 2 * p.null_fail_high_only; }, 3},
      {"NullMove Pruning", "NEVER", [](auto& p) { return p.use_null + 2 * p.null_fail_high_only; },
       0},
      {"NullMove Pruning", "Sometimes",
       [](auto& p) { return p.use_null + 2 * p.null_fail_high_only; }, 3},
      {"Verification Search", "Always",
       [](auto& p) { return p.use_verification + 2 * p.verification_endgame_only; }, 1},
      {"Verification Search", "never", [](auto& p) { return p.use_verification; }, 0},
      {"Verification Search", "Perhaps",
       [](auto& p) { return p.use_verification + 2 * p.verification_endgame_only; }, 3},
      // Outside the announced ranges the nearest end counts: a negative or huge
      // reduction, or many check plies, would let a search run without end.
      {"NullMove Reduction", "-3", [](auto& p) { return p.null_reduction; }, 1},
      {"NullMove Reduction", "2000000000", [](auto& p) { return p.null_reduction; }, 3},
      {"Verification Reduction", "-4", [](auto& p) { return p.verification_reduction; }, 1},
      {"Verification Reduction", "9", [](auto& p) { return p.verification_reduction; }, 6},
      {"History Threshold", "2000000000", [](auto& p) { return p.history_threshold; }, 16384},
      {"History Threshold", "-7", [](auto& p) { return p.history_threshold; }, 0},
      {"Futility Margin", "2147483647", [](auto& p) { return p.futility_margin; }, 500},
      {"Delta Margin", "-50", [](auto& p) { return p.delta_margin; }, 0},
      {"Quiescence Check Plies", "50", [](auto& p) { return p.qs_check_depth; }, -1},
      {"Quiescence Check Plies", "-1", [](auto& p) { return p.qs_check_depth; }, 1},
  };
  for (const Case& c : cases) {
    options.set(c.option, c.value);
    const SearchParams p = search_params_from_options(options);
    restore(c.option);
    EXPECT_EQ(c.field(p), c.expected) << c.option << " " << c.value;
  }
}

// A limited strength keeps the described search whatever "Modern Search" says.
TEST_F(ParamsTest, ModernSearchIsOffUnderALimitedStrength) {
  options.set("Modern Search", "true");
  EXPECT_TRUE(search_params_from_options(options).modern);
  options.set("UCI_LimitStrength", "true");
  EXPECT_FALSE(search_params_from_options(options).modern);
  restore("UCI_LimitStrength");
  restore("Modern Search");
  EXPECT_FALSE(search_params_from_options(options).modern);
}

// Outside 1..64 the nearest end counts; a word that is no number reads as 0.
TEST_F(ParamsTest, ThreadsAndLinesAreHeldToTheirRange) {
  struct Case {
    const char* value;
    int expected;
  } cases[] = {{"1", 1}, {"8", 8},  {"64", 64},  {"65", 64},   {"2000000000", 64},
               {"0", 1}, {"-3", 1}, {"many", 1}, {"12abc", 12}};
  for (const Case& c : cases) {
    options.set("Threads", c.value);
    options.set("MultiPV", c.value);
    EXPECT_EQ(search_threads_from_options(options), c.expected) << c.value;
    EXPECT_EQ(multipv_from_options(options), c.expected) << c.value;
  }
  restore("Threads");
  restore("MultiPV");
  EXPECT_EQ(search_threads_from_options(options), 1);
  EXPECT_EQ(multipv_from_options(options), 1);
}

}  // namespace
