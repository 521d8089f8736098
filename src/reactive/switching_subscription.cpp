/*
 * Numbers each switch, so that a subscribe call overtaken by a nested switch or ending finds its
 * result stale.
 */
#include "reactive/switching_subscription.h"

#include <utility>

namespace Quillkit {

void SwitchingSubscription::SwitchTo(const std::function<Subscription()>& subscribe) {
  // From _turn 4 this is 5, which Unsubscribe below also reaches; a nested switch makes _turn 6.
  const unsigned turn = _turn + 1;
  Unsubscribe();
  Subscription next = subscribe();
  if (turn == _turn) {
    _current = std::move(next);
  } else {
    next.Unsubscribe();
  }
}

void SwitchingSubscription::Unsubscribe() {
  ++_turn;
  std::exchange(_current, {}).Unsubscribe();
}

}  // namespace Quillkit
