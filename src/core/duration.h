#pragma once

#include <chrono>
#include <compare>
#include <string>

#include "core/record.h"

namespace Brimvale {

/// A span of time that a designer sets, in seconds.
class Duration {
 public:
  constexpr Duration() = default;
  constexpr explicit Duration(float seconds) : _seconds(seconds) {}
  template <class Rep, class Period>
  constexpr Duration(std::chrono::duration<Rep, Period> span)
      : _seconds(static_cast<float>(std::chrono::duration<double>(span).count())) {}

  constexpr float totalSeconds() const { return _seconds; }
  constexpr std::chrono::duration<double> ToTimeSpan() const { return std::chrono::duration<double>(_seconds); }

  constexpr Duration operator+(Duration other) const { return Duration(_seconds + other._seconds); }
  constexpr bool operator==(const Duration& other) const { return AreEqual(_seconds, other._seconds); }
  constexpr auto operator<=>(const Duration&) const = default;

  static constexpr auto Members() { return std::tuple(Member{"_seconds", &Duration::_seconds}); }
  std::size_t Hash() const { return RecordHash(*this); }
  /// "59.9s"; from a minute on, the total in the largest unit and then the remainder: "1.5m 30s".
  std::string ToString() const;

 private:
  float _seconds = 0;
};

}  // namespace Brimvale
