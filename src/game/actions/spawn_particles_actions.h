// Actions that make particle effects from templates, and take them away. A copy removes itself when it stops playing,
// and is never saved.
#pragma once

#include "engine/content/template.h"
#include "game/actions/particle_actions.h"

namespace Vozira {

/// A template whose root has a ParticleSystem, as a field of an action.
class ParticleTemplate {
 public:
  void Describe(Fields& fields);

  /// That of every copy.
  const std::string& name() const { return _template->name(); }
  ParticleSystem& Instantiate(Placement placement) const;

 private:
  AssetRef<Template> _template;
};

/// Plays a copy at the run's target. An immediate run plays only one that loops.
class SpawnParticlesAt final : public TriggeredActionWithTarget {
 public:
  void Describe(Fields& fields) override;

 private:
  Task<> PlayAction(ActionRun run) override;
  ParticleSystem& MakeCopy(const ActionRun& run) const;

  ParticleTemplate _template;
  Vector3 _offset{0, 0, 0};    ///< Along the world's axes.
  ParticlePlayback _playback;  ///< At the end of its duration the copy vanishes.
  bool _useColorFromCode = false;
  bool _copyPositionOnly = false;             ///< The copy does not follow the target.
  Option<Color> _colorOverride;               ///< Wins over the run's colour.
  Handle<Transform> _maybeSpecificTransform;  ///< Stands in for a target that is a transform.
};

/// Lets the copies of a template directly under the run's target die out, and then removes them.
class DestroySpawnedParticlesAt final : public TriggeredActionWithTarget {
 public:
  void Describe(Fields& fields) override;

 private:
  Task<> PlayAction(ActionRun run) override;

  ParticleTemplate _template;
};

/// Plays a copy at a transform that content names. An immediate run makes none.
class SpawnParticles final : public TriggeredAction {
 public:
  static constexpr bool kPlainListOnly = true;

  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_target); }

 private:
  Task<> PlayAction(ActionRun run) override;

  ParticleTemplate _template;
  Handle<Transform> _target;
  ParticlePlayback _playback;
  bool _copyPositionOnly = false;  ///< The copy does not follow the target.
  Option<Color> _colorOverride;
};

}  // namespace Vozira
