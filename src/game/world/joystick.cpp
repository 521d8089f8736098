/*
 * Turns pointer events on a pad into a direction and runs the content's actions along the way. A
 * press or drag sets the reactive direction, and its subscribers place the knob and run the
 * actions for reaching or leaving the centre. A direction from a save takes the same path.
 */
#include "game/world/joystick.h"

#include "engine/content/fields.h"
#include "engine/render/camera.h"

namespace Vozira {

void Joystick::VisualToStretchData::Describe(Fields& fields) {
  fields.Add("_visual", visual).Required();
  fields.Add("_endPoint", endPoint).Required();
}

void Joystick::Describe(Fields& fields) {
  UiComponent::Describe(fields);
  fields.Add("_joystick", _joystick).Required();
  fields.Add("_bounds", _bounds).Required();
  fields.Add("_visualToStretch", _visualToStretch);
  fields.Add("_clampVisualTo1", _clampVisualTo1);
  fields.Add("_returnToCenterMaxDistance", _returnToCenterMaxDistance);
  fields.Add("_onDrag", _onDrag);
  fields.Add("_dragActionsThreshold", _dragActionsThreshold);
  fields.Add("_onDragActions", _onDragActions);
  fields.Add("_onStartDragActions", _onStartDragActions);
  fields.Add("_onEndDragActions", _onEndDragActions);
  fields.Add("_onNonDefaultDirection", _onNonDefaultDirection);
  fields.Add("_onDefaultDirection", _onDefaultDirection);
}

void Joystick::OnCreate() {
  _direction.Subscribe(tracker(), [this](Vector2 direction) { PlaceKnob(direction); });
  // The state at the moment of subscribing runs no actions.
  _direction.Map([](Vector2 direction) { return Approximately(direction, Vector2(0)); })
      .SubscribeWithoutEmit(tracker(),
                            [this](bool isCentred) { Run(isCentred ? _onDefaultDirection : _onNonDefaultDirection); });
}

void Joystick::OnUpdate() {
  _onDrag.Update();
  // Redone in each update, from where the end point stands by then.
  if (_visualToStretch) Stretch(*_visualToStretch);
}

void Joystick::PostLoadInit(const PostLoadInitCommonArgs& commonArgs) {
  // Only the address is kept, so the arguments must outlive the joystick's use of them.
  _commonArgs = &commonArgs;
  for (const TriggeredActionsWithTarget& actions :
       {_onDragActions, _onStartDragActions, _onEndDragActions, _onNonDefaultDirection, _onDefaultDirection}) {
    actions.InitializeWithAudio(commonArgs.audioManager);
  }
}

void Joystick::OnPointerDown(const PointerEvent& event) {
  Run(_onStartDragActions);
  // The press counts as a first drag, so the knob goes to the finger at once.
  OnDrag(event);
}

void Joystick::OnPointerClick(const PointerEvent& event) {
  Run(_onEndDragActions);
  OnEndDrag(event);
}

void Joystick::OnDrag(const PointerEvent& event) {
  const Vector2 onPad = _bounds->ScreenToLocal(event.position, event.camera.get());
  // On a pad 200 wide, 50 from its origin gives 0.5, and 150 is cut from 1.5 to 1. The axes are
  // cut separately, so a corner is (1, 1), which is longer than 1.
  const Vector2 direction = glm::clamp(onPad / (_bounds->size() / 2.f), -1.f, 1.f);
  _direction.Set(direction);
  // The step is measured from the event just before: moves of 0.05 each never pass a threshold of
  // 0.1, however far they add up.
  if (_previousDragPosition && Distance(*_previousDragPosition, direction) > _dragActionsThreshold) Run(_onDragActions);
  _previousDragPosition = direction;
  _onDrag.DoTransitionManualUpdate(true);
}

void Joystick::OnEndDrag(const PointerEvent&) {
  // With a limit of 0.3, (0.1, 0.2) has length 0.22 and goes back to zero. Without a limit the
  // direction stays as it was left.
  if (_returnToCenterMaxDistance && *_returnToCenterMaxDistance > Magnitude(_direction.value())) _direction.Set({0, 0});
  _onDrag.DoTransitionManualUpdate(false);
  Run(_onEndDragActions);
}

void Joystick::PlaceKnob(Vector2 direction) const {
  // Maps -1 to 1 onto anchors from 0 to 1, so the centre is 0.5. Clamping (1, 1) puts the knob at
  // about 0.85 on both axes, while the direction itself stays (1, 1).
  const Vector2 anchor = ((_clampVisualTo1 ? ClampMagnitude(direction, 1) : direction) + 1.f) / 2.f;
  _joystick->SetAnchors(anchor, anchor);
}

void Joystick::Stretch(const VisualToStretchData& stick) const {
  const Vector2 end(_bounds->transform().InverseTransformPoint(stick.endPoint->position()));
  const float thickness = stick.visual->size().y;
  // The extra thickness lets the round ends reach half of it past both points: an end at (30, 40)
  // with thickness 10 gives length 60, centred on (15, 20).
  stick.visual->SetSize({Magnitude(end) + thickness, thickness});
  Transform& visual = stick.visual->transform();
  visual.SetLocalPosition({end / 2.f, visual.localPosition().z});
  visual.SetLocalAngle(glm::degrees(std::atan2(-end.y, -end.x)));
}

void Joystick::Run(const TriggeredActionsWithTarget& actions) const {
  if (_commonArgs) actions.Start(transform(), *_commonArgs);
}

}  // namespace Vozira
