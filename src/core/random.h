// The app's one random generator. A seed gives the same numbers on every platform.
#pragma once

#include <cstdint>

#include "core/math.h"

namespace Brimvale::Random {

/// Without a seed, each run of the app differs.
void Seed(std::uint64_t seed);

/// From 0 to 1, both included.
float Value();
/// From `min` to `max`, both included.
float Range(float min, float max);
/// From `min` up to but not including `max`; `min` when they are equal. Given the other way round, it counts down.
int Range(int min, int max);
/// From `min` to `max`, both included, at any ends. Given the other way round, as `Range(min, max + 1)`.
int Between(int min, int max);
Vector2 InsideUnitCircle();
std::uint64_t Bits();

}  // namespace Brimvale::Random
