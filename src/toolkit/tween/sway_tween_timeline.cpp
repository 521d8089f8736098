#include "toolkit/tween/sway_tween_timeline.h"

#include "toolkit/tween/raised_flag.h"

namespace Quillkit {

void SwayTweenTimeline::Element::Describe(Fields& fields) {
  fields.Add("_at", at);
  fields.Add("_timeOffset", timeOffset);
  fields.Add("_element", element).Required();
}

std::shared_ptr<TweenTimeline> SwayTweenTimeline::timeline() {
  if (_timeline) return _timeline;
  const RaisedFlag building(_isBusy);
  return _timeline = Build();
}

std::shared_ptr<TweenTimeline> SwayTweenTimeline::Build() const {
  TweenTimeline::Builder builder;
  float lastTime = 0;
  float lastDuration = 0;
  for (const auto& [at, timeOffset, element] : _elements) {
    if (!element || !element->isValid()) {
      Log::Error("Element in animation is invalid. Skipping broken element. Parent=" + name());
      continue;
    }
    lastTime = timeOffset + (at == At::SpecificTime ? 0 : lastTime) + (at == At::AfterLastElement ? lastDuration : 0);
    for (TweenElementPtr& part : element->elements()) builder.insert(lastTime, std::move(part));
    lastDuration = element->duration();
  }
  return builder.build();
}

void SwayTweenTimeline::invalidate() {
  if (_isBusy) return;
  const RaisedFlag invalidating(_isBusy);
  _timeline = nullptr;
  for (const Element& each : _elements) each.element->invalidate();
}

void Callback_EngineEvent::Describe(Fields& fields) {
  fields.Add("_invokeOn", _invokeOn);
  fields.Add("_onEvent", _onEvent);
}

std::vector<TweenElementPtr> Callback_EngineEvent::elements() {
  return {TweenCallback::a([on = _invokeOn, calls = _onEvent](TweenCallback::Event event) {
    if (on != InvokeOn::Both && event.playingForwards != (on == InvokeOn::Forward)) return;
    for (const auto& call : calls) call->setRelativeTimePassed({});
  })};
}

}  // namespace Quillkit
