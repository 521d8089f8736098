#include "game/interaction/placement/register.h"

#include "engine/content/type_registry.h"
#include "game/interaction/placement/hand_animations.h"
#include "game/interaction/placement/simple_animations.h"

namespace Vozira {

void RegisterPlacementAnimations(TypeRegistry& types) {
  types.Add<IAnimation, EmptyAnimation, MoveAnimation, MoveCurveAnimation, MoveOnlyX, MoveOnlyY, MoveOnlyZ>();
  types.Add<IHandSnappingAnimation, HandSnappingAnimation, TwoHandAnimation>();
}

}  // namespace Vozira
