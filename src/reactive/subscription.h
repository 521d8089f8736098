#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/namespaces.h"

namespace Quillkit {

/// One registration that can be ended. Code holds it through a `Subscription`.
class ISubscription {
 public:
  virtual ~ISubscription() = default;

  virtual bool isSubscribed() const = 0;
  /// True only on the call that ended the registration.
  virtual bool Unsubscribe() = 0;
};

/// The shared handle that ends a registration. Dropping it ends nothing; `Unsubscribe` or its tracker does.
class Subscription {
 public:
  /// The empty subscription, which has nothing to end and allocates nothing.
  Subscription() = default;
  /// Runs `onUnsubscribe` when ended. If that throws, the subscription stays in force.
  explicit Subscription(std::function<void()> onUnsubscribe);
  explicit Subscription(std::shared_ptr<ISubscription> registration) : _registration(std::move(registration)) {}

  static Subscription Empty() { return {}; }

  bool isSubscribed() const { return _registration && _registration->isSubscribed(); }
  /// True only on the call that ended the registration.
  bool Unsubscribe() const;
  void Dispose() const { Unsubscribe(); }

  /// A subscription that ends this one and then runs `action`, even if this one had ended already.
  [[nodiscard]] Subscription AndThen(std::function<void()> action) const;
  /// A subscription that ends this one and then `other`.
  [[nodiscard]] Subscription Join(Subscription other) const;

  const std::shared_ptr<ISubscription>& registration() const { return _registration; }
  bool operator==(const Subscription&) const = default;

 private:
  std::shared_ptr<ISubscription> _registration;
};

/// A subscription that ends all of `subscriptions` in order, and is in force while any of them is.
[[nodiscard]] Subscription JoinSubscriptions(std::vector<Subscription> subscriptions);

}  // namespace Quillkit
