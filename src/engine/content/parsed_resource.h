#pragma once

#include <exception>
#include <string_view>

#include "core/either.h"
#include "engine/content/fields.h"

namespace Engine {

/// The JSON of the resource with this name. Throws when it is missing or malformed.
StoredValue ParseResource(std::string_view name);

/// Reads the resource with this name, such as "MoreAppsData", into a `T`. Whatever goes wrong, a member that `T` lacks
/// included, comes back as the left value, and nothing is logged. The text null reads as a missing `T` where a `T` can
/// be missing (an `Option` or a pointer).
template <class T>
Either<std::exception_ptr, T> LoadAndParseResource(std::string_view name) {
  try {
    return AsRight<std::exception_ptr>(ParseResource(name).As<T>());
  } catch (...) {
    return AsLeft<T>(std::current_exception());
  }
}

}  // namespace Engine
