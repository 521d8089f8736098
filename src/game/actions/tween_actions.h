// Actions that play timelines and tweens. One that loops for ever holds up its list unless it is skippable.
#pragma once

#include "engine/tweening/tween_animation.h"
#include "game/actions/action_rules.h"
#include "game/actions/triggered_action.h"
#include "toolkit/tween/sway_tween_manager_v2.h"

namespace Vozira {

/// Plays a timeline from one end to the other. An immediate run jumps there.
class TriggeredTweenManagerV2 final : public TriggeredAction, public ICustomValidation {
 public:
  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;
  const Entity* ObjectForLogging() const override { return EntityOf(_tweenManager); }

  Task<> Animate() const;

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<SwayTweenManagerV2> _tweenManager;
  bool _forwards = true;
};

/// Gives a timeline any of its commands and waits while it plays. An immediate run stops it where that would lead.
class RunTweenManagerV2Action final : public TriggeredAction, public ICustomValidation {
 public:
  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;
  const Entity* ObjectForLogging() const override { return EntityOf(_tweenManager); }

 private:
  Task<> PlayAction(ActionRun run) override;
  void JumpToOutcome() const;

  Handle<SwayTweenManagerV2> _tweenManager;
  SwayTweenManagerV2::Action _action = SwayTweenManagerV2::Action::PlayForwards;
};

/// Plays a TweenAnimation, in an immediate run too. A run ends when the tween arrives, dies, or is taken over by
/// another.
class TriggeredGlide final : public TriggeredAction, public ICustomValidation {
 public:
  enum class GlideType { Simple = 1, SimpleWithDelay = 2, PingPong = 3, PlayBackward = 4 };

  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;
  const Entity* ObjectForLogging() const override { return EntityOf(_tweenAnimation); }

 private:
  Task<> PlayAction(ActionRun run) override;

  GlideType _type = GlideType::Simple;
  Handle<TweenAnimation> _tweenAnimation;
  float _forwardDelay = 0;
  float _backwardDelay = 0;
  bool _isForward = true;  ///< The way of the next PingPong run. It is not saved.
};

}  // namespace Vozira
