/*
 * Decides which of two touching objects is the main one while neither is dragged, and measures how
 * far apart they are. The decision is made when first asked for and kept as a variant, from which
 * each later call builds its answer with the two sides in the right order.
 */
#include "game/interaction/resolved_trigger.h"

#include "engine/physics/collider.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/interaction/zone_entering.h"
#include "game/objects/object_init.h"

namespace Vozira {

bool ResolvedTrigger::Involves(const ObjectInit& object) const {
  return _trigger.object1.init == &object || _trigger.object2.init == &object;
}

Option<TriggerEvaluation> ResolvedTrigger::triggerEvaluation() const {
  // A refusal is kept as well, so an object that leaves its surface later does not change the
  // answer of this contact.
  if (_evaluation == NonDraggedEvaluation::NotCalculatedYet) _evaluation = CreateTriggerEvaluationNonDragged();
  if (_evaluation == NonDraggedEvaluation::Variant1) return TriggerEvaluation{_trigger.object1, _trigger.object2};
  if (_evaluation == NonDraggedEvaluation::Variant2) return TriggerEvaluation{_trigger.object2, _trigger.object1};
  return None;
}

ResolvedTrigger::NonDraggedEvaluation ResolvedTrigger::CreateTriggerEvaluationNonDragged() const {
  const ObjectInit& first = *_trigger.object1.init;
  const ObjectInit& second = *_trigger.object2.init;
  // The second object's zones count only when the first has none.
  const auto* zones = first.GetProperty<IHasZonesForNonDraggedInteractions>();
  if (!zones) zones = second.GetProperty<IHasZonesForNonDraggedInteractions>();
  // One side on a surface is enough to refuse the pair, unless the zones allow it.
  const bool isOnSurface = first.IsSnappedToSurface() || second.IsSnappedToSurface();
  if (!zones || (isOnSurface && !zones->canBeSnappedToSurfaceForNonDraggedInteractions())) {
    return NonDraggedEvaluation::DidNotPassTest;
  }

  const auto canEnter = [zones](const ObjectInit& object) {
    const auto* tool = object.GetProperty<IZoneEntering>();
    return tool && ShareAZoneType(tool->GetZoneTypes(), zones->GetZonesForNonDraggedInteractions());
  };
  // When both could enter, the first is the main object.
  if (canEnter(first)) return NonDraggedEvaluation::Variant1;
  return canEnter(second) ? NonDraggedEvaluation::Variant2 : NonDraggedEvaluation::DidNotPassTest;
}

float ResolvedTrigger::distance() const {
  // Needs both forwarders, so isAlive() must hold.
  const Collider* first = _trigger.object1.forwarder->cachedCollider();
  const Collider* second = _trigger.object2.forwarder->cachedCollider();
  if (!first || !second) return std::numeric_limits<float>::max();
  // Vector2 drops z, so depth does not count. Offsets of 3 and 4 give 25, not 5.
  return SqrMagnitude(Vector2(first->bounds().center - second->bounds().center));
}

}  // namespace Vozira
