// Whole evaluations of positions already evaluated, keyed by the position
// key. The evaluation depends on the position alone, so a hit is the number
// evaluating again would give.
#pragma once

#include <cstdint>

#include "eval/material.h"

// 2^17 entries, 1 MB, by measurement on zemrak bench (depth 8): 20 % of the
// evaluations are hits (2^16: 18 %, 2^18: 22 %, 2^20: 25 %); the larger
// tables miss the processor's caches and lose more time than they save, the
// more so on a loaded machine.
constexpr int EVAL_CACHE_BITS = 17;

struct EvalCache {
  // Key bits 16..63, then the score biased by 32768 (never 0: an entry of 0
  // is empty). The slot is the key's low EVAL_CACHE_BITS bits, so the whole
  // key is compared.
  std::uint64_t* entries;
  std::uint64_t mask;
  HashTableStats stats;
};

static_assert(EVAL_CACHE_BITS >= 16, "the slot and the stored bits must cover the whole key");

// A cold cache; alloc releases nothing, free leaves an empty record.
void eval_cache_alloc(EvalCache& cache);
void eval_cache_free(EvalCache& cache);
void eval_cache_clear(EvalCache& cache);

constexpr int EVAL_CACHE_MISS = 0x7FFFFFFF;

// The stored score of the position with this key, or EVAL_CACHE_MISS.
inline int eval_cache_probe(EvalCache& cache, std::uint64_t key) {
  ++cache.stats.probes;
  const std::uint64_t entry = cache.entries[key & cache.mask];
  if (entry == 0 || ((entry ^ key) >> 16) != 0) return EVAL_CACHE_MISS;
  ++cache.stats.hits;
  return static_cast<int>(entry & 0xFFFF) - 32768;
}

inline void eval_cache_prefetch(const EvalCache& cache, std::uint64_t key) {
  __builtin_prefetch(cache.entries + (key & cache.mask));
}

// value is an evaluation, within +-VALUE_EVAL_INF.
inline void eval_cache_store(EvalCache& cache, std::uint64_t key, int value) {
  cache.entries[key & cache.mask] =
      (key & ~std::uint64_t{0xFFFF}) | static_cast<std::uint64_t>(value + 32768);
}
