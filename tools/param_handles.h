// What the tuner varies: named handles on the fields of a parameter set
// (one field, or a group moved together such as a rank of a piece-square
// table), and the writer of a fitted set as source code.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "eval/params.h"

struct ParamHandle {
  std::string name;
  std::vector<int*> fields;  // each moves by the same amount
};

void handle_add(ParamHandle& handle, int delta);

// The handles of the fitted terms, on p's fields. Left out: the mobility
// offsets (a constant per piece, which its material value already is) and
// the attack-weight curve (its scale is fitted).
std::vector<ParamHandle> tunable_handles(EvalParams& p);

// Writes p as the header that defines EVAL_PARAMS_TUNED.
bool write_params_header(const char* path, const EvalParams& p, double k, double error,
                         std::size_t positions);
