/*
 * Binds one storey to its scene objects and to the floor index that the manager shares with it.
 * Initialize hands the camera to the storey's canvases and ties the look of each lift button to
 * that index; a press goes out as a storey number through _onFloorButtonClick, and nothing here
 * changes the storey itself.
 */
#include "game/world/floor.h"

#include "core/math_exts.h"
#include "engine/animation/animator.h"
#include "engine/content/fields.h"
#include "engine/ui/canvas.h"
#include "game/objects/interactable_object_holder.h"
#include "toolkit/ui/ui_button.h"

namespace Vozira {

void Floor::Borders::Describe(Fields& fields) {
  fields.Add("leftBorder", leftBorder).Required();
  fields.Add("rightBorder", rightBorder).Required();
  fields.Add("leftEnd", leftEnd).Required();
  fields.Add("rightEnd", rightEnd).Required();
}

void Floor::ElevatorData::Describe(Fields& fields) {
  fields.Add("_transform", transform).Required();
  fields.Add("_animator", animator).Required();
}

void Floor::Describe(Fields& fields) {
  fields.Add("_isFloorEnabled", _isFloorEnabled);
  fields.Add("leftCameraPosition", _leftCameraPosition).Required();
  fields.Add("rightCameraPosition", _rightCameraPosition).Required();
  fields.Add("_maybeElevatorData", _maybeElevatorData);
  fields.Add("floorBorders", _floorBorders).Required();
  fields.Add("ground", _ground);
  fields.Add("_graphicRaycasters", _graphicRaycasters);
  fields.Add("_canvasesToAssignCameraTo", _canvasesToAssignCameraTo);
  fields.Add("_floorButtons", _floorButtons);
}

void Floor::Initialize(Camera& gameCamera, const IRxVal<int>& currentFloorIndex) {
  for (const Handle<Canvas>& canvas : _canvasesToAssignCameraTo) canvas->SetCamera(&gameCamera);
  // SetLive(false) switches the doors off along with the storey's entity, and their flag "Open"
  // has to outlast that.
  if (Animator* doors = elevatorAnimator()) doors->SetKeepsStateWhileInactive(true);

  const auto hereLook = _isFloorEnabled ? UIButton::StateOverride::Alternative : UIButton::StateOverride::Disabled;
  for (int storey = 0; storey < std::ssize(_floorButtons); ++storey) {
    // A button's place in the list is its storey number. With storey 1 current, button 1 gets the
    // override and buttons 0 and 2 get None; as the index changes, the override moves along.
    const auto look = currentFloorIndex.Map([=](int current) { return current == storey ? Some(hereLook) : None; });
    const auto press = [this, storey] { _onFloorButtonClick.Push(storey); };
    _floorButtons[storey]->Apply(UIButton::Data::OnClick(press, look), tracker());
  }
}

void Floor::SetLive(bool isLive) const { entity().SetActive(isLive); }

Vector3 Floor::FloorCameraPosition(FloorPosition position) const {
  // A scroll position replaces x alone: height and depth come from the left anchor, even for a
  // view near the right one.
  if (const Option<float> x = position.AsScrollPosition()) return WithX(_leftCameraPosition->position(), *x);
  return (position.AsSide() == FloorPosition::Side::Left ? _leftCameraPosition : _rightCameraPosition)->position();
}

Vector3 Floor::elevatorPosition() const {
  return (_maybeElevatorData ? _maybeElevatorData->transform : _leftCameraPosition)->position();
}

Animator* Floor::elevatorAnimator() const { return _maybeElevatorData ? _maybeElevatorData->animator.get() : nullptr; }

}  // namespace Vozira
