#pragma once

#include <compare>
#include <string>

#include "core/random.h"
#include "core/record.h"
#include "core/text.h"

namespace Brimvale {

/// A fraction that a designer sets: 1 is 100 %. It is never clamped.
class Percentage {
 public:
  constexpr Percentage() = default;
  constexpr explicit Percentage(float value) : _value(value) {}
  static constexpr Percentage FromValue100(float percent) { return Percentage(percent / 100); }

  constexpr float value() const { return _value; }
  constexpr float value100() const { return _value * 100; }
  /// A trial that succeeds with this probability; 0 never does.
  bool checkRandomChance() const { return Random::Value() < _value; }

  constexpr Percentage operator+(Percentage other) const { return Percentage(_value + other._value); }
  constexpr Percentage operator-(Percentage other) const { return Percentage(_value - other._value); }
  constexpr bool operator==(const Percentage& other) const { return AreEqual(_value, other._value); }
  constexpr auto operator<=>(const Percentage&) const = default;

  std::size_t Hash() const { return RecordHashOf(_value); }
  std::string ToString() const { return ToText(value100()) + "%"; }

 private:
  float _value = 0;
};

}  // namespace Brimvale
