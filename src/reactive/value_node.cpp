/*
 * Subscribing to a value refreshes it, registers the subscriber and then sends it the current
 * value. Constants skip the registration, since they have no changes to deliver.
 */
#include "reactive/value_node.h"

#include <fmt/format.h>

namespace Quillkit {

VersionedNode::VersionedNode(Kind kind, Source source) : StreamNode(std::move(source)), _kind(kind) {}

Subscription VersionedNode::Subscribe(const ITracker& tracker, const std::shared_ptr<Subscriber>& subscriber) {
  // Comes before registering because Pull recomputes only while there are no subscribers;
  // afterwards it would leave an outdated value in place.
  Pull();
  const Subscription subscription = SubscribeWithoutEmit(tracker, subscriber);
  // The subscriber of a constant was not registered, but it has not ended either, so it still gets
  // the value once.
  if (!subscriber->hasEnded()) SendCurrentValue(*subscriber);
  return subscription;
}

Subscription VersionedNode::SubscribeWithoutEmit(const ITracker& tracker,
                                                 const std::shared_ptr<Subscriber>& subscriber) {
  return _kind == Kind::Constant ? Subscription::Empty() : StreamNode::Subscribe(tracker, subscriber);
}

std::string VersionedNode::Describe(const std::string& valueText) const {
  if (_kind == Kind::Constant) return fmt::format("RxValStatic({})", valueText);
  const bool isCell = _kind == Kind::Cell;
  return fmt::format("{}({} subs, version={}, {}={})", isCell ? "RxRef" : "RxVal", subscriberCount(),
                     _version.ToString(), isCell ? "value" : "last known value", valueText);
}

}  // namespace Quillkit
