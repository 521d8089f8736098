// State that exists once for the running app and ends with it.
#pragma once

#include <utility>

#include "core/namespaces.h"

namespace Brimvale {

namespace AppLocalDetail {

/// One entry of the chain of living app-locals, newest first.
struct Link {
  void (*destroy)();
  Link* older;
};

void Append(Link& link);

/// Where the app-local of one type is found.
template <class T>
struct Slot {
  [[gnu::noinline]] static void Create() {
    instance = new T();
    Append(link);
  }

  static void Destroy() { delete std::exchange(instance, nullptr); }

  static inline T* instance = nullptr;
  static inline Link link{&Destroy, nullptr};
};

}  // namespace AppLocalDetail

/// The app's one `T`, default-constructed on first use. Reaching it costs a load and a branch.
template <class T>
T& AppLocal() {
  using Slot = AppLocalDetail::Slot<T>;
  if (!Slot::instance) [[unlikely]] {
    Slot::Create();
  }
  return *Slot::instance;
}

/// The app's `T` if it has been made, else null. For destructors, which should not bring one back to life.
template <class T>
T* FindAppLocal() {
  return AppLocalDetail::Slot<T>::instance;
}

/// Destroys every app-local, newest first, so each outlives those whose constructors used it. One that a destructor
/// asks for again is made anew and destroyed in its turn.
void ResetAppLocals();

}  // namespace Brimvale
