// The search settings the analysis tools share on their command lines:
// --movetime MS, --depth N, --threads N, --hash MB, --modern.
#pragma once

#include <string>

#include "engine/analysis.h"

enum class ArgResult { NOT_MINE, TAKEN, BAD };

// Reads the option at argv[i] (and its value, moving i past it) into the
// settings; BAD with the message for a missing or out-of-range value.
ArgResult read_search_arg(int& i, int argc, char** argv, AnalysisSettings& settings,
                          std::string& error);
// The usage lines of these options.
extern const char* const SEARCH_ARGS_USAGE;
