/*
 * Changes, switches and plays particle systems, either named by the content or taken from the
 * pool. Colours are set before a system plays or its emission is switched, so new particles start
 * with them. What a run returns decides how long it lasts: an empty task ends at once, while a
 * delay keeps it going for the effect's duration.
 */
#include "game/actions/particle_actions.h"

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/particles/particle_switches.h"

namespace Vozira {

// Adds its fields straight among those of the action that owns it, so their names must not clash
// with the owner's.
void ParticlePlayback::Describe(Fields& fields) {
  fields.Add("_withChildren", withChildren);
  fields.Add("_hasDuration", hasDuration);
  fields.Add("_duration", duration);
}

// The handle is a copy and is tested after the delay, because the system may be gone by then.
// `children()` is read after the delay too, so the owner of this struct must live until the task
// ends.
Task<> ParticlePlayback::StopInTime(Handle<ParticleSystem> system) const {
  if (!hasDuration) co_return;
  co_await Delay(duration);
  if (system) system->Stop(children());
}

void ChangeParticleProperties::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_particleSystem", _particleSystem).Required();
  fields.Add("_startLifeTime", _startLifeTime);
  fields.Add("_startColor", _startColor);
}

Task<> ChangeParticleProperties::PlayAction(ActionRun) {
  // A value that is not set leaves the system's own setting alone.
  if (_startLifeTime) _particleSystem->settings().startLifetime = *_startLifeTime;
  if (_startColor) _particleSystem->settings().startColor = *_startColor;
  return {};
}

void EmissionSwitchAction::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_enable", _enable);
  fields.Add("_useColorFromCode", _useColorFromCode);
}

const Entity* EmissionSwitchAction::ObjectForLogging() const {
  // The first system stands for the whole list in the log.
  return _particleSystems.empty() ? nullptr : EntityOf(_particleSystems.front());
}

Task<> EmissionSwitchAction::PlayAction(ActionRun run) {
  for (const Handle<ParticleSystem>& system : _particleSystems) {
    if (_useColorFromCode && run.colorOverride) Misc::SetStartColor(*system, *run.colorOverride);
    Misc::EnableEmission(*system, _enable);
  }
  return {};
}

void EnableParticleEmission::Describe(Fields& fields) {
  EmissionSwitchAction::Describe(fields);
  // The base class works on a list, so a single system is a list of one. The slot must exist
  // before `front()` is bound to the field, and the list must not grow afterwards, which could
  // move it.
  _particleSystems.resize(1);
  fields.Add("_particleSystem", _particleSystems.front()).Required();
}

void EnableParticlesEmissions::Describe(Fields& fields) {
  EmissionSwitchAction::Describe(fields);
  fields.Add("_particleSystems", _particleSystems);
}

void PlayParticleInteraction::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_particleSystem", _particleSystem).Required();
  _playback.Describe(fields);
  fields.Add("_useColorFromCode", _useColorFromCode);
}

Task<> PlayParticleInteraction::PlayAction(ActionRun run) {
  if (_useColorFromCode && run.colorOverride) Misc::SetStartColor(*_particleSystem, *run.colorOverride);
  // The colour is already set here, so an immediate run keeps it without starting the effect.
  // Without a duration, `StopInTime` ends at once and the system plays on.
  if (run.isImmediate) return {};
  _particleSystem->Play(_playback.children());
  return _playback.StopInTime(_particleSystem);
}

void PlayParticleFromParticlePool::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_particleType", _particleType);
  fields.Add("_transform", _transform).Required();
  fields.Add("_duration", _duration);
  fields.Add("_maybeColor", _maybeColor);
}

Task<> PlayParticleFromParticlePool::PlayAction(ActionRun run) {
  if (run.target && run.isImmediate) return {};
  ParticleOptions options{.duration = _duration, .color = _maybeColor};
  // Only a target that is a point gives a world position, and that same position later decides
  // whether the run waits.
  if (run.target && !run.target->isTransform()) options.worldPosition = Some(Vector2(run.target->position()));
  run.commonArgs.particlesPool.PlayParticleAtTransform(*_transform, _particleType, options);
  // With a point and a `_duration` of 2 it waits for 2; with none set, for the pool's time for
  // that kind. Under a transform it returns at once.
  return options.worldPosition ? Delay(_duration.GetOrElse(ParticlesPool::GetDuration(_particleType))) : Task<>();
}

}  // namespace Vozira
