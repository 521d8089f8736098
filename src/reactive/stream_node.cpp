/*
 * Delivers events to a list of subscribers and holds the source subscription only while that list
 * is non-empty. Handlers may subscribe, unsubscribe or submit in the middle of a delivery, so
 * those effects are put off: flags and a queue record them, and AfterIteration and the drain loop
 * carry them out between events. A subscriber goes from Waiting to Active to Ended, and its entry
 * leaves the list only in a sweep.
 */
#include "reactive/stream_node.h"

#include <exception>
#include <utility>

#include "core/app_local.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/text.h"

namespace Quillkit {
namespace {

/// The app's hook for lost subscriptions.
struct LostHandleHook {
  std::function<void(const std::string&)> onError;
};

void ReportLostHandle() {
  const std::string message =
      "Active subscription was garbage collected! You should always properly track your subscriptions. ";
  Log::Error(message);
  // Calls a copy, so the hook may replace itself while it runs.
  if (const auto hook = Observable::onError()) hook(message);
}

/// Keeps no subscribers, and so has no state that its users could share.
class EmptyNode final : public StreamNode {
 public:
  Subscription Subscribe(const ITracker&, const std::shared_ptr<Subscriber>&) override { return Subscription::Empty(); }
};

}  // namespace

/// The subscriber's hold on the stream.
class StreamNode::Registration final : public ISubscription {
 public:
  Registration(std::shared_ptr<StreamNode> stream, std::shared_ptr<Subscriber> subscriber)
      : _stream(std::move(stream)), _subscriber(std::move(subscriber)) {}

  // A handle destroyed while still subscribed only marks its subscriber; the next delivery or
  // sweep reports and drops it.
  ~Registration() override {
    if (_subscriber) _subscriber->_lost = true;
  }

  bool isSubscribed() const override { return _stream != nullptr; }

  bool Unsubscribe() override {
    // Emptying both members first makes a repeated or nested call return false, and leaves the
    // destructor nothing to mark as lost.
    const auto stream = std::move(_stream);
    const auto subscriber = std::move(_subscriber);
    if (!stream) return false;
    stream->Unsubscribe(*subscriber);
    return true;
  }

