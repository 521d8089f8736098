// One way to print, hash and diff a value record. The record lists its members once:
//
//   struct DrinkState {
//     Color color;
//     float percentage = 0;
//
//     static constexpr auto Members() {
//       return std::tuple(Member{"color", &DrinkState::color}, Member{"percentage", &DrinkState::percentage});
//     }
//     std::string ToString() const { return RecordText(*this); }
//     bool operator==(const DrinkState&) const = default;
//   };
#pragma once

#include <ranges>
#include <string>
#include <tuple>
#include <vector>

#include "core/math.h"
#include "core/option.h"

namespace Brimvale {

/// One named member of a record.
template <class Owner, class T>
struct Member {
  std::string_view name;
  T Owner::* pointer;
};

template <class T>
concept HasMembers = requires { T::Members(); };

template <HasMembers T>
constexpr void ForEachMember(auto&& visit) {
  std::apply([&](const auto&... members) { (visit(members), ...); }, T::Members());
}

/// "DrinkState(color: ..., percentage: 1)".
template <HasMembers T>
std::string RecordText(const T& record) {
  std::vector<std::string> parts;
  ForEachMember<T>(
      [&](const auto& member) { parts.push_back(FormatText("{}: {}", member.name, record.*member.pointer)); });
  return FormatText("{}({})", ShortTypeName(typeid(T)), JoinText(parts));
}

/// For an `==` that calls NaN equal to NaN, or that leaves out the members that are not listed.
template <HasMembers T>
constexpr bool RecordEquals(const T& a, const T& b) {
  bool equal = true;
  ForEachMember<T>([&](const auto& member) { equal = equal && AreEqual(a.*member.pointer, b.*member.pointer); });
  return equal;
}

/// The hash of a record's members in their order. The seed and the multiplier are fixed, so that a record hashes
/// alike wherever it is built.
template <class First, class... Rest>
std::size_t RecordHashOf(const First& first, const Rest&... rest) {
  constexpr std::size_t kSeed = 6749;
  constexpr std::size_t kMultiplier = 397;
  std::size_t hash = kSeed ^ DefaultHash<First>()(first);
  ((hash = (hash * kMultiplier) ^ DefaultHash<Rest>()(rest)), ...);
  return hash;
}

template <HasMembers T>
std::size_t RecordHash(const T& record) {
  return std::apply([&](const auto&... members) { return RecordHashOf(record.*members.pointer...); }, T::Members());
}

/// A line for each place where the two differ, such as "_delay: _seconds: diff"; none if they do not. Vectors and
/// colours are compared approximately, and NaN differs from everything. A type can give its own `GetDiff` method.
template <class T>
std::vector<std::string> GetDiff(const T& a, const T& b) {
  std::vector<std::string> lines;
  if constexpr (HasMembers<T>) {
    ForEachMember<T>([&](const auto& member) {
      for (const std::string& line : GetDiff(a.*member.pointer, b.*member.pointer)) {
        lines.push_back(FormatText("{}: {}", member.name, line));
      }
    });
  } else if constexpr (requires { a.GetDiff(b); }) {
    return a.GetDiff(b);
  } else if constexpr (InstanceOf<T, Option>) {
    if (a && b) return GetDiff(*a, *b);
    if (a || b) return {"isSome!=isNone"};
  } else if constexpr (InstanceOf<T, std::unique_ptr>) {
    if (a && b) return GetDiff(*a, *b);
    if (a || b) return {"null"};
  } else if constexpr (std::ranges::random_access_range<T> && !std::is_convertible_v<T, std::string_view>) {
    if (a.size() != b.size()) return {"different sizes"};
    for (std::size_t index = 0; index < a.size(); ++index) {
      std::ranges::move(GetDiff(a[index], b[index]), std::back_inserter(lines));
    }
  } else if constexpr (std::is_class_v<T> && requires { Approximately(a, b); }) {
    if (!Approximately(a, b)) return {"diff"};
  } else {
    if (a != b) return {"diff"};
  }
  return lines;
}

}  // namespace Brimvale
