#include "game/actions/animation_actions.h"
#include "game/actions/register.h"
#include "game/actions/sound_actions.h"
#include "game/actions/tween_actions.h"

namespace Vozira {

void RegisterEffectActions(TypeRegistry& types) {
  AddActions<PlaySound, PlaySoundAt, PlayRandomSoundAt, PlaySoundAtPosition, PlayRandomSoundAtPosition>(types);
  AddActions<RunIAnimation, AnimationAction, TriggeredAnimation, TriggeredAnimatorParameter>(types);
  AddActions<TriggeredTweenManagerV2, RunTweenManagerV2Action, TriggeredGlide>(types);
}

}  // namespace Vozira
