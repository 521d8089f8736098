/*
 * Places elements on a timeline and moves them by steps from one time to another. A new time is
 * clamped and becomes a step, which goes to the elements it touches, by start time or in reverse,
 * with its times shifted to each element's own start. A timeline is an element too, so they nest.
 * The last direction is remembered, to tell whether an element on the step's edge was already
 * visited.
 */
#include "toolkit/tween/tween_timeline.h"

#include <algorithm>

namespace Quillkit {
namespace {

/// A timeline seen with its time mirrored.
struct TweenTimelineReversed final : ITweenTimeline {
  explicit TweenTimelineReversed(std::shared_ptr<ITweenTimeline> timeline) : original(std::move(timeline)) {}

  float duration() const override { return original->duration(); }
  float timePassed() const override { return duration() - original->timePassed(); }
  void setTimePassed(float time, bool applyEffects) override {
    original->setTimePassed(duration() - time, applyEffects);
  }
  void applyStateAt(float time) override { original->applyStateAt(duration() - time); }

  // Over a duration of 2, a step forwards from 0 to 0.5 reaches the original as one backwards from
  // 2 to 1.5.
  void setRelativeTimePassed(const TweenStep& step) override {
    TweenStep mirrored = step;
    mirrored.previousTimePassed = duration() - step.previousTimePassed;
    mirrored.timePassed = duration() - step.timePassed;
    mirrored.playingForwards = !step.playingForwards;
    original->setRelativeTimePassed(mirrored);
  }

  std::shared_ptr<ITweenTimeline> original;
};

}  // namespace

TweenElementPtr TweenCallback::a(std::function<void(Event)> callback) {
  return std::make_shared<TweenCallback>(std::move(callback));
}

TweenElementPtr TweenCallback::forwards(std::function<void()> action) {
  return a([action = std::move(action)](Event event) {
    if (event.playingForwards) action();
  });
}

void ITweenTimeline::update(float deltaTime) {
  if (deltaTime != 0) setTimePassed(timePassed() + deltaTime);
}

std::shared_ptr<ITweenTimeline> reversed(std::shared_ptr<ITweenTimeline> timeline) {
  // Reversing a view unwraps it, so views made here do not pile up.
  if (const auto* view = dynamic_cast<TweenTimelineReversed*>(timeline.get())) return view->original;
  return std::make_shared<TweenTimelineReversed>(std::move(timeline));
}

TweenTimeline::Builder& TweenTimeline::Builder::insert(float at, TweenElementPtr element) {
  // The duration is read once, here, so a later change to the element does not move its end. The
  // element must not be null.
  const float endsAt = at + element->duration();
  _effects.push_back({at, endsAt, std::move(element)});
  totalDuration = std::max(totalDuration, endsAt);
  return *this;
}

TweenTimeline::Builder& TweenTimeline::Builder::appendDelay(float delaySeconds) {
  // A negative delay makes the next element overlap: after 2 seconds, -0.5 places it at 1.5.
  totalDuration += delaySeconds;
  return *this;
}

TweenTimeline::Builder TweenTimeline::sequential(const std::vector<TweenElementPtr>& elements) {
  Builder builder;
  for (const TweenElementPtr& element : elements) builder.append(element);
  return builder;
}

TweenTimeline::Builder TweenTimeline::withGrowingDelay(const std::vector<TweenElementPtr>& elements,
                                                       float delayBetweenEach) {
  Builder builder;
  for (float place = 0; const TweenElementPtr& element : elements) builder.insert(place++ * delayBetweenEach, element);
  return builder;
}

std::shared_ptr<TweenTimeline> TweenTimeline::single(TweenElementPtr element, float delay) {
  return Builder().insert(delay, std::move(element)).build();
}

TweenTimeline::TweenTimeline(std::vector<Effect> effects, float duration) : _duration(std::max(duration, 0.f)) {
  for (Effect& effect : effects) {
    // `upper_bound` puts an element after those with the same start, which keeps the order of
    // adding.
    _effects.insert(std::ranges::upper_bound(_effects, effect.startsAt, {}, &Effect::startsAt), std::move(effect));
  }
}

void TweenTimeline::setTimePassed(float timePassed, bool applyEffectsForRelativeTweens) {
  const float time = std::clamp(timePassed, 0.f, _duration);
  if (time != _timePassed)
    setRelativeTimePassed({_timePassed, time, time > _timePassed, applyEffectsForRelativeTweens});
}

void TweenTimeline::setRelativeTimePassed(const TweenStep& step) {
  _timePassed = std::clamp(step.timePassed, 0.f, _duration);
  // A step that goes nowhere still counts when the direction turns, so that elements on the edge
  // hear of it.
  if (_timePassed == step.previousTimePassed && step.playingForwards == _lastDirectionWasForwards) return;
  if (step.playingForwards) {
    for (const Effect& effect : _effects) StepForwards(effect, step);
  } else {
    for (auto effect = _effects.rbegin(); effect != _effects.rend(); ++effect) StepBackwards(*effect, step);
  }
  // Written last, since the visits above compare with the direction of the step before.
  _lastDirectionWasForwards = step.playingForwards;
}

// An effect whose edge is exactly where the step begins was visited by the last step, unless the direction has turned.

void TweenTimeline::StepForwards(const Effect& effect, TweenStep step) const {
  if (effect.startsAt > step.timePassed || effect.endsAt < step.previousTimePassed) return;
  // After a step that ended at 2, the next one from 2 to 3 would fire a callback at 2 again. The
  // flag starts as false, so a callback at 0 does fire on the first step forwards.
  if (effect.endsAt == step.previousTimePassed && _lastDirectionWasForwards) return;
  step.exitTween = effect.endsAt < step.timePassed;
  // For an element from 1 to 2, a step from 0.5 to 2.5 becomes -0.5 to 1, with `exitTween` set.
  // The earlier time is not clamped.
  step.previousTimePassed -= effect.startsAt;
  step.timePassed = std::min(step.timePassed, effect.endsAt) - effect.startsAt;
  effect.element->setRelativeTimePassed(step);
}

void TweenTimeline::StepBackwards(const Effect& effect, TweenStep step) const {
  if (effect.endsAt < step.timePassed || effect.startsAt > step.previousTimePassed) return;
  if (effect.startsAt == step.previousTimePassed && !_lastDirectionWasForwards) return;
  // For an element from 1 to 2, a step from 2.5 to 0.5 becomes 1.5 to 0, and leaves past the
  // start.
  step.exitTween = effect.startsAt > step.timePassed;
  step.previousTimePassed -= effect.startsAt;
  step.timePassed = std::max(step.timePassed, effect.startsAt) - effect.startsAt;
  effect.element->setRelativeTimePassed(step);
}

void TweenTimeline::applyStateAt(float time) {
  for (const Effect& effect : _effects) {
    // Both ends count, so where two elements meet both are applied, the later start last.
    if (effect.startsAt <= time && time <= effect.endsAt) effect.element->applyStateAt(time - effect.startsAt);
  }
}

}  // namespace Quillkit
