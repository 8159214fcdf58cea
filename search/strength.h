// Playing levels: how a limited engine's search is cut down and which of its
// best root lines it plays, by Elo.
#pragma once

#include <cstdint>

inline constexpr int STRENGTH_ELO_MIN = 1000;
inline constexpr int STRENGTH_ELO_MAX = 2600;

// A level is bounded by depth and nodes only, never by the speed of the
// machine: the clock merely keeps it from losing on time.
struct StrengthLevel {
  // Iterations searched: the whole part always, one more with the chance
  // depth_extra (in 1/1000), so that the levels between two depths differ.
  int depth;
  int depth_extra;
  std::int64_t nodes;  // per move, all lines together
  int lines;           // best root lines the move is chosen among
  int error;           // centipawns: a line's random error lies within +-error
  int loss_max;        // centipawns: no line further below the best is played
};

// The level of an Elo (held to STRENGTH_ELO_MIN..STRENGTH_ELO_MAX); the
// table between its rows is interpolated.
StrengthLevel strength_level(int elo);

// A small, fast generator; the same seed gives the same moves.
struct StrengthRandom {
  std::uint64_t state;
  std::uint64_t next();
  int below(int n);  // 0..n-1
};

// The seed from the environment variable ZEMRAK_SEED when it holds a
// number, else a fresh one from the clock and the address space.
std::uint64_t strength_seed();

// The line played among count lines: each value gets an error of its own
// (triangular within +-error), the highest wins, among the lines at most
// loss_max below the best value. Mate values keep their order: a mate found
// is never given away.
int strength_pick(const int* values, int count, int error, int loss_max, StrengthRandom& random);
