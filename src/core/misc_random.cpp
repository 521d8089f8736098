/*
 * Draws numbers, strings and directions from Random, whose state these functions share, so
 * RandomSeed affects the later draws of them all.
 */
#include "core/misc_random.h"

#include "core/lists.h"
#include "core/min_max.h"

namespace Brimvale::Misc {
namespace {

template <class Vector>
Vector RandomNormal(bool insidePoint) {
  // Each axis is drawn by itself, so the vector comes from a square or cube and directions towards
  // its corners are likelier.
  const Vector direction = Normalized(MinMax<Vector>{Vector(-1), Vector(1)}.Random());
  return insidePoint ? direction * Random::Value() : direction;
}

}  // namespace

float Random(float from, float to) { return Random::Range(from, to); }

int Random(int from, int to) { return MinMaxInt{from, to}.Random(); }

int RandomL(int length) { return Random::Range(0, length); }

void RandomSeed(int seed) { Random::Seed(seed); }

void RandomSeed(std::string_view seed) { Random::Seed(HashOf(seed)); }

std::string RandomString(int count) {
  constexpr std::string_view kCharacters = "qwertyuiopasdfghjklzxcvbnm123456789";
  // A count of 0 or less leaves this empty.
  std::string text;
  while (std::ssize(text) < count) text += RandomItem(kCharacters);
  return text;
}

Vector2 RandomNormal2(bool insidePoint) { return RandomNormal<Vector2>(insidePoint); }

Vector3 RandomNormal3(bool insidePoint) { return RandomNormal<Vector3>(insidePoint); }

}  // namespace Brimvale::Misc
