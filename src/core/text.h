// The text form of any value, for logs and messages. It never depends on the locale.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>

#include "core/enum_names.h"
#include "core/errors.h"
#include "core/type_traits.h"

namespace Brimvale {

/// The type's name with its namespaces: "Brimvale::Unit".
std::string QualifiedTypeName(const std::type_info& type);
/// The type's own name, without namespaces, enclosing types or template arguments: "Unit".
std::string ShortTypeName(const std::type_info& type);

namespace TextDetail {
std::string NumberText(float number);
std::string NumberText(double number);
std::string ComponentText(float component);
std::string Substitute(std::string_view format, std::span<const std::string> arguments);
}  // namespace TextDetail

template <class T>
std::string ToText(const T& value);

/// The text forms of the items, with `separator` between them.
template <class Range>
std::string JoinText(Range&& items, std::string_view separator = ", ") {
  std::string text;
  std::string_view before;
  for (const auto& item : items) text.append(std::exchange(before, separator)).append(ToText(item));
  return text;
}

/// Puts the arguments' text forms in place of "{}", or of "{0}", "{1}" and so on.
template <class... Args>
std::string FormatText(std::string_view format, const Args&... arguments) {
  return TextDetail::Substitute(format, std::array<std::string, sizeof...(Args)>{ToText(arguments)...});
}

/// "True", "1.5", "1" for 1.0, an enumeration member's name, "(a, b)" for a tuple, "[a, b]" for a list, the form of
/// what a variant holds, and empty text for null. A type gives its own form with a `ToString()` method; without one it
/// prints as its name.
template <class T>
std::string ToText(const T& value) {
  if constexpr (requires { value.ToString(); }) {
    return value.ToString();
  } else if constexpr (std::is_null_pointer_v<T>) {
    return {};
  } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    return value ? value : "";
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<T, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return TextDetail::NumberText(value);
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (ScopedEnum<T>) {
      if (const std::string_view name = EnumName(value); !name.empty()) return std::string(name);
    }
    return std::to_string(static_cast<long long>(value));
  } else if constexpr (kIsMathVector<T>) {
    std::array<std::string, T::length()> components;
    for (int axis = 0; axis < T::length(); ++axis) {
      components[axis] =
          std::is_integral_v<typename T::value_type> ? ToText(value[axis]) : TextDetail::ComponentText(value[axis]);
    }
    return "(" + JoinText(components) + ")";
  } else if constexpr (std::is_convertible_v<const T*, const std::exception*> ||
                       std::is_same_v<T, std::exception_ptr>) {
    return DescribeException(value);
  } else if constexpr (AnyPointer<T>) {
    if (!value) return {};
    if constexpr (requires { sizeof(*value); }) return ToText(*value);
    return QualifiedTypeName(typeid(T));
  } else if constexpr (InstanceOf<T, std::variant>) {
    return std::visit([](const auto& held) { return ToText(held); }, value);
  } else if constexpr (PairOrTuple<T>) {
    const auto texts = [](const auto&... parts) { return std::array<std::string, sizeof...(parts)>{ToText(parts)...}; };
    return "(" + JoinText(std::apply(texts, value)) + ")";
  } else if constexpr (requires { value.begin() != value.end(); }) {
    return "[" + JoinText(value) + "]";
  } else {
    return QualifiedTypeName(typeid(value));
  }
}

}  // namespace Brimvale