 private:
  std::shared_ptr<StreamNode> _stream;
  std::shared_ptr<Subscriber> _subscriber;
};

std::string Subscriber::ToString() const {
  return FormatText("{0}({1}, {2})", "ObservableSubscription", _state == State::Active,
                    _state == State::Ended && !_lost);
}

StreamNode::StreamNode() = default;
StreamNode::StreamNode(Source source) : _source(std::move(source)) {}
StreamNode::~StreamNode() = default;

std::shared_ptr<StreamNode> StreamNode::Empty() {
  static const std::shared_ptr<StreamNode> empty = std::make_shared<EmptyNode>();
  return empty;
}

Subscription StreamNode::Subscribe(const ITracker& tracker, const std::shared_ptr<Subscriber>& subscriber) {
  _subscribers.push_back(subscriber);
  if (_delivering) {
    // Stays Waiting until the current event is over, so it first hears the next one.
    _needsActivation = true;
  } else {
    Activate(*subscriber);
  }

  const Subscription subscription =
      tracker.TrackUntilEnded(Subscription(std::make_shared<Registration>(shared_from_this(), subscriber)));
  subscriber->_subscription = subscription.registration();
  // Comes last because the source may emit while it is being attached, and by then the subscriber
  // needs its registration.
  if (hasSource() && !subscriber->hasEnded()) Attach();
  return subscription;
}

void StreamNode::DeliverAndDrain(const void* event) {
  std::exception_ptr lastFailure;
  const auto attempt = [&lastFailure](const auto& step) {
    try {
      step();
    } catch (...) {
      // A failure does not stop the queue: later events still go out, and only the last exception
      // is rethrown at the end.
      lastFailure = std::current_exception();
    }
  };

  std::shared_ptr<const void> queuedEvent;
  while (true) {
    _delivering = true;
    attempt([&] { Deliver(event); });
    _delivering = false;
    attempt([&] { AfterIteration(); });

    if (_pendingSubmits.empty()) break;
    // Owns the event while the raw pointer to it is in use.
    queuedEvent = std::move(_pendingSubmits.front());
    _pendingSubmits.pop_front();
    event = queuedEvent.get();
  }
  if (lastFailure) std::rethrow_exception(lastFailure);
}

// The count is fixed up front: with two subscribers, a third added by the first handler lies at
// index 2 and is not visited.
void StreamNode::Deliver(const void* event) {
  if (!Accept(event)) return;

  // By index, since handlers append. No entry is removed before the delivery is over.
  for (std::size_t i = 0, count = _subscribers.size(); i < count; ++i) {
    Subscriber& subscriber = *_subscribers[i];
    if (subscriber._state != Subscriber::State::Active) continue;
    // A lost one is reported as the delivery reaches it, and once more by the sweep after it, which drops it.
    if (subscriber._lost) {
      _needsSweep = true;
      ReportLostHandle();
    } else {
      Notify(subscriber, event);
    }
  }
}

inline void StreamNode::Notify(Subscriber& subscriber, const void* event) {
  try {
    subscriber.Receive(event);
  } catch (const std::exception& failure) {
    Log::Exception(failure, "message", "Exception on event, unsubscribing! " + DescribeException(failure) + "\n\n");
    // Ends only this subscriber; the others still get the event. Anything not derived from
    // std::exception escapes and cuts this delivery short.
    Unsubscribe(subscriber);
  }
}

void StreamNode::Activate(Subscriber& subscriber) {
  subscriber._state = Subscriber::State::Active;
  ++_subscriberCount;
}

void StreamNode::Unsubscribe(Subscriber& subscriber) {
  // Waiting subscribers were never counted, and ended ones already have been subtracted.
  if (subscriber._state == Subscriber::State::Active) --_subscriberCount;
  subscriber._state = Subscriber::State::Ended;
  _needsSweep = true;
  if (!_delivering) AfterIteration();
}

void StreamNode::AfterIteration() {
  // Activation precedes the sweep, which subtracts each lost subscriber from the count and so
  // needs waiting ones counted first.
  if (std::exchange(_needsActivation, false)) {
    for (const auto& subscriber : _subscribers) {
      if (subscriber->_state == Subscriber::State::Waiting) Activate(*subscriber);
    }
  }
  if (std::exchange(_needsSweep, false)) {
    Sweep();
    DetachIfUnused();
  }
}

void StreamNode::Sweep() {
  // Logging and freeing a handler both run foreign code, so they wait until the list is in order again.
  std::vector<std::shared_ptr<Subscriber>> removed;
  int lostCount = 0;
  for (auto& subscriber : _subscribers) {
    if (subscriber->_lost && !subscriber->hasEnded()) {
      subscriber->_state = Subscriber::State::Ended;
      ++lostCount;
    }
    // Moving leaves a null entry for the erase below, while `removed` keeps the handler alive
    // until return.
    if (subscriber->hasEnded()) removed.push_back(std::move(subscriber));
  }
  std::erase(_subscribers, nullptr);
  _subscriberCount -= lostCount;

  for (int i = 0; i < lostCount; ++i) ReportLostHandle();
}

void StreamNode::Attach() {
  if (_attached || _attaching) return;

  _attaching = true;
  try {
    // The source gets a weak pointer, since this node owns the resulting subscription and a strong
    // one could form a cycle.
    _sourceSubscription = _source(weak_from_this());
  } catch (...) {
    // Lets a later subscriber try again.
    _attaching = false;
    throw;
  }
  _attaching = false;
  _attached = true;

  // What the source emitted meanwhile may have been all that the only subscriber wanted.
  DetachIfUnused();
}

void StreamNode::DetachIfUnused() {
  if (!_attached || !_subscribers.empty()) return;
  // Cleared before unsubscribing, so a nested call returns at once.
  _attached = false;
  std::exchange(_sourceSubscription, {}).Unsubscribe();
}

const ITracker& OwnerOfSelfEnding(const ITracker& tracker) {
  return &tracker == &NoOpDisposableTracker::instance() ? AppTracker() : tracker;
}

void ThrowUnsetReactiveHandle() { throw NullReferenceError("A reactive value or stream was used before it was set."); }

std::function<void(const std::string&)>& Observable::onError() { return AppLocal<LostHandleHook>().onError; }

}  // namespace Quillkit
