#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "reactive/subscription.h"

namespace Quillkit {

/// The owner's side of a subscription: what is tracked ends when the tracker is disposed.
/// Trackers are handles, like the streams that they are used with, so a const one can track.
class ITracker {
 public:
  /// Tracking a subscription again changes nothing.
  void Track(Subscription subscription) const { Add(std::move(subscription)); }

  /// Runs `action` once, when the tracker is disposed.
  void Track(std::function<void()> action) const { Add(Subscription(std::move(action))); }

  /// Tracks any other handle that has a `Dispose`, such as another tracker. Untrack it by the result.
  template <class Handle>
    requires requires(Handle handle) { handle.Dispose(); }
  Subscription Track(Handle handle) const {
    Subscription tracked([handle = std::move(handle)]() mutable { handle.Dispose(); });
    Add(tracked);
    return tracked;
  }

  /// Tracks `subscription` and returns a handle to it that also leaves the tracker when it is ended early.
  virtual Subscription TrackUntilEnded(Subscription subscription) const = 0;

  /// Forgets `subscription` without ending it.
  virtual void Untrack(const Subscription& subscription) const = 0;

 protected:
  ~ITracker() = default;

  virtual void Add(Subscription subscription) const = 0;
};

/// A tracker as its owner sees it.
class IDisposableTracker : public ITracker {
 public:
  virtual int trackedCount() const = 0;
  /// In the order in which they would be ended.
  virtual std::vector<Subscription> trackedDisposables() const = 0;
  /// Ends all that is tracked, logging any failure. The tracker can be used again afterwards.
  virtual void Dispose() const = 0;

 protected:
  ~IDisposableTracker() = default;
};

/// The working tracker. Copies share their contents, and nothing is allocated before the first use or copy.
/// Its owner must dispose it, or track it on another tracker: letting go of one that is not empty logs an error.
class DisposableTracker final : public IDisposableTracker {
 public:
  DisposableTracker() = default;
  DisposableTracker(const DisposableTracker& other) : _contents(other.contents()) {}
  DisposableTracker(DisposableTracker&&) noexcept = default;
  DisposableTracker& operator=(DisposableTracker other) noexcept;

  Subscription TrackUntilEnded(Subscription subscription) const override;
  void Untrack(const Subscription& subscription) const override;
  int trackedCount() const override;
  std::vector<Subscription> trackedDisposables() const override;
  void Dispose() const override;

 private:
  class Contents;

  void Add(Subscription subscription) const override;
  const std::shared_ptr<Contents>& contents() const;

  mutable std::shared_ptr<Contents> _contents;
};

/// Keeps nothing. For callers that hold the returned subscription and end it themselves.
class NoOpDisposableTracker final : public IDisposableTracker {
 public:
  static NoOpDisposableTracker& instance();

  Subscription TrackUntilEnded(Subscription subscription) const override { return subscription; }
  void Untrack(const Subscription&) const override {}
  int trackedCount() const override { return 0; }
  std::vector<Subscription> trackedDisposables() const override { return {}; }
  void Dispose() const override {}

 private:
  NoOpDisposableTracker() = default;

  void Add(Subscription) const override {}
};

/// The tracker that is disposed when the app ends.
ITracker& AppTracker();

/// Makes a handler of `onChange(values..., subTracker)`. The sub-tracker is emptied before each call, and by `tracker`.
template <class F>
auto WithSubTracker(const ITracker& tracker, F onChange) {
  DisposableTracker subTracker;
  tracker.Track(subTracker);
  return [subTracker, onChange = std::move(onChange)](const auto&... values) mutable -> void {
    subTracker.Dispose();
    onChange(values..., subTracker);
  };
}

}  // namespace Quillkit
