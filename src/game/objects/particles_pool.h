#pragma once

#include <map>
#include <vector>

#include "core/serializable_dictionary.h"
#include "engine/async/task.h"
#include "engine/content/template.h"
#include "engine/content/validation.h"

namespace Vozira {

/// The effects that are played often enough to be pooled.
enum class ParticleType { FoodParticles = 0, PoofParticle = 1, FoamParticle = 2 };

/// A scene's template for each kind of pooled effect.
class ParticlesPool final : public Component, public ICustomValidation {
 public:
  using Init = class ParticlesPoolInit;

  /// The seconds for which that kind plays, for a caller without a wish of its own.
  static float GetDuration(ParticleType particleType);

  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;

 private:
  friend class ParticlesPoolInit;

  Handle<Transform> _particlesSpawnTransform;  ///< Where idle instances wait; its own transform unless given.
  SerializableDictionary<ParticleType, AssetRef<Template>> _particleData;
};

/// Where and how a pooled effect plays.
struct ParticleOptions {
  /// In place of the parent's own. The z stays the parent's.
  Option<Vector2> worldPosition;
  /// In seconds, in place of the kind's usual duration.
  Option<float> duration;
  /// White unless given.
  Option<Color> color;
};

/// Plays short effects from instances that it uses again and again. It must last for as long as its component.
class ParticlesPoolInit {
 public:
  explicit ParticlesPoolInit(ParticlesPool& backing);

  /// Plays the effect under `parent` and returns at once. A kind without a template plays nothing. An object that goes
  /// while it plays on it leaves it playing where it was, as a poof plays out after what vanished in it.
  void PlayParticleAtTransform(Transform& parent, ParticleType type, const ParticleOptions& options = {});

 private:
  Entity& Take(ParticleType type, const Template& source);
  Task<> GiveBackAfter(float seconds, Handle<Entity> instance, ParticleType type);
  void KeepPlayingOutside(const Entity& leaving);
  Entity& idleParent() const;

  Handle<ParticlesPool> _backing;
  std::map<ParticleType, std::vector<Handle<Entity>>> _idle;
  std::vector<Handle<Entity>> _playing;
};

}  // namespace Vozira
