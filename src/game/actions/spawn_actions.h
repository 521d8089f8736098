// Actions that bring new objects into the house. None may stand in a list that a load runs again.
#pragma once

#include <memory>
#include <vector>

#include "core/duration.h"
#include "game/actions/triggered_actions.h"
#include "game/interaction/placement_animation.h"
#include "game/objects/snap_types.h"
#include "game/objects/spawning.h"

namespace Vozira {

/// What a spawn action answers in place of its list when as many of its things are about as may be: its object's
/// "not now", a shake and a sound. Without one the list plays as usual and makes nothing.
class AtLimitAnswer {
 public:
  void Describe(Fields& fields);
  void Initialize(IAudioManager& audio) const { _actions.InitializeWithAudio(audio); }
  /// The answer when `hasRoom` is false and there is one.
  const TriggeredActions* When(bool hasRoom) const { return hasRoom || !_actions.hasActions() ? nullptr : &_actions; }
  /// Gives the answer, where there is one, for what found no room after all.
  void Give(const ActionRun& run) const;

 private:
  TriggeredActions _actions;
};

/// What to spawn at a point, and how it appears there.
class SpawnCommand {
 public:
  void Describe(Fields& fields);
  /// The object falls from there, or is taken back, and `atLimit` answers, where it would find no place in sight.
  /// Neither the fall nor its animation is waited for.
  Task<> Run(Vector3 point, const ActionRun& run, const AtLimitAnswer& atLimit) const;
  bool HasRoom(const ActionRun& run) const;

 private:
  InteractableObjectHolderBundleAssetRef _template;
  Vector3 _offset{0, 0, 0};
  std::unique_ptr<IAnimation> _animation;  ///< May be null.
};

/// Spawns one object at the run's target.
class SpawnObjectAt final : public TriggeredActionWithTarget {
 public:
  void Describe(Fields& fields) override;
  void Initialize(IAudioManager& audio) override { _atLimit.Initialize(audio); }
  const TriggeredActions* AnswerAtItsLimit(const ActionRun& run) const override {
    return _atLimit.When(_command.HasRoom(run));
  }

 private:
  Task<> PlayAction(ActionRun run) override { return _command.Run(run.target->position(), run, _atLimit); }

  SpawnCommand _command;
  AtLimitAnswer _atLimit;
};

/// Spawns one object at a transform that content names.
class SpawnObjectAtTransform final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_target); }
  void Initialize(IAudioManager& audio) override { _atLimit.Initialize(audio); }
  const TriggeredActions* AnswerAtItsLimit(const ActionRun& run) const override {
    return _atLimit.When(_command.HasRoom(run));
  }

 private:
  Task<> PlayAction(ActionRun run) override { return _command.Run(_target->position(), run, _atLimit); }

  SpawnCommand _command;
  Handle<Transform> _target;
  AtLimitAnswer _atLimit;
};

/// Deals objects out to places, one to each, in a random pairing. It ends when the last has flown in.
class SpawnObjectsAtTransform final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_targets.front()); }
  void Initialize(IAudioManager& audio) override { _atLimit.Initialize(audio); }
  /// Its answer when none of what it deals out has room.
  const TriggeredActions* AnswerAtItsLimit(const ActionRun& run) const override;
  /// What it deals out.
  const std::vector<InteractableObjectHolderBundleAssetRef>& templates() const { return _templates; }

 private:
  /// How each object flies to its place.
  struct AnimationData {
    void Describe(Fields& fields);

    std::shared_ptr<IAnimation> animation;
    Handle<Transform> initialPosition;
  };

  Task<> PlayAction(ActionRun run) override;
  Vector3 DrawSpot(const ObjectInit& object, const Transform& target) const;
  /// The task ends when the flight does. Dropping it stops nothing.
  Task<> FlyIn(ObjectInit& object, Transform& target, Vector3 spot, const ActionRun& run) const;

  std::vector<InteractableObjectHolderBundleAssetRef> _templates;
  std::vector<Handle<Transform>> _targets;
  Option<AnimationData> _animation;
  SnapOffset _snapOffset = SnapOffset::TransformCenter;
  bool _fallImmediately = true;
  Vector3 _offset{0, 0, 0};
  Vector2 _randomizePosition{0, 0};  ///< The spread runs from zero to this, to one side only.
  Duration _delayBetweenSpawns;
  /// The most of each template that it keeps in the house, where that is fewer than any spawn action keeps: a crate
  /// that lays one of each food out at one place keeps one, so that none lies hidden under the next.
  int _mostAtOnce = static_cast<int>(Spawning::kMostAtOnce);
  AtLimitAnswer _atLimit;
};

}  // namespace Vozira
