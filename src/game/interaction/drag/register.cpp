/*
 * Registers the dragging assets, and the concrete types under the interface by which each is held.
 * InertiaEffectWinding is left out because it is abstract; only its two subclasses can be created.
 */
#include "game/interaction/drag/register.h"

#include "game/interaction/drag/animated_rotation_draggable.h"
#include "game/interaction/drag/draggable_variants.h"

namespace Vozira {

void RegisterDragging(TypeRegistry& types) {
  types.AddAssets<OffsetSettings, FallDownSettings>();
  types.Add<ISerializedInteractable, Draggable, ReturnToPlaceDraggable, DestroyableDraggable,
            AnimatedRotationDraggable>();
  types.Add<IInertiaEffectReceiver, InertiaEffectEmpty, InertiaEffectRotateTransforms, InertiaEffectAnimator,
            InertiaEffectAnimation>();
  types.Add<IReceiveDragBehaviour, AnimationDragBehaviourReceiver>();
}

}  // namespace Vozira
