// Random picks for effects and sounds. They draw from the app's one generator, so its seed governs them too.
#pragma once

#include <string>
#include <string_view>

#include "core/math.h"

namespace Brimvale::Misc {

inline constexpr float Epsilen = 0.0001f;

/// Both ends can come up, also for whole numbers.
float Random(float from, float to);
int Random(int from, int to);
/// An index into a list of this length.
int RandomL(int length);

void RandomSeed(int seed);
void RandomSeed(std::string_view seed);

/// Small letters and the digits from 1 to 9.
std::string RandomString(int count);

/// A direction of length 1; with `insidePoint`, a point somewhere along it.
Vector2 RandomNormal2(bool insidePoint);
Vector3 RandomNormal3(bool insidePoint);

}  // namespace Brimvale::Misc
