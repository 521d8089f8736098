#pragma once

#include <utility>
#include <vector>

#include "engine/particles/particle_values.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace Engine {

/// The area in which particles appear.
enum class EmitterShape {
  Ellipse,
  Box,
  Sprite,  ///< The oval that fits the bounds of `shapeRenderer`; the emitter's own place while there is none.
};

/// All that a particle system is set to, under the names that content uses. Changes hold from the next frame, and
/// those to start values only for new particles. Times are seconds and angles degrees.
struct ParticleSettings {
  /// A time within the duration, and how many particles appear then.
  using Burst = std::pair<float, int>;

  void Describe(Fields& fields);

  float duration = 1;
  bool loop = false;
  bool playOnEnable = true;
  /// Particles stay behind when the emitter moves, and ignore its scale. Otherwise they go with it.
  bool worldSpace = true;

  bool emission = true;  ///< Off, the system plays on but makes nothing.
  float rateOverTime = 0;
  float rateOverDistance = 0;
  std::vector<Burst> bursts;
  int maxParticles = 200;

  EmitterShape shape = EmitterShape::Ellipse;
  Vector2 shapeSize{0, 0};
  Handle<SpriteRenderer> shapeRenderer;
  float direction = 90;  ///< Up.
  float spread = 360;    ///< The whole width of the fan around `direction`.

  std::vector<AssetRef<Sprite>> sprites;  ///< Each particle takes one at random.
  ParticleValue startLifetime = 1;
  ParticleValue startSpeed = 0;
  ParticleValue startSize = 1;  ///< Times the sprite's own size.
  ParticleValue startRotation = 0;
  ParticleValue spin = 0;  ///< A second.
  ParticleColor startColor;

  Vector2 gravity{0, 0};
  float drag = 0;  ///< At 1, a particle loses about two thirds of its speed in a second.
  // Factors over a particle's life, from 0 to 1.
  AnimationCurve sizeOverLifetime;
  Gradient colorOverLifetime;
};

}  // namespace Engine
