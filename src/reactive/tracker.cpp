/*
 * Keeps subscriptions in a list that is walked to end them, beside a map from registration address
 * to list slot that finds duplicates and entries to remove. Copies of a tracker share both through
 * one Contents. Dispose raises a flag while it walks the list; until the flag is lowered,
 * additions are ended at once and removals are ignored, so the list does not change under the
 * walk.
 */
#include "reactive/tracker.h"

#include <unordered_map>
#include <utility>

#include "core/app_local.h"
#include "core/log.h"
#include "core/slot_list.h"

namespace Quillkit {

/// What the copies of one tracker share.
class DisposableTracker::Contents {
 public:
  class SelfUntracking;

  ~Contents() {
    if (_tracked.empty()) return;
    Log::Error(
        "DisposableTracker had not disposed things upon finalization (when it was collected by the garbage collector). "
        "This should never be the case, as you should always dispose of the tracker before losing a reference. ");
  }

  const SlotList<Subscription>& tracked() const { return _tracked; }

  void Add(const Subscription& subscription) {
    if (_currentlyDisposing) {
      Log::Error(
          "Tried to track Quillkit.core.reactive.TrackedDisposable while disposing, auto-disposing the disposable!");
      subscription.Dispose();
    } else if (const auto [slot, isNew] = _slots.try_emplace(subscription.registration().get()); isNew) {
      // The list entry keeps the registration alive, so its address cannot be reused while it is a
      // key. Empty subscriptions share the null key, and only the first of them takes a slot.
      slot->second = _tracked.Add(subscription);
    }
  }

  void Remove(const ISubscription* registration) {
    if (_currentlyDisposing) return;
    if (const auto slot = _slots.extract(registration)) _tracked.RemoveAt(slot.mapped());
  }

  void Dispose() {
    if (_currentlyDisposing) {
      Log::Exception(InvalidStateError(
          "Dispose() invoked while inside of Dispose(), for Quillkit.core.reactive.DisposableTracker, "
          "this will lead to endless-loop and a stack overflow!"));
      return;
    }

    _currentlyDisposing = true;
    try {
      for (const Subscription& subscription : _tracked.items()) DisposeAndLogFailure(subscription);
    } catch (...) {
      // Failures of the tracked actions are caught one by one below; this is for a throw from the
      // logging itself. With the flag left set, each later addition would be ended at once.
      FinishDisposing();
      throw;
    }
    FinishDisposing();
  }

 private:
  static void DisposeAndLogFailure(const Subscription& subscription) {
    try {
      subscription.Dispose();
    } catch (...) {
      Log::Error("Disposing of a tracker which failed with an exception!\n\n" + ToText(std::current_exception()));
    }
  }

  void FinishDisposing() {
    _currentlyDisposing = false;
    // The slots go first: a Remove that runs while the handles are destroyed then finds no slot
    // and leaves the list alone.
    _slots.clear();
    _tracked.Clear();
  }

  SlotList<Subscription> _tracked;
  std::unordered_map<const ISubscription*, std::size_t> _slots;
  bool _currentlyDisposing = false;
};

/// A tracked subscription that leaves its tracker when it ends.
class DisposableTracker::Contents::SelfUntracking final : public ISubscription {
 public:
  SelfUntracking(Subscription backing, std::weak_ptr<Contents> tracker)
      : _backing(std::move(backing)), _tracker(std::move(tracker)) {}

  bool isSubscribed() const override { return _backing.isSubscribed(); }

  bool Unsubscribe() override {
    // If this throws, Remove is not reached and the subscription stays tracked.
    const bool ended = _backing.Unsubscribe();
    if (const auto tracker = _tracker.lock()) tracker->Remove(this);
    return ended;
  }

 private:
  Subscription _backing;
  // Weak, because Contents holds this object through its list; a shared pointer here would keep
  // both alive in a cycle.
  std::weak_ptr<Contents> _tracker;
};

DisposableTracker& DisposableTracker::operator=(DisposableTracker other) noexcept {
  _contents.swap(other._contents);
  return *this;
}

Subscription DisposableTracker::TrackUntilEnded(Subscription subscription) const {
  // The tracker knows the wrapper's address, not that of the subscription passed in, so Untrack
  // needs the returned handle.
  const Subscription tracked(std::make_shared<Contents::SelfUntracking>(std::move(subscription), contents()));
  Add(tracked);
  return tracked;
}

void DisposableTracker::Untrack(const Subscription& subscription) const {
  if (_contents) _contents->Remove(subscription.registration().get());
}

int DisposableTracker::trackedCount() const { return _contents ? static_cast<int>(_contents->tracked().size()) : 0; }

std::vector<Subscription> DisposableTracker::trackedDisposables() const {
  std::vector<Subscription> all;
  for (const Subscription& subscription : contents()->tracked().items()) all.push_back(subscription);
  return all;
}

void DisposableTracker::Dispose() const {
  // The copy outlives this handle, which one of the tracked actions may destroy.
  if (const auto contents = _contents) contents->Dispose();
}

void DisposableTracker::Add(Subscription subscription) const { contents()->Add(subscription); }

const std::shared_ptr<DisposableTracker::Contents>& DisposableTracker::contents() const {
  // Copying a tracker calls this on the original, so both share one Contents even if nothing was
  // tracked before. A moved-from tracker gets a new one on its next use.
  if (!_contents) _contents = std::make_shared<Contents>();
  return _contents;
}

NoOpDisposableTracker& NoOpDisposableTracker::instance() {
  static constinit NoOpDisposableTracker stateless;
  return stateless;
}

ITracker& AppTracker() {
  struct UntilTheAppEnds {
    DisposableTracker tracker;
    // This body runs before the member is destroyed, whose Contents would log an error for
    // whatever is still tracked.
    ~UntilTheAppEnds() { tracker.Dispose(); }
  };
  return AppLocal<UntilTheAppEnds>().tracker;
}

}  // namespace Quillkit
