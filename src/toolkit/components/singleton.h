#pragma once

#include "core/app_local.h"

namespace Brimvale {

/// Base of a plain object T of which the app has one, made on first use.
template <class T>
class Singleton {
 public:
  static T& Instance() { return AppLocal<T>(); }

 protected:
  ~Singleton() = default;
};

}  // namespace Brimvale
