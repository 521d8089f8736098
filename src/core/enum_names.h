// The members of an `enum class` and their names, read from the compiler, so no table has to be kept by hand.
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/namespaces.h"

namespace Brimvale {

template <class T>
concept ScopedEnum = std::is_enum_v<T> && !std::is_convertible_v<T, int>;

/// Members are looked for from -1 up to this value. Specialise it for an enumeration that goes higher.
template <class Enum>
inline constexpr int kHighestEnumValue = 127;

/// One member of an enumeration.
template <class Enum>
struct EnumMember {
  Enum value;
  std::string_view name;
};

namespace EnumDetail {

/// The names of the values, empty for those that are no member. The signature ends in "<E::Name, (E)1, ...>]".
template <auto... Values>
constexpr auto NamesOf() {
  std::string_view rest = __PRETTY_FUNCTION__;
  rest.remove_suffix(2);
  std::array<std::string_view, sizeof...(Values)> names;
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    const std::size_t lastPart = rest.find_last_of(":)") + 1;
    if (rest[lastPart - 1] == ':') *name = rest.substr(lastPart);
    int depth = 0;
    for (; !rest.empty() && (depth != 0 || rest.back() != ','); rest.remove_suffix(1)) {
      depth += (rest.back() == '>') - (rest.back() == '<');
    }
    if (!rest.empty()) rest.remove_suffix(1);
  }
  return names;
}

template <class Enum, int... Offsets>
constexpr auto FindMembers(std::integer_sequence<int, Offsets...>) {
  // An enumeration inside a class template has no members until a name is looked up in it.
  static_assert(!requires { Enum::NoSuchMember; });
  constexpr auto kNames = NamesOf<static_cast<Enum>(Offsets - 1)...>();
  std::array<EnumMember<Enum>, kNames.size() - std::count(kNames.begin(), kNames.end(), std::string_view())> members;
  auto next = members.begin();
  for (int value = -1; const std::string_view name : kNames) {
    if (!name.empty()) *next++ = {static_cast<Enum>(value), name};
    ++value;
  }
  return members;
}

template <class Enum>
inline constexpr auto kMembers = FindMembers<Enum>(std::make_integer_sequence<int, kHighestEnumValue<Enum> + 2>());

}  // namespace EnumDetail

/// All members, in the order of their values.
template <ScopedEnum Enum>
constexpr std::span<const EnumMember<Enum>> EnumMembers() {
  return EnumDetail::kMembers<Enum>;
}

/// The member's name; empty for a value that is no member.
template <ScopedEnum Enum>
constexpr std::string_view EnumName(Enum value) {
  for (const EnumMember<Enum>& member : EnumMembers<Enum>()) {
    if (member.value == value) return member.name;
  }
  return {};
}

}  // namespace Brimvale
