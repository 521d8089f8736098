#pragma once

#include <cstdint>
#include <memory>

#include "core/intrusive_list.h"
#include "reactive/tracker.h"

namespace Engine {

class Lifetime;

/// Tells whether a lifetime's owner is still there, without touching it. Serials are never reused.
class LifeToken {
 public:
  LifeToken() = default;

  bool isAlive() const { return _slot && *_slot == _serial; }
  std::uint64_t serial() const { return _serial; }

 private:
  friend class Lifetime;

  std::uint64_t* _slot = nullptr;
  std::uint64_t _serial = 0;
};

/// Base of work that must stop when its lifetime ends: a task, a routine, a tween.
class LifetimeBound : public ListNode<LifetimeBound> {
 public:
  /// Drop the work without finishing it. It is already unbound, and may delete itself.
  virtual void OnLifetimeEnded() = 0;

 protected:
  ~LifetimeBound() = default;
};

/// The span of a component, an entity, a scene or the app. All waiting is started on one, and ends with it.
class Lifetime {
 public:
  Lifetime();
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  ~Lifetime();

  bool hasEnded() const { return _hasEnded; }
  LifeToken token() const { return _token; }

  /// Its subscriptions end with this lifetime.
  DisposableTracker& tracker();

  /// Work bound after the end is dropped inside the call. `work.Unlink()` undoes the binding.
  void Bind(LifetimeBound& work);

  /// Ends the subscriptions and drops the work. Handles stay good, so that destruction hooks can still follow them.
  void End();

  /// Ends the lifetime and makes every handle to its owner test false.
  void Expire();

 private:
  LifeToken _token;
  IntrusiveList<LifetimeBound> _work;
  std::unique_ptr<DisposableTracker> _tracker;
  bool _hasEnded = false;
};

/// Lets a Handle be made from a pointer to any interface of the object.
class ILifetimeOwner {
 public:
  virtual Lifetime& lifetime() const = 0;

 protected:
  ~ILifetimeOwner() = default;
};

}  // namespace Engine
