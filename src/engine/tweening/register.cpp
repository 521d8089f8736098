/*
 * Adds `TweenAnimation` to the given type registry as a component.
 */
#include "engine/tweening/register.h"

#include "engine/content/type_registry.h"
#include "engine/tweening/tween_animation.h"

namespace Engine {

void RegisterTweening(TypeRegistry& types) { types.AddComponents<TweenAnimation>(); }

}  // namespace Engine
