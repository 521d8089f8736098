// Actions on particle effects that exist already: those of the scene, and those of its pool.
#pragma once

#include <vector>

#include "engine/particles/particle_system.h"
#include "game/actions/triggered_action.h"
#include "game/objects/particles_pool.h"

namespace Vozira {

/// How an action plays a particle system: alone or with those below it, and perhaps for a set time.
struct ParticlePlayback {
  void Describe(Fields& fields);

  WithChildren children() const { return WithChildren{withChildren}; }
  /// Ends the emission once the duration, if there is one, is over.
  Task<> StopInTime(Handle<ParticleSystem> system) const;

  bool withChildren = false;
  bool hasDuration = false;
  float duration = 1;
};

/// Changes the lifetime or the colour with which a system's particles start.
class ChangeParticleProperties final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_particleSystem); }

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<ParticleSystem> _particleSystem;
  Option<ParticleValue> _startLifeTime;
  Option<ParticleColor> _startColor;
};

/// Switches the emission of some systems, and of those on their direct children.
class EmissionSwitchAction : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const final;

 protected:
  std::vector<Handle<ParticleSystem>> _particleSystems;

 private:
  Task<> PlayAction(ActionRun run) final;

  bool _enable = true;
  bool _useColorFromCode = false;  ///< The named systems take the run's colour, if it has one.
};

/// That for one system.
class EnableParticleEmission final : public EmissionSwitchAction {
 public:
  void Describe(Fields& fields) override;
};

/// That for a list of systems.
class EnableParticlesEmissions final : public EmissionSwitchAction {
 public:
  void Describe(Fields& fields) override;
};

/// Plays a system of the scene, and lasts for its duration if it has one. An immediate run only colours it.
class PlayParticleInteraction final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_particleSystem); }

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<ParticleSystem> _particleSystem;
  ParticlePlayback _playback;
  bool _useColorFromCode = false;
};

/// Plays a pooled effect under a transform. It lasts as long as the effect only when its target is a point, where it
/// then plays. An immediate run plays it only from a list without a target.
class PlayParticleFromParticlePool final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_transform); }

 private:
  Task<> PlayAction(ActionRun run) override;
  bool HoldsItsList() const override { return _duration || TriggeredAction::HoldsItsList(); }

  ParticleType _particleType = ParticleType::FoodParticles;
  Handle<Transform> _transform;
  Option<float> _duration;  ///< In place of the kind's usual one.
  Option<Color> _maybeColor;
};

}  // namespace Vozira
