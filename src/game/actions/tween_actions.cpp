/*
 * Runs timelines and single tweens as actions whose tasks last until the motion is over. The two
 * timeline actions command a manager and then poll it, or put it straight at its outcome in an
 * immediate run. TriggeredGlide drives a tween instead and learns of its arrival through a
 * callback, which a later run on the same tween replaces.
 */
#include "game/actions/tween_actions.h"

#include "engine/async/waits.h"
#include "engine/content/fields.h"

namespace Vozira {
namespace {

// The handle is taken by value so that the coroutine has its own copy, and is tested on each round
// because the object may go away during the wait.
Task<> WaitWhilePlaying(Handle<SwayTweenManagerV2> sway) {
  while (sway && sway->manager().isPlaying()) co_await Yield();
}

void ClearCallbacks(const TweenHandle& tween) { tween.OnComplete(nullptr).OnRewind(nullptr); }

/// Plays the tween to one end. Only the tween's callback owns the flag, so replacing the callback ends the wait too.
Task<> GlideTo(const TweenHandle& tween, bool forwards) {
  // This must stay a plain function. As a coroutine it would keep these locals alive through the
  // wait, and the weak pointer below could not expire when another run replaces the callback.
  const auto isUnderWay = std::make_shared<bool>(true);
  const auto arrive = [isUnderWay] { *isUnderWay = false; };
  ClearCallbacks(tween);
  if (forwards) {
    tween.OnComplete(arrive).PlayForwards();
  } else {
    tween.OnRewind(arrive).PlayBackwards();
  }
  return WaitWhile([tween, watched = std::weak_ptr(isUnderWay)] {
    const auto flag = watched.lock();
    return flag && *flag && tween.isActive();
  });
}

}  // namespace

void TriggeredTweenManagerV2::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_tweenManager", _tweenManager).Required();
  fields.Add("_forwards", _forwards);
}

std::vector<CustomError> TriggeredTweenManagerV2::Validate() const {
  return ActionRules::CheckEnds(isNonSkippable(), _tweenManager->looping().isForever());
}

Task<> TriggeredTweenManagerV2::Animate() const {
  _tweenManager->manager().play(_forwards);
  return WaitWhilePlaying(_tweenManager);
}

Task<> TriggeredTweenManagerV2::PlayAction(ActionRun run) {
  if (!run.isImmediate) return Animate();
  TweenManager& manager = _tweenManager->manager();
  _forwards ? manager.stopAndResetToEnd() : manager.stopAndResetToStart();
  return {};
}

void RunTweenManagerV2Action::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_tweenManager", _tweenManager).Required();
  fields.Add("_action", _action);
}

std::vector<CustomError> RunTweenManagerV2Action::Validate() const {
  using enum SwayTweenManagerV2::Action;
  const bool plays =
      std::ranges::count(std::array{PlayForwards, PlayBackwards, Resume, ResumeForwards, ResumeBackwards}, _action) !=
      0;
  // A timeline that loops for ever matters only for the commands that set it playing.
  return ActionRules::CheckEnds(isNonSkippable(), plays && _tweenManager->looping().isForever());
}

Task<> RunTweenManagerV2Action::PlayAction(ActionRun run) {
  // The command comes first: the wait looks at isPlaying before its first yield, and would end at
  // once if nothing had started.
  run.isImmediate ? JumpToOutcome() : _tweenManager->run(_action);
  return WaitWhilePlaying(_tweenManager);
}

void RunTweenManagerV2Action::JumpToOutcome() const {
  using enum SwayTweenManagerV2::Action;
  TweenManager& manager = _tweenManager->manager();
  const auto stopAt = [&](float share) {
    _tweenManager->timeline()->setTimePassedPercentage(share);
    manager.stop();
  };
  switch (_action) {
    case PlayForwards:
    case ApplyMaxDurationState:
    case StopAndResetToEnd: manager.stopAndResetToEnd(); break;
    case PlayBackwards:
    case Rewind:
    case RewindWithEffectsForRelative:
    case ApplyZeroState:
    case StopAndRewind:
    case StopAndResetToStart: manager.stopAndResetToStart(); break;
    case ResumeForwards: stopAt(1); break;
    case ResumeBackwards: stopAt(0); break;
    // Resume and Reverse name no end, so it is worked out from the manager's present direction.
    // While it runs forwards, Resume leads to 1 and Reverse to 0.
    case Resume: stopAt(manager.forwards ? 1 : 0); break;
    case Reverse: stopAt(manager.forwards ? 0 : 1); break;
    case Stop: manager.stop(); break;
  }
}

void TriggeredGlide::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  const auto isNotNegative = [](float seconds) { return seconds >= 0; };
  // "type" names the action itself.
  fields.Add("glideType", _type);
  fields.Add("tweenAnimation", _tweenAnimation).Required();
  fields.Add("forwardDelay", _forwardDelay).Must(isNotNegative, "not be negative");
  fields.Add("backwardDelay", _backwardDelay).Must(isNotNegative, "not be negative");
  fields.Add("_isForward", _isForward);
}

std::vector<CustomError> TriggeredGlide::Validate() const {
  return ActionRules::CheckEnds(isNonSkippable(), _type != GlideType::PlayBackward && _tweenAnimation->isEndless());
}

Task<> TriggeredGlide::PlayAction(ActionRun) {
  const TweenHandle tween = _tweenAnimation->tween();
  // Done before any delay, so that an earlier run still waiting on this tween ends now and not
  // when the delay is over.
  ClearCallbacks(tween);
  // Only PingPong consults the stored direction; among the others, PlayBackward alone goes back.
  const bool forwards = _type == GlideType::PingPong ? _isForward : _type != GlideType::PlayBackward;
  switch (_type) {
    // The delay comes before the rewind, so the tween keeps its old pose until the wait is over.
    // PingPong and PlayBackward do not rewind, and go on from where the tween stands.
    case GlideType::SimpleWithDelay: co_await Delay(_forwardDelay); [[fallthrough]];
    case GlideType::Simple: tween.Rewind(); break;
    case GlideType::PingPong:
      co_await Delay(forwards ? _forwardDelay : _backwardDelay);
      // Flipped only after the delay, so a run dropped while it waits leaves the next one the same
      // direction.
      _isForward = !forwards;
      break;
    case GlideType::PlayBackward: break;
  }
  co_await GlideTo(tween, forwards);
}

}  // namespace Vozira
