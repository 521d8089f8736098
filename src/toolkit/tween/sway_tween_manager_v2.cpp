#include "toolkit/tween/sway_tween_manager_v2.h"

#include "engine/content/fields.h"
#include "toolkit/tween/raised_flag.h"

namespace Quillkit {

void ISerializedTweenTimelineElement::Describe(Fields& fields) { fields.Add("_startsAt", _startsAt); }

void SwayTweenManagerV2::Describe(Fields& fields) {
  fields.Add("_time", _time);
  fields.Add("_looping", _looping);
  fields.Add("_autoPlayMode", _autoPlayMode);
  fields.Add("_timeline", _elements);
}

TweenManager& SwayTweenManagerV2::manager() {
  if (!_manager) {
    // One that was never active gets no destruction hook in which to stop it.
    const TweenManagerLifetime whileAlive([self = Handle(this)] { return !!self; });
    _manager = std::make_shared<TweenManager>(timeline(), whileAlive, _time, _looping, &entity());
  }
  return *_manager;
}

std::shared_ptr<TweenTimeline> SwayTweenManagerV2::timeline() {
  if (_buildingTimeline) {
    // The element that asked is built without it, and the timeline that it stands in goes on.
    Log::Error("Cyclical timeline building was detected. Parent=" + name());
    return TweenTimeline::empty();
  }
  if (_timeline) return _timeline;
  const RaisedFlag building(_buildingTimeline);
  return _timeline = BuildTimeline();
}

std::shared_ptr<TweenTimeline> SwayTweenManagerV2::BuildTimeline() const {
  TweenTimeline::Builder builder;
  for (const auto& element : _elements) {
    if (element && element->isValid()) {
      builder.insert(element->startsAt(), element);
    } else {
      Log::Error("Element in animation is invalid. Skipping broken element. Parent=" + name());
    }
  }
  return builder.build();
}

void SwayTweenManagerV2::run(Action action) {
  if (lifetime().hasEnded()) return;
  TweenManager& tween = manager();
  switch (action) {
    case Action::PlayForwards: tween.play(true); return;
    case Action::PlayBackwards: tween.play(false); return;
    case Action::ResumeForwards: tween.resume(true); return;
    case Action::ResumeBackwards: tween.resume(false); return;
    case Action::Resume: tween.resume(); return;
    case Action::Stop: tween.stop(); return;
    case Action::Reverse: tween.reverse(); return;
    case Action::Rewind: tween.rewind(false); return;
    case Action::RewindWithEffectsForRelative: tween.rewind(true); return;
    case Action::ApplyZeroState: tween.timeline().applyAtStart(); return;
    case Action::ApplyMaxDurationState: tween.timeline().applyAtEnd(); return;
    case Action::StopAndRewind: tween.stop().rewind(false); return;
    case Action::StopAndResetToStart: tween.stopAndResetToStart(); return;
    case Action::StopAndResetToEnd: tween.stopAndResetToEnd(); return;
  }
  throw ExhaustiveMatchError(action);
}

void SwayTweenManagerV2::OnEnable() {
  if (_autoPlayMode != AutoPlayMode::OnEnable) return;
  timeline()->resetAllElementsToStart();
  manager().play();
}

// A run that is cut off here never reaches its end, so whoever waits for that end is let go at once.
void SwayTweenManagerV2::OnDisable() {
  if (_autoPlayMode != AutoPlayMode::OnEnable) return;
  manager().stop();
  _manager->EndWaits();
}

void SwayTweenManagerV2::OnDestroy() {
  if (_manager) _manager->Dispose();
}

}  // namespace Quillkit
