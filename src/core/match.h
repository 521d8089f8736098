// Working with unions, which are `std::variant`s.
#pragma once

#include <variant>

#include "core/option.h"

namespace Brimvale {

/// Several lambdas as one overloaded function.
template <class... Branches>
struct Overloaded : Branches... {
  using Branches::operator()...;
};

/// Calls the branch that takes the held alternative. A missing branch does not compile.
template <class Variant, class... Branches>
decltype(auto) Match(Variant&& variant, Branches... branches) {
  return std::visit(Overloaded<Branches...>{std::move(branches)...}, std::forward<Variant>(variant));
}

/// The held alternative, if it is a `T`.
template <class T, class... Alternatives>
Option<T> AsCase(const std::variant<Alternatives...>& variant) {
  const T* held = std::get_if<T>(&variant);
  return held ? Some(*held) : Option<T>();
}

/// "FloorPosition(Side, Left)", given the union's name and the names of its cases in order.
template <class... Alternatives>
std::string UnionText(std::string_view name, const std::variant<Alternatives...>& variant,
                      const std::array<std::string_view, sizeof...(Alternatives)>& caseNames) {
  return Match(variant,
               [&](const auto& held) { return FormatText("{}({}, {})", name, caseNames[variant.index()], held); });
}

}  // namespace Brimvale
