#pragma once

#include <cstdint>

#include "game/interaction/trigger.h"

namespace Vozira {

/// A contact that is going on. It is equal to any with an equal trigger.
class ResolvedTrigger {
 public:
  explicit ResolvedTrigger(const Trigger& trigger) : _trigger(trigger) {}

  const Trigger& trigger() const { return _trigger; }
  bool Involves(const ObjectInit& object) const;
  /// False once a part of either side is gone.
  bool isAlive() const { return _trigger.object1.forwarder && _trigger.object2.forwarder; }

  /// How the two meet while neither is dragged; None for the many pairs that do not. The first answer stands.
  Option<TriggerEvaluation> triggerEvaluation() const;
  /// Squared, between the middles of the two colliders. The largest float when one is missing.
  float distance() const;

  bool operator==(const ResolvedTrigger& other) const { return _trigger == other._trigger; }
  std::size_t Hash() const { return _trigger.Hash(); }

 private:
  /// Which side is the main object without a drag: the first in Variant1, the second in Variant2.
  enum class NonDraggedEvaluation : std::uint8_t { NotCalculatedYet, Variant1, Variant2, DidNotPassTest };

  NonDraggedEvaluation CreateTriggerEvaluationNonDragged() const;

  Trigger _trigger;
  mutable NonDraggedEvaluation _evaluation = NonDraggedEvaluation::NotCalculatedYet;
};

}  // namespace Vozira
