/*
 * Makes the components and assets of animation known to the `TypeRegistry` that the caller passes
 * in.
 */
#include "engine/animation/register.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/content/type_registry.h"

namespace Engine {

void RegisterAnimation(TypeRegistry& types) {
  types.AddComponents<Animator, ClipPlayer>();
  types.AddAssets<AnimationClip, AnimatorController>();
}

}  // namespace Engine
