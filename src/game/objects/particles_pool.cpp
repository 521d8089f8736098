/*
 * Plays short effects from instances that are used again. Each play takes an idle instance of its
 * kind or instantiates one, starts it under the given parent, lists it as playing, and spawns a
 * task that returns it to the idle list once its time is up. Until then it hangs below a foreign
 * object, so a hook on object destruction moves it out first. Instances can still vanish, so
 * handles are tested before they are used.
 */
#include "game/objects/particles_pool.h"

#include "core/lists.h"
#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/particles/particle_system.h"
#include "game/objects/object_init.h"
#include "game/objects/spawning.h"

namespace Vozira {
namespace {

void Play(Entity& instance, Transform& parent, float duration, const ParticleOptions& options) {
  // Its local pose is kept, so that it does not carry one parent's scale on to the next.
  instance.SetParent(&parent.entity(), KeepPose::Local);
  // Clears the offset that the previous play left. A world position then replaces x and y only:
  // (1, 2) under a parent at z 3 gives (1, 2, 3).
  instance.transform().SetLocalPosition({0, 0, 0});
  if (options.worldPosition) instance.transform().SetPosition({*options.worldPosition, parent.position().z});

  auto& particles = instance.RequireComponent<ParticleSystem>();
  // Set while the instance is inactive, so that activating it does not start it and the explicit
  // `Play` below does.
  particles.settings().playOnEnable = false;
  particles.settings().duration = duration;
  particles.settings().startColor = options.color.GetOrElse(Color::kWhite);
  instance.SetActive(true);
  particles.Play();
}

}  // namespace

float ParticlesPool::GetDuration(ParticleType particleType) {
  switch (particleType) {
    case ParticleType::FoodParticles: return 1;
    case ParticleType::PoofParticle: return 0.85f;
    case ParticleType::FoamParticle: return 5;
  }
  return 0;
}

void ParticlesPool::Describe(Fields& fields) {
  fields.Add("_particlesSpawnTransform", _particlesSpawnTransform);
  fields.Add("_particleData", _particleData);
}

std::vector<CustomError> ParticlesPool::Validate() const {
  std::vector<CustomError> errors;
  const auto types = EnumMembers<ParticleType>();
  // Counting pairs also catches a surplus one. A single missing kind gives two errors, this one
  // and its own below.
  if (_particleData.pairs().size() != types.size()) errors.push_back({"Particles pool is not setup"});
  for (const auto& type : types) {
    if (!_particleData.contains(type.value)) {
      errors.push_back({FormatText("Type @{} is missing from the pool", type.name)});
    }
  }
  return errors;
}

ParticlesPoolInit::ParticlesPoolInit(ParticlesPool& backing) : _backing(backing) {
  Spawning::preObjectDestroy().Subscribe(backing.tracker(), [this](const Handle<ObjectInit>& gone) {
    if (gone) KeepPlayingOutside(gone->entity());
  });
}

void ParticlesPoolInit::PlayParticleAtTransform(Transform& parent, ParticleType type, const ParticleOptions& options) {
  const AssetRef<Template> source = _backing->_particleData.Get(type).GetOrDefault();
  if (!source) return;

  Entity& instance = Take(type, *source);
  const float duration = options.duration.GetOrElse(ParticlesPool::GetDuration(type));
  // If starting fails, the instance is not listed as playing, and a wait of 0 seconds returns it
  // to the idle list instead of losing it.
  const bool isPlaying = Log::Guard([&] { Play(instance, parent, duration, options); });
  if (isPlaying) _playing.emplace_back(instance);
  Spawn(_backing->lifetime(), GiveBackAfter(isPlaying ? duration : 0, instance, type));
}

void ParticlesPoolInit::KeepPlayingOutside(const Entity& leaving) {
  std::erase_if(_playing, [](const Handle<Entity>& instance) { return !instance; });
  for (const Handle<Entity>& instance : _playing) {
    // The world pose is kept, so the effect stays where it was seen.
    if (instance->IsWithin(leaving)) instance->SetParent(&idleParent(), KeepPose::World);
  }
}

Entity& ParticlesPoolInit::Take(ParticleType type, const Template& source) {
  std::vector<Handle<Entity>>& idle = _idle[type];
  // A doomed instance still has a live handle, but would disappear in the middle of its next play.
  std::erase_if(idle, [](const Handle<Entity>& instance) { return !instance || instance->isDoomed(); });
  if (!idle.empty()) return *RemoveLast(idle);
  return source.Instantiate({.parent = &idleParent(), .active = false});
}

Task<> ParticlesPoolInit::GiveBackAfter(float seconds, Handle<Entity> instance, ParticleType type) {
  co_await Delay(std::max(seconds, 0.f));
  // It may have gone with the object that it played on.
  if (!instance) co_return;
  // Delisted before it idles, so that `KeepPlayingOutside` handles only instances in use.
  std::erase(_playing, instance);
  instance->SetActive(false);
  instance->SetParent(&idleParent(), KeepPose::Local);
  _idle[type].push_back(instance);
}

Entity& ParticlesPoolInit::idleParent() const {
  return _backing->_particlesSpawnTransform ? _backing->_particlesSpawnTransform->entity() : _backing->entity();
}

}  // namespace Vozira
