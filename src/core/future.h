// A result that arrives later, and once. Callbacks run inside the call that completes the future, in the order in which
// they subscribed, and nothing that they throw is caught.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/disposable.h"
#include "core/handler.h"
#include "core/log.h"
#include "core/option.h"
#include "core/unit.h"

namespace Brimvale {

template <class T>
class Promise;

/// The reading side of a one-shot result. Copies are the same future, and dropping them cancels nothing.
template <class T = Unit>
class Future {
 public:
  using value_type = T;

  /// A future that never completes.
  Future() = default;

  static Future CreateIncompletable() { return {}; }
  static Future CreateCompleted(T result = T()) { return Future(std::make_shared<State>(Some(std::move(result)))); }

  /// Runs `body(promise)` or `body(promise, future)` at once, and returns the future.
  template <class Fn>
  static Future Async(Fn&& body) {
    const Promise<T> promise;
    if constexpr (std::is_invocable_v<Fn, Promise<T>>) {
      body(promise);
    } else {
      body(promise, promise.future());
    }
    return promise.future();
  }

  bool isCompleted() const { return _state && _state->result; }
  /// How many callbacks wait for the result.
  std::size_t waitingCount() const { return _state ? _state->waiting.size() : 0; }
  Option<T> CurrentValue() const { return _state ? _state->result : Option<T>(); }

  /// `action` takes the result or nothing. A complete future calls it before this returns.
  template <class Fn>
  Disposable Subscribe(Fn action) const {
    if (!_state) return {};
    if (const auto state = _state; state->result) {
      HandlerOf<T>(std::move(action))(*state->result);
      return {};
    }
    const std::uint64_t id = _state->nextId++;
    _state->waiting.push_back({id, HandlerOf<T>(std::move(action))});
    return ActionDisposable([weak = std::weak_ptr(_state), id] {
      if (const auto state = weak.lock()) state->Forget(id);
    });
  }

  template <class Fn, class U = ResultOf<Fn, const T&>>
  Future<U> Map(Fn mapper) const {
    const Promise<U> mapped;
    Subscribe([mapped, mapper](const T& result) mutable { mapped.Complete(mapper(result)); });
    return mapped.future();
  }

  template <class Fn, class U = typename ResultOf<Fn, const T&>::value_type>
  Future<U> FlatMap(Fn mapper) const {
    const Promise<U> mapped;
    Subscribe([mapped, mapper](const T& result) mutable {
      mapper(result).Subscribe([mapped](const U& inner) { mapped.Complete(inner); });
    });
    return mapped.future();
  }

  /// Completes with what `collector` finds in the result, and never if that is None.
  template <class Fn, class U = typename ResultOf<Fn, const T&>::value_type>
  Future<U> Collect(Fn collector) const {
    return FlatMap([collector](const T& result) mutable {
      return collector(result).Fold(Future<U>(), Future<U>::CreateCompleted);
    });
  }

  Future<Unit> DiscardValue() const {
    return Map([](const T&) { return Unit(); });
  }

  /// The result of whichever completes first; of this one if both are complete. The loser's callback is removed.
  Future First(const Future& other) const {
    const Promise<T> first;
    const auto subscriptions = std::make_shared<std::array<Disposable, 2>>();
    const auto win = [first, subscriptions](const T& result) {
      for (const Disposable& subscription : *subscriptions) subscription.Dispose();
      first.TryComplete(result);
    };
    subscriptions->front() = Subscribe(win);
    if (!first.isCompleted()) subscriptions->back() = other.Subscribe(win);
    return first.future();
  }

  bool operator==(const Future&) const = default;

 private:
  friend class Promise<T>;
  using Handler = std::function<void(const T&)>;

  /// A callback, and the number by which its subscription finds it.
  struct Waiting {
    std::uint64_t id;
    Handler handler;
  };

  /// What a future and its promise share.
  struct State {
    explicit State(Option<T> known = {}) : result(std::move(known)) {}

    /// Leaves the place empty, so that the others keep theirs.
    Handler Take(std::size_t place) { return std::exchange(waiting[place].handler, nullptr); }

    /// Removed while the future waits, so that subscribing and disposing again and again keeps nothing; while it
    /// completes, only emptied.
    void Forget(std::uint64_t id) {
      const auto found = std::ranges::find(waiting, id, &Waiting::id);
      if (found == waiting.end()) return;
      if (result) {
        found->handler = nullptr;
      } else {
        waiting.erase(found);
      }
    }

    Option<T> result;
    std::vector<Waiting> waiting;
    std::uint64_t nextId = 0;
  };

  explicit Future(std::shared_ptr<State> state) : _state(std::move(state)) {}

  std::shared_ptr<State> _state;
};

/// The completing side of a one-shot result. Each new promise has a new future; copies share it.
template <class T = Unit>
class Promise {
  using State = typename Future<T>::State;

 public:
  Future<T> future() const { return Future<T>(_state); }
  bool isCompleted() const { return _state->result.isSome(); }

  /// A second completion logs an error and changes nothing.
  void Complete(T result = T()) const {
    if (!isCompleted()) return TryComplete(std::move(result));
    Log::Error(FormatText("Trying to complete Future with {0}, when it is already completed with {1}.", result,
                          *_state->result));
  }

  /// A second completion does nothing.
  void TryComplete(T result = T()) const {
    if (isCompleted()) return;
    const std::shared_ptr<State> state = _state;  // A callback may free this promise.
    state->result = Some(std::move(result));
    for (std::size_t place = 0; place < state->waiting.size(); ++place) {
      if (const auto handler = state->Take(place)) handler(*state->result);
    }
    state->waiting = {};
  }

 private:
  std::shared_ptr<State> _state = std::make_shared<State>();
};

/// Completes when all have, with their results in the order of completion, not in that of `futures`.
template <class T>
Future<std::vector<T>> WhenAll(const std::vector<Future<T>>& futures) {
  if (futures.empty()) return Future<std::vector<T>>::CreateCompleted();
  const Promise<std::vector<T>> all;
  const auto gather = [all, results = std::make_shared<std::vector<T>>(), count = futures.size()](const T& result) {
    results->push_back(result);
    if (results->size() == count) all.TryComplete(std::move(*results));
  };
  for (const Future<T>& future : futures) future.Subscribe(gather);
  return all.future();
}

}  // namespace Brimvale
