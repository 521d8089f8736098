// What stands behind the stream handles. It knows nothing of event types, so it is compiled once.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "reactive/subscription.h"
#include "reactive/tracker.h"

namespace Quillkit {

/// One entry of a stream's subscriber list. A subclass holds the handler and knows the event type.
class Subscriber {
 public:
  virtual ~Subscriber() = default;

  virtual void Receive(const void* event) = 0;

  bool hasEnded() const { return _state == State::Ended; }
  /// "ObservableSubscription(True, False)": whether deliveries reach it, and whether it was unsubscribed.
  std::string ToString() const;

 protected:
  /// The handle that the subscribe call returns. It is there from the first event on.
  Subscription subscription() const { return Subscription(_subscription.lock()); }

 private:
  friend class StreamNode;

  enum class State : std::uint8_t { Waiting, Active, Ended };

  std::weak_ptr<ISubscription> _subscription;
  State _state = State::Waiting;  ///< One added during a delivery waits for the end of that delivery.
  bool _lost = false;             ///< Its handle was dropped without being ended.
};

/// A multicast stream. It delivers in subscription order, queues what is submitted during a delivery, drops
/// subscribers that throw, and is attached to its source, if it has one, only while it has subscribers.
///
/// Subscriptions own their stream and a stream owns the subscription to its source; nothing owns downstream.
/// Whoever subscribes or submits holds the node for the length of the call.
class StreamNode : public std::enable_shared_from_this<StreamNode> {
 public:
  /// Connects the given stream to its source and returns what disconnects it.
  using Source = std::function<Subscription(std::weak_ptr<StreamNode>)>;

  StreamNode();
  explicit StreamNode(Source source);
  StreamNode(const StreamNode&) = delete;
  StreamNode& operator=(const StreamNode&) = delete;
  virtual ~StreamNode();

  /// The one stream that never emits.
  static std::shared_ptr<StreamNode> Empty();

  virtual Subscription Subscribe(const ITracker& tracker, const std::shared_ptr<Subscriber>& subscriber);

  /// `event` must stay unchanged until the call returns.
  template <class T>
  void Submit(const T& event) {
    if (_delivering || !_pendingSubmits.empty()) {
      _pendingSubmits.push_back(std::make_shared<T>(event));
    } else {
      DeliverAndDrain(&event);
    }
  }

  int subscriberCount() const { return _subscriberCount; }
  bool hasSource() const { return _source != nullptr; }

 protected:
  /// Asked once for each event, when its turn has come: whether the subscribers get it.
  virtual bool Accept(const void* /*event*/) { return true; }

 private:
  class Registration;

  void DeliverAndDrain(const void* event);
  void Deliver(const void* event);
  void Notify(Subscriber& subscriber, const void* event);
  void Activate(Subscriber& subscriber);
  void Unsubscribe(Subscriber& subscriber);
  void AfterIteration();
  void Sweep();
  void Attach();
  void DetachIfUnused();

  std::vector<std::shared_ptr<Subscriber>> _subscribers;
  std::list<std::shared_ptr<const void>> _pendingSubmits;
  Source _source;
  Subscription _sourceSubscription;
  int _subscriberCount = 0;
  bool _attached = false;
  bool _attaching = false;
  bool _delivering = false;
  bool _needsActivation = false;
  bool _needsSweep = false;
};

/// The tracker for a handler that ends its own subscription, and whose handle callers therefore drop: `tracker`, or
/// the app's if `tracker` would keep nothing.
const ITracker& OwnerOfSelfEnding(const ITracker& tracker);

/// Reports the use of a reactive handle that was never assigned, or was moved from.
[[noreturn]] void ThrowUnsetReactiveHandle();

namespace Observable {

/// Told, besides the log, of every subscription whose handle was lost. Empty unless somebody sets it.
std::function<void(const std::string& errorMessage)>& onError();

}  // namespace Observable
}  // namespace Quillkit
