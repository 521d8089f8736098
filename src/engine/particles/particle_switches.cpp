/*
 * Sets one emission flag on a particle system and on those one level below; living particles are
 * not removed.
 */
#include "engine/particles/particle_switches.h"

#include "engine/scene/entity.h"

namespace Brimvale::Misc {

void EnableEmission(ParticleSystem& particle, bool value) {
  particle.settings().emission = value;
  for (const Entity* child : particle.entity().children()) {
    if (auto* system = child->GetComponent<ParticleSystem>()) system->settings().emission = value;
  }
}

}  // namespace Brimvale::Misc
