/*
 * Enters the placement animations, the animator state behaviours and the hand animations into a
 * type registry, grouped by the interface they implement. A new class of one of these kinds
 * belongs in the list of its interface.
 */
#include "game/interaction/placement/register.h"

#include "engine/content/type_registry.h"
#include "game/interaction/placement/animation_container.h"
#include "game/interaction/placement/animator_randomizers.h"
#include "game/interaction/placement/hand_animations.h"
#include "game/interaction/placement/move_spiral_animation.h"
#include "game/interaction/placement/move_to_fit_collider_animation.h"
#include "game/interaction/placement/simple_animations.h"

namespace Vozira {

void RegisterPlacementAnimations(TypeRegistry& types) {
  types.Add<IAnimation, EmptyAnimation, MoveAnimation, MoveCurveAnimation, MoveOnlyX, MoveOnlyY, MoveOnlyZ,
            RotateAnimation, ScaleAnimation, GlideAnimation, AnimationContainer, MoveSpiralAnimation,
            MoveToFitColliderAnimation>();
  // Registered as an asset, since containers refer to it through an asset reference and do not own
  // it.
  types.AddAssets<AnimationContainerData>();
  types.Add<StateBehaviour, AnimatorStartTimeRandomizer, AnimatorRandomizer>();
  types.Add<IHandSnappingAnimation, HandSnappingAnimation, TwoHandAnimation>();
}

}  // namespace Vozira
