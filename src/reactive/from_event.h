// Streams over callback-style event sources. They are registered with the source only while somebody listens.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "reactive/observable.h"

namespace Quillkit::Observable {

/// `unregisterCallback` is given whatever `registerCallback(emit)` returned.
template <class T, class Register, class Unregister>
IRxObservable2<T> FromEvent2(Register registerCallback, Unregister unregisterCallback) {
  return Create<T>([=](const Emit<T>& emit) mutable {
    return Subscription([unregisterCallback, token = registerCallback(emit)]() mutable { unregisterCallback(token); });
  });
}

/// Both callbacks are given the same `Emit<T>`, which the source can find again by comparing.
template <class T, class Register, class Unregister>
IRxObservable2<T> FromEvent(Register registerCallback, Unregister unregisterCallback) {
  const auto registerAndKeep = [=](const Emit<T>& emit) mutable {
    registerCallback(emit);
    return emit;
  };
  return FromEvent2<T>(registerAndKeep, std::move(unregisterCallback));
}

/// The callback that `FromEventUnit` registers. It takes no argument and can be found again by comparing.
struct UnitCallback {
  Emit<Unit> emit;

  void operator()() const { emit(Unit{}); }
  bool operator==(const UnitCallback&) const = default;
};

/// Both callbacks are given the same `UnitCallback`.
template <class Register, class Unregister>
IRxObservable2<Unit> FromEventUnit(Register registerCallback, Unregister unregisterCallback) {
  return FromEvent<Unit>([=](const Emit<Unit>& emit) mutable { registerCallback(UnitCallback{emit}); },
                         [=](const Emit<Unit>& emit) mutable { unregisterCallback(UnitCallback{emit}); });
}

}  // namespace Quillkit::Observable
