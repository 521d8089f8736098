// JSON to typed values and back. A record joins in with nlohmann's `from_json`. Include this only in .cpp files.
#pragma once

#include <cmath>
#include <limits>
#include <string_view>

#include "core/option.h"
#include "engine/system/json.h"

namespace Engine {

/// The value as a `T`, or an exception. Only an `Option<T>` accepts null. A whole number must fit its type.
template <class T>
T ToObjectFaster(const Json& token) {
  if constexpr (InstanceOf<T, Option>) {
    return token.is_null() ? T() : Some(ToObjectFaster<typename T::value_type>(token));
  } else if constexpr (std::integral<T> && !std::same_as<T, bool>) {
    using Limits = std::numeric_limits<T>;
    const double number = std::nearbyint(token.get<double>());
    const bool fits = number >= static_cast<double>(Limits::min()) && number < static_cast<double>(Limits::max()) + 1;
    if (!fits) throw JsonError("The number " + token.dump() + " is out of range.");
    return token.is_number_float() ? static_cast<T>(number) : token.get<T>();
  } else {
    return token.get<T>();
  }
}

template <class T>
T DeserializeObjectFaster(std::string_view json) {
  return ToObjectFaster<T>(ParseJson(json));
}

Json ToJsonArray(auto&& items, auto&& toJson) {
  Json array = Json::array();
  for (const auto& item : items) array.push_back(std::invoke(toJson, item));
  return array;
}

}  // namespace Engine
