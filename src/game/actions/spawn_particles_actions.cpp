/*
 * Makes copies of particle templates, colours them, plays them and takes them away again. A copy
 * gets the name of its template, and once it plays, a task on its own lifetime destroys its entity
 * when it stops. DestroySpawnedParticlesAt keeps no list of copies: it looks among the direct
 * children of its target for that name, so it reaches copies that follow the target and not those
 * that stayed at a position. The actions test their handles again after a wait, as a copy can be
 * gone by then.
 */
#include "game/actions/spawn_particles_actions.h"

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/particles/particle_switches.h"
#include "engine/render/sprite_renderer.h"

namespace Vozira {
namespace {

// Without a colour the template's own stays. Both callers do this before the copy plays, so that
// it starts out in its colour.
void Tint(ParticleSystem& copy, const Option<Color>& color, const ParticlePlayback& playback) {
  if (!color) return;
  Misc::SetStartColor(copy, *color);
  if (!playback.withChildren) return;
  for (auto* system : copy.entity().GetComponentsInChildren<ParticleSystem>()) Misc::SetStartColor(*system, *color);
}

/// A sprite-shaped emitter without a sprite takes the first one of the target.
void ShapeAfter(ParticleSettings& settings, const Entity& target) {
  if (settings.shape != EmitterShape::Sprite || settings.shapeRenderer) return;
  // Inactive ones count too, so a target that is hidden just now still lends its shape.
  settings.shapeRenderer = target.GetComponentInChildren<SpriteRenderer>(Inactive::Include);
}

// Holds a bare pointer across frames, so it must run on the lifetime of the copy itself, as
// PlayAndRemove has it.
Task<> RemoveWhenStopped(ParticleSystem* copy) {
  while (copy->isPlaying()) co_await Yield();
  copy->entity().Destroy();
}

void PlayAndRemove(ParticleSystem& copy, const ParticlePlayback& playback) {
  // Must come before the task below, which would take a copy that does not play yet for one that
  // has stopped and destroy it.
  copy.Play(playback.children());
  Spawn(copy.lifetime(), RemoveWhenStopped(&copy));
}

}  // namespace

void ParticleTemplate::Describe(Fields& fields) {
  // Lets an empty reference pass, which leaves that case to the demand that the field is filled.
  const auto isEffect = [](const AssetRef<Template>& effect) {
    return !effect || effect->HasComponent<ParticleSystem>();
  };
  fields.Add("_particleSystemTemplate", _template).Required().Must(isEffect, "have a ParticleSystem");
}

ParticleSystem& ParticleTemplate::Instantiate(Placement placement) const {
  // DestroySpawnedParticlesAt compares this name exactly, so a copy named otherwise would never be
  // found.
  placement.name = Some(name());
  return _template->Instantiate(placement).RequireComponent<ParticleSystem>();
}

void SpawnParticlesAt::Describe(Fields& fields) {
  TriggeredActionWithTarget::Describe(fields);
  _template.Describe(fields);
  fields.Add("_offset", _offset);
  _playback.Describe(fields);
  fields.Add("_useColorFromCode", _useColorFromCode);
  fields.Add("_copyPositionOnly", _copyPositionOnly);
  fields.Add("_colorOverride", _colorOverride);
  fields.Add("_maybeSpecificTransform", _maybeSpecificTransform);
}

ParticleSystem& SpawnParticlesAt::MakeCopy(const ActionRun& run) const {
  const Handle<Transform> target = run.target->transform();
  // Only a target that is a transform is replaced; a point stays as it is. The shape below still
  // comes from the run's own target.
  const ActionTarget place = target && _maybeSpecificTransform ? *_maybeSpecificTransform : *run.target;
  const bool follows = place.isTransform() && !_copyPositionOnly;
  ParticleSystem& copy = _template.Instantiate({.parent = follows ? &place.transform()->entity() : nullptr,
                                                .scene = &run.commonArgs.scene,
                                                .position = Some(place.position() + _offset)});
  if (target) ShapeAfter(copy.settings(), target->entity());
  // With an override of red and a run's colour of blue the copy is red. Without the override it is
  // blue if the flag is set, and otherwise keeps the template's colour.
  Tint(copy, _colorOverride || !_useColorFromCode ? _colorOverride : run.colorOverride, _playback);
  return copy;
}

Task<> SpawnParticlesAt::PlayAction(ActionRun run) {
  const Handle copy = MakeCopy(run);
  if (run.isImmediate && !copy->settings().loop) {
    // Only an instance can tell whether its template loops. This one has not emitted yet.
    copy->entity().DestroyNow();
    co_return;
  }

  while (copy && run.target->isTransform() && !copy->entity().activeInHierarchy()) co_await Yield();
  // It may have been destroyed while it waited for a hidden parent to show.
  if (!copy) co_return;
  PlayAndRemove(*copy, _playback);

  // Without a duration the action ends here, and the copy goes when it stops by itself.
  if (!_playback.hasDuration) co_return;
  co_await Delay(_playback.duration);
  if (copy) copy->entity().Destroy();
}

void DestroySpawnedParticlesAt::Describe(Fields& fields) {
  TriggeredActionWithTarget::Describe(fields);
  _template.Describe(fields);
}

Task<> DestroySpawnedParticlesAt::PlayAction(ActionRun run) {
  if (!run.target->isTransform()) co_return;

  // Gathered in full before the first wait, so copies that appear under the target later are left
  // alone.
  std::vector<Handle<ParticleSystem>> fading;
  for (const Entity* child : run.target->transform()->entity().children()) {
    if (child->name() != _template.name()) continue;
    for (ParticleSystem* system : child->GetComponentsInChildren<ParticleSystem>()) {
      system->settings().emission = false;
      fading.emplace_back(system);
    }
  }
  // All have stopped emitting by now and die out side by side: with particles left for 2 and 5
  // seconds, the second wait adds 3 seconds, not 5.
  for (const Handle<ParticleSystem>& system : fading) {
    while (system && system->particleCount() > 0) co_await Yield();
    if (system) system->entity().Destroy();
  }
}

void SpawnParticles::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  _template.Describe(fields);
  fields.Add("_target", _target).Required();
  _playback.Describe(fields);
  fields.Add("_copyPositionOnly", _copyPositionOnly);
  fields.Add("_colorOverride", _colorOverride);
}

Task<> SpawnParticles::PlayAction(ActionRun run) {
  if (run.isImmediate) return {};
  // A copy that follows gets a parent and no position of its own; one that stays behind has no
  // parent and so needs the scene and the point.
  ParticleSystem& copy = _template.Instantiate(
      _copyPositionOnly ? Placement{.scene = &run.commonArgs.scene, .position = Some(_target->position())}
                        : Placement{.parent = &_target->entity()});
  Tint(copy, _colorOverride, _playback);
  PlayAndRemove(copy, _playback);
  return _playback.StopInTime(copy);
}

}  // namespace Vozira
