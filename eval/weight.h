// User weights are percentages (0..400) turned into 256ths.
#pragma once

constexpr int eval_weight_from_percent(int percent) { return (percent * 256 + 50) / 100; }

// value * weight / 256, truncating toward zero as C++ division does.
constexpr int eval_apply_weight(int value, int weight) { return value * weight / 256; }
