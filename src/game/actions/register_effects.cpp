/*
 * Registers the actions that are heard or seen: sounds, animations, tweens, random and fixed
 * looks, and particles. It is the second half of `RegisterActions`, which calls it last, and it
 * keeps the headers of these kinds out of that file.
 */
#include "game/actions/animation_actions.h"
#include "game/actions/look_actions.h"
#include "game/actions/particle_actions.h"
#include "game/actions/randomized_actions.h"
#include "game/actions/register.h"
#include "game/actions/sound_actions.h"
#include "game/actions/spawn_particles_actions.h"
#include "game/actions/tween_actions.h"
#include "game/actions/ui_overlay_effect_action.h"
#include "game/actions/variant_actions.h"

namespace Vozira {

void RegisterEffectActions(TypeRegistry& types) {
  AddActions<PlaySound, PlaySoundAt, PlayRandomSoundAt, PlaySoundAtPosition, PlayRandomSoundAtPosition>(types);
  AddActions<RunIAnimation, AnimationAction, TriggeredAnimation, TriggeredTwoStateAnimation,
             TriggeredAnimatorParameter>(types);
  AddActions<TriggeredTweenManagerV2, RunTweenManagerV2Action, TriggeredGlide>(types);
  // Only the concrete kinds are listed; their base `RandomizedAction` just supplies the picking.
  AddActions<RandomizedChangeSprite, RandomizedChangeScale, RandomizedChangeSpriteRendererColor,
             RandomizedParticleColor>(types);
  AddActions<RandomizedManyVariantsProperty, ManyVariantsPropertyNextState>(types);
  AddActions<ChangeBoxCollider2DSize, ChangeSortingData, ChangeMaterial, ChangeMaterialBlockProperty>(types);
  // `EmissionSwitchAction` is left out, since it describes no field for its systems; the two kinds
  // built on it do.
  AddActions<ChangeParticleProperties, EnableParticleEmission, EnableParticlesEmissions>(types);
  AddActions<PlayParticleInteraction, PlayParticleFromParticlePool>(types);
  AddActions<SpawnParticlesAt, DestroySpawnedParticlesAt, SpawnParticles, UIOverlayEffectAction>(types);
}

}  // namespace Vozira
