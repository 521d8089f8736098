/*
 * Turns actions and lists of handles into one shared registration that ends its parts in order,
 * runs its action and then lets go of both. Handles only forward to it, so whichever copy ends it
 * first ends it for the other copies too.
 */
#include "reactive/subscription.h"

#include <algorithm>
#include <utility>

namespace Quillkit {
namespace {

/// Ends some subscriptions in order, then runs an action. Either part may be missing.
class CompositeSubscription final : public ISubscription {
 public:
  CompositeSubscription(std::vector<Subscription> parts, std::function<void()> action)
      : _parts(std::move(parts)), _action(std::move(action)) {}

  bool isSubscribed() const override {
    // With parts, the action does not count: AndThen on an ended subscription reports false here,
    // yet Unsubscribe still runs the action and returns false.
    return _parts.empty() ? _action != nullptr : std::ranges::any_of(_parts, &Subscription::isSubscribed);
  }

  bool Unsubscribe() override {
    // A nested call would recurse for ever, or free the action while it runs.
    if (std::exchange(_ending, true)) return false;
    try {
      return End();
    } catch (...) {
      // Parts and action are still held after a throw, so a later call can try again. After a
      // success the flag stays set, and later calls return false.
      _ending = false;
      throw;
    }
  }

 private:
  bool End() {
    bool endedAny = _parts.empty() && _action;
    // The |= calls Unsubscribe on each part even once endedAny is true; a short-circuiting ||
    // would skip the rest.
    for (const Subscription& part : _parts) endedAny |= part.Unsubscribe();
    if (_action) _action();
    _parts.clear();
    _action = nullptr;
    return endedAny;
  }

  std::vector<Subscription> _parts;
  std::function<void()> _action;
  bool _ending = false;
};

Subscription Compose(std::vector<Subscription> parts, std::function<void()> action) {
  return Subscription(std::make_shared<CompositeSubscription>(std::move(parts), std::move(action)));
}

}  // namespace

Subscription::Subscription(std::function<void()> onUnsubscribe) : Subscription(Compose({}, std::move(onUnsubscribe))) {}

bool Subscription::Unsubscribe() const {
  const auto keptAlive = _registration;  // Ending may destroy this very handle.
  return keptAlive && keptAlive->Unsubscribe();
}

Subscription Subscription::AndThen(std::function<void()> action) const { return Compose({*this}, std::move(action)); }

Subscription Subscription::Join(Subscription other) const { return JoinSubscriptions({*this, std::move(other)}); }

Subscription JoinSubscriptions(std::vector<Subscription> subscriptions) {
  return subscriptions.empty() ? Subscription::Empty() : Compose(std::move(subscriptions), nullptr);
}

}  // namespace Quillkit
