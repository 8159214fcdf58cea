/*
 * Gives the cache of whole evaluations its storage, empties it and releases it.
 */
#include "eval/eval_cache.h"

#include <cstring>

#include "runtime/shims.h"

namespace {

constexpr std::size_t EVAL_CACHE_SIZE = std::size_t{1} << EVAL_CACHE_BITS;

}  // namespace

void eval_cache_alloc(EvalCache& cache) {
  cache.mask = EVAL_CACHE_SIZE - 1;
  cache.entries = static_cast<std::uint64_t*>(my_malloc(sizeof(std::uint64_t) * EVAL_CACHE_SIZE));
  // The inline probe takes an entry of 0 as empty, so fresh memory must be zeroed first.
  eval_cache_clear(cache);
}

void eval_cache_free(EvalCache& cache) {
  engine_free(cache.entries);
  cache = EvalCache{};
}

void eval_cache_clear(EvalCache& cache) {
  if (cache.entries) std::memset(cache.entries, 0, sizeof(std::uint64_t) * (cache.mask + 1));
  cache.stats = {0, 0};
}
