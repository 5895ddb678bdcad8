#pragma once
// How long the safety runs (soak, leak and mutation tests) go on. A short round runs with the rest of the
// suite; the full round is asked for with R512K_SAFETY_ROUND=full, as the continuous-integration run does.

#include <cstdint>

namespace safety {

// True when the full round was asked for.
bool IsFullRound();

// The count to run: the short one, or the full one in a full round.
int RoundCount(int shortCount, int fullCount);

// One process's share of a count that R512K_SAFETY_SHARES processes run between them (rounded up); the
// whole count without it.
int ShareOf(int count);

// The seed of a seeded run: R512K_SAFETY_SEED when it is set, otherwise one drawn from the clock. Tests
// print it with every failure, so that a failing run can be repeated.
std::uint32_t RoundSeed();

}  // namespace safety
