// Actions that drive placement animations, clips and animators.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/content/validation.h"
#include "game/actions/action_rules.h"
#include "game/actions/triggered_action.h"
#include "game/interaction/placement_animation.h"
#include "game/world/audio_container.h"
#include "toolkit/clips/clip_players.h"

namespace Vozira {

/// Starts a placement animation on a transform, and does not wait for it.
class RunIAnimation final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_transform); }

 private:
  Task<> PlayAction(ActionRun run) override;

  std::shared_ptr<IAnimation> _animation;
  Handle<Transform> _transform;
};

/// Plays a clip from its start, or holds it at either end. An immediate run goes to the end in place of playing.
class AnimationAction final : public TriggeredAction, public ICustomValidation {
 public:
  enum class Action { RewindToStartAndPlay = 0, StopAndRewindToEnd = 1, StopAndRewindStart = 2 };

  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;
  void Initialize(IAudioManager&) override { _animation->SetPlaysOnEnable(false); }
  const Entity* ObjectForLogging() const override { return EntityOf(_animation); }

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<ClipPlayer> _animation;
  Action _action = Action::RewindToStartAndPlay;
};

/// Plays the default clip and waits for its end, in an immediate run too.
class TriggeredAnimation final : public TriggeredAction, public ICustomValidation {
 public:
  static constexpr bool kPlainListOnly = true;

  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;
  const Entity* ObjectForLogging() const override { return EntityOf(_animation); }

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<ClipPlayer> _animation;
};

/// Turns a two-state clip towards the state it is not in, from wherever it stands, as a tap opens or shuts a bud. Each
/// of its sounds plays as the clip passes `_soundShare` of the way, opening or closing. An immediate run jumps.
class TriggeredTwoStateAnimation final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  void Initialize(IAudioManager& audio) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_animation); }

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<Quillkit::OptiTwoStateAnimation> _animation;
  AssetRef<AudioContainer> _openingSound;
  AssetRef<AudioContainer> _closingSound;
  float _soundShare = 0.5f;
  bool _hasSoundEvents = false;  ///< The player keeps its events, so a second initialisation adds none.
};

/// Sets one parameter of an animator to the value of its type, or fires it. The animator may be hidden meanwhile.
class TriggeredAnimatorParameter final : public TriggeredAction, public ICustomValidation {
 public:
  void Describe(Fields& fields) override;
  void Initialize(IAudioManager&) override { _animator->SetKeepsStateWhileInactive(true); }
  const Entity* ObjectForLogging() const override { return EntityOf(_animator); }
  std::vector<CustomError> Validate() const override;

  /// The names of the animator's parameters.
  std::vector<std::string> GetAnimations() const;

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<Animator> _animator;
  std::string _parameterName;
  bool _boolValue = false;
  float _floatValue = 0;
  int _intValue = 0;
};

}  // namespace Vozira
