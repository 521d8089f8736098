/*
 * Ties a drag's smoothed speed to the actions that content lists for it: WatchReachEffects
 * subscribes every entry to the inertia value, under the object's tracker.
 */
#include "game/interaction/drag/drag_inertia.h"

#include "engine/content/fields.h"
#include "game/objects/object_init.h"

namespace Vozira {

void InertiaReachEffects::Describe(Fields& fields) {
  fields.Add("_minInertia", minInertia);
  fields.Add("_effects", effects);
}

void DragInertia::Describe(Fields& fields) { fields.Add("_inertiaReachEffects", _inertiaReachEffects); }

void DragInertia::WatchReachEffects(ObjectInit& object) const {
  for (const InertiaReachEffects& entry : _inertiaReachEffects) {
    entry.effects.Initialize(object);
    // Compares squares, which spares a root: a mean step of 0.12 gives 0.0144, above the 0.01 of a
    // minimum of 0.1.
    const auto isFast = [min = entry.minInertia](Vector2 inertia) { return SqrMagnitude(inertia) > min * min; };
    _inertiaRx.Map(isFast).Subscribe(object.tracker(), [&object, effects = entry.effects](bool isReached) {
      if (!isReached) return;
      effects.Start(object.transform(), object.commonArgs(),
                    {.isImmediate = object.commonArgs().isLoadingSave, .needToWaitForPreviousRunToRunAgain = false});
    });
  }
}

}  // namespace Vozira
