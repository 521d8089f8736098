/*
 * Ties each setting to the name that content uses for it. ParticleSystem::Describe passes the same
 * Fields that its renderer base has filled and then adds "visible", so names here share one space
 * with those.
 */
#include "engine/particles/particle_settings.h"

#include "engine/content/fields.h"

namespace Engine {

void ParticleSettings::Describe(Fields& fields) {
  fields.Add("duration", duration).Positive();
  fields.Add("loop", loop);
  fields.Add("playOnEnable", playOnEnable);
  fields.Add("worldSpace", worldSpace);

  fields.Add("emission", emission);
  fields.Add("rateOverTime", rateOverTime);
  fields.Add("rateOverDistance", rateOverDistance);
  fields.Add("bursts", bursts);
  // Emit holds the living particles to this number, and RunEmitter also caps what the rates make
  // in one frame.
  fields.Add("maxParticles", maxParticles).Positive();

  fields.Add("shape", shape);
  fields.Add("shapeSize", shapeSize);
  fields.Add("shapeRenderer", shapeRenderer);
  fields.Add("direction", direction);
  fields.Add("spread", spread);

  fields.Add("sprites", sprites);
  fields.Add("startLifetime", startLifetime);
  fields.Add("startSpeed", startSpeed);
  fields.Add("startSize", startSize);
  fields.Add("startRotation", startRotation);
  fields.Add("spin", spin);
  fields.Add("startColor", startColor);

  fields.Add("gravity", gravity);
  fields.Add("drag", drag);
  fields.Add("sizeOverLifetime", sizeOverLifetime);
  fields.Add("colorOverLifetime", colorOverLifetime);
}

}  // namespace Engine
