#include "core/random.h"

#include <random>

#include "core/app_local.h"

namespace Brimvale::Random {
namespace {

/// Only the engine is standard: the library's distributions differ between platforms.
struct Generator {
  Generator() {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    engine.seed(seed);
  }

  std::mt19937_64 engine;
};

}  // namespace

void Seed(std::uint64_t seed) { AppLocal<Generator>().engine.seed(seed); }

std::uint64_t Bits() { return AppLocal<Generator>().engine(); }

float Value() {
  constexpr std::uint64_t kSteps = (1 << std::numeric_limits<float>::digits) - 1;
  return static_cast<float>(Bits() & kSteps) / kSteps;
}

float Range(float min, float max) {
  return Clamp(LerpUnclamped(min, max, Value()), std::min(min, max), std::max(min, max));
}

namespace {

/// Both ends fit in an int, and so does every value between them.
int RangeWide(std::int64_t min, std::int64_t max) {
  const std::int64_t span = max - min;
  if (span == 0) return static_cast<int>(min);
  const auto offset = static_cast<std::int64_t>(Bits() % static_cast<std::uint64_t>(std::abs(span)));
  return static_cast<int>(span > 0 ? min + offset : min - offset);
}

}  // namespace

int Range(int min, int max) { return RangeWide(min, max); }

int Between(int min, int max) { return RangeWide(min, std::int64_t{max} + 1); }

Vector2 InsideUnitCircle() {
  while (true) {
    const Vector2 point{Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (SqrMagnitude(point) <= 1) return point;
  }
}

}  // namespace Brimvale::Random
