// Built once per case by the compile checks: OK must compile, every other
// case must not.
#include "engine/options.h"

#if defined(OK)
constexpr SpinOption HASH = opt::handle<OptionType::SPIN>("Hash");
static_assert(HASH.index == opt::HASH.index);
#elif defined(MISSPELT_NAME)
constexpr SpinOption HASH = opt::handle<OptionType::SPIN>("Hsah");
#elif defined(WRONG_TYPE)
constexpr CheckOption HASH = opt::handle<OptionType::CHECK>("Hash");
#elif defined(COMBO_READ_AS_SPIN)
int f(const Options& o) { return o.get(SpinOption{opt::NULL_MOVE_PRUNING}); }
#endif
