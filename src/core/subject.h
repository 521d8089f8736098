// The plain event stream: no trackers, no queueing and no catching. Subject2, in the reactive library, has all three.
#pragma once

#include <functional>
#include <memory>

#include "core/callback_list.h"
#include "core/disposable.h"
#include "core/handler.h"
#include "core/type_traits.h"
#include "core/unit.h"

namespace Brimvale {

/// The listening side of a plain stream. Copies are the same stream.
template <class T = Unit>
class IRxObservable {
 public:
  using Handler = std::function<void(const T&)>;

  /// A stream that never emits.
  IRxObservable() = default;
  explicit IRxObservable(std::function<Disposable(Handler)> subscribe) : _subscribe(std::move(subscribe)) {}

  /// `action` takes the value or nothing. It is called until the handle is disposed, so it must not capture what
  /// may go before that.
  template <class Fn>
  Disposable Subscribe(Fn action) const {
    return _subscribe ? _subscribe(HandlerOf<T>(std::move(action))) : Disposable();
  }

  /// `mapper` runs for each value once for each subscriber.
  template <class Fn, class U = ResultOf<Fn, const T&>>
  IRxObservable<U> Map(Fn mapper) const {
    return IRxObservable<U>([source = *this, mapper](std::function<void(const U&)> handler) {
      return source.Subscribe([mapper, handler = std::move(handler)](const T& value) { handler(mapper(value)); });
    });
  }

 private:
  std::function<Disposable(Handler)> _subscribe;
};

/// A plain stream that its owner pushes into. Hand it out as an IRxObservable.
template <class T = Unit>
class Subject : public IRxObservable<T> {
  using Subscribers = CallbackList<const T&>;

 public:
  Subject() : Subject(std::make_shared<Subscribers>()) {}

  /// Calls those who were subscribed when the push began, even if they leave meanwhile. A push from inside one of them
  /// runs to its end first, and an exception ends the push. Each one gets the same copy, whatever the others change.
  void Push(T value) const { _subscribers->Raise(value); }  // NOLINT(performance-unnecessary-value-param)

  void Push() const
    requires std::is_same_v<T, Unit>
  {
    Push({});
  }

 private:
  explicit Subject(const std::shared_ptr<Subscribers>& subscribers)
      : IRxObservable<T>(std::bind_front(&Subject::Add, subscribers)), _subscribers(subscribers) {}

  static Disposable Add(const std::shared_ptr<Subscribers>& subscribers, std::function<void(const T&)> handler) {
    return DisposableAction([weak = std::weak_ptr(subscribers), token = subscribers->Add(std::move(handler))] {
      if (const auto alive = weak.lock()) alive->Remove(token);
    });
  }

  std::shared_ptr<Subscribers> _subscribers;
};

}  // namespace Brimvale
