#include "engine/analysis_model.h"

#include <algorithm>
#include <cmath>

#include "search/score.h"

namespace {

struct JudgementText {
  const char* glyph;
  const char* word;
};
constexpr JudgementText JUDGEMENT_TEXTS[] = {
    {"", ""}, {"?!", "Inaccuracy"}, {"?", "Mistake"}, {"??", "Blunder"}};

}  // namespace

int clamped_centipawns(int value) {
  if (is_mate_value(value)) return value > 0 ? CP_LOSS_CLAMP : -CP_LOSS_CLAMP;
  return std::clamp(value, -CP_LOSS_CLAMP, CP_LOSS_CLAMP);
}

double expected_score(int value) {
  // A mate is as good as won (or lost), beyond any material count.
  if (is_mate_value(value)) return value > 0 ? 1.0 : 0.0;
  return 1.0 / (1.0 + std::exp(-EXPECTED_SCORE_SLOPE * value));
}

Judgement judge_drop(double drop) {
  if (drop >= BLUNDER_DROP) return Judgement::BLUNDER;
  if (drop >= MISTAKE_DROP) return Judgement::MISTAKE;
  if (drop >= INACCURACY_DROP) return Judgement::INACCURACY;
  return Judgement::NONE;
}

double move_accuracy(double drop) {
  // The drop in percentage points of expected score; the small offsets make
  // a drop of 0 exactly 100.
  const double points = 100.0 * std::max(0.0, drop);
  return std::clamp(103.1668 * std::exp(-0.04354 * points) - 3.1668, 0.0, 100.0);
}

const char* judgement_glyph(Judgement judgement) {
  return JUDGEMENT_TEXTS[static_cast<int>(judgement)].glyph;
}
const char* judgement_word(Judgement judgement) {
  return JUDGEMENT_TEXTS[static_cast<int>(judgement)].word;
}
