// Handlers that outlive a failure.
#pragma once

#include <concepts>
#include <utility>

#include "core/log.h"

namespace Brimvale::Log {

/// `action` as a handler that logs what it throws. A stream drops a handler that throws, and one that does the work of
/// a whole scene (touch, sorting, culling, a state) must outlive one failure.
template <class Fn>
auto Guarded(Fn action) {
  return [action = std::move(action)]<class... Args>(const Args&... arguments) mutable
    requires std::invocable<Fn&, const Args&...>
  { Guard([&] { action(arguments...); }); };
}

}  // namespace Brimvale::Log
