#pragma once

#include <functional>
#include <type_traits>

#include "core/namespaces.h"

namespace Brimvale {

/// Makes a callback for values of `T` from a function that takes the value, or one that has no use for it.
template <class T, class Fn>
std::function<void(const T&)> HandlerOf(Fn action) {
  if constexpr (std::is_invocable_v<Fn&, const T&>) {
    return action;
  } else {
    return [action = std::move(action)](const T&) mutable { action(); };
  }
}

}  // namespace Brimvale
