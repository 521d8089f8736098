#pragma once

#include <functional>

#include "reactive/subscription.h"

namespace Quillkit {

/// Holds the one inner subscription of an operator that switches between inner sources.
class SwitchingSubscription {
 public:
  /// Ends the held subscription, and holds the result of `subscribe`. Subscribing can deliver events, whose handlers
  /// may switch again or end the operator; the new subscription is then out of date and is ended at once.
  void SwitchTo(const std::function<Subscription()>& subscribe);
  void Unsubscribe();

 private:
  Subscription _current;
  unsigned _turn = 0;
};

}  // namespace Quillkit
