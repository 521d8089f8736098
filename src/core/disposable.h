#pragma once

#include <functional>
#include <memory>

#include "core/namespaces.h"

namespace Brimvale {

/// A handle that ends something when it is told to. Copies are the same handle, and dropping them ends nothing.
class Disposable {
 public:
  /// The empty handle, which has nothing to end and allocates nothing.
  Disposable() = default;

  void Dispose() const;
  bool operator==(const Disposable&) const = default;

 private:
  friend Disposable ActionDisposable(std::function<void()> action);

  std::shared_ptr<const std::function<void()>> _action;
};

/// Runs `action` at every `Dispose`.
Disposable ActionDisposable(std::function<void()> action);

/// Runs `action` at the first `Dispose`. If it throws, the next one tries again.
Disposable DisposableAction(std::function<void()> action);

}  // namespace Brimvale
