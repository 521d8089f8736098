#include "core/duration.h"

namespace Brimvale {
namespace {

/// A unit of time and its letter.
struct TimeUnit {
  float seconds;
  char letter;
};

constexpr std::array<TimeUnit, 4> kLargestFirst{{{86400, 'd'}, {3600, 'h'}, {60, 'm'}, {1, 's'}}};

/// With at most one decimal.
std::string TextIn(const TimeUnit& unit, float seconds) {
  const float tenths = std::round(seconds / unit.seconds * 10);
  return ToText(tenths == 0 ? 0.0 : tenths / 10.0) + unit.letter;
}

}  // namespace

std::string Duration::ToString() const {
  for (auto unit = kLargestFirst.begin(); unit + 1 != kLargestFirst.end(); ++unit) {
    if (_seconds < unit->seconds) continue;
    return TextIn(*unit, _seconds) + " " + TextIn(*(unit + 1), std::fmod(_seconds, unit->seconds));
  }
  return TextIn(kLargestFirst.back(), _seconds);
}

}  // namespace Brimvale
