/*
 * Sorts each touch into a click or a drag. `TryToPickUp` only starts a timer; if the finger is
 * still down after `kClickDuration`, `PickUpOnceHeld` hands the touch to the inner draggable,
 * which then receives the positions and the end of the interaction. A touch that ends with nothing
 * dragged becomes a click, which the derived classes answer in `OnClickAction`.
 */
#include "game/states/click_draggable.h"

#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/custom_interactable.h"

namespace Vozira {

bool ClickDraggableBase::TryToPickUp(const Ray& ray, bool isImmediately) {
  _delayedPickUp.Start(lifetime(), PickUpOnceHeld(ray, isImmediately));
  return false;
}

// Takes the ray by value: the coroutine goes on after `TryToPickUp` has returned, when a reference
// to the caller's ray could dangle.
Task<> ClickDraggableBase::PickUpOnceHeld(Ray ray, bool isImmediately) {
  co_await Delay(kClickDuration);
  // Meanwhile it may have gone out of every finger's reach, as with a doll that another finger put into the tray: it
  // stays where it went, or it would leave her hand there still marked as stored.
  if (GetInit().shouldBlockInteractions() || !IsInteractable()) co_return;
  innerDraggable().TryToPickUp(ray, isImmediately);
  // The holder and the hand must let go as well, because `Fall` does nothing while either still
  // reports the object as snapped.
  if (auto* snapper = GetInit().GetProperty<ICustomSnapper>()) snapper->TryUnsnap(false);
  if (auto* handHeld = GetInit().GetProperty<IHandHeld>()) handHeld->TryUnsnap();
}

void ClickDraggableBase::ApplyPosition(Vector2 position) {
  // Moves that arrive before the pick-up are dropped, so a finger that wobbles during a tap does
  // not shift the object.
  if (IsDragged()) innerDraggable().ApplyPosition(position);
}

void ClickDraggableBase::EndInteraction() {
  // Must come first: for a touch that ends after 0.1 s, the timer would otherwise run out at 0.15
  // s and pick the object up with no finger on it.
  _delayedPickUp.Cancel();
  if (IsDragged()) return innerDraggable().EndInteraction();
  // An object that went to a special place during the touch is not being dragged either, but
  // letting go of it is no click.
  if (GetInit().maybeSpecialLocationRx().value()) return;
  // Observers hear of the click before the object's own action starts.
  _onClickAction.Push();
  OnClickAction();
}

void ClickDraggableBase::Fall(bool immediately) {
  const ObjectInit& object = GetInit();
  if (object.IsSnappedToSurface() || object.maybeSpecialLocationRx().value()) return;
  // The snapper and the hand-held property are optional, and an object that lacks one skips that
  // check.
  if (const auto* snapper = object.GetProperty<ICustomSnapper>(); snapper && snapper->IsSnapped()) return;
  if (const auto* handHeld = object.GetProperty<IHandHeld>(); handHeld && handHeld->IsSnapped()) return;
  innerDraggable().Fall(immediately);
}

void ClickDraggable::Describe(Fields& fields) {
  ClickDraggableBase::Describe(fields);
  fields.Add("_clickable", _clickable);
}

void ClickDraggable::Initialize(ObjectInit& init) {
  ClickDraggableBase::Initialize(init);
  _clickable.Initialize(init);
}

void ToggleClickDraggable::SaveData::Serialize(RecordFields& fields) { fields.Add("tgl", toggleClickableSaveData); }

void ToggleClickDraggable::SaveData::ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const {
  // An object that no longer has this property ignores the record.
  if (auto* property = object.GetProperty<ToggleClickDraggable>()) {
    property->toggle().SetStateFromSave(toggleClickableSaveData, object.name(), context.commonArgs);
  }
}

void ToggleClickDraggable::Describe(Fields& fields) {
  ClickDraggableBase::Describe(fields);
  fields.Add("_clickable", _clickable);
}

void ToggleClickDraggable::Initialize(ObjectInit& init) {
  ClickDraggableBase::Initialize(init);
  _clickable.Initialize(init);
}

PropertySaveDataPtr ToggleClickDraggable::CreateSaveData() const {
  auto record = std::make_shared<SaveData>();
  record->toggleClickableSaveData = _clickable.CreateSaveData();
  return record;
}

// The click does not wait for the task, and its result is not used.
void ToggleClickDraggable::OnClickAction() { static_cast<void>(_clickable.InvokeAction(commonArgs(), {})); }

}  // namespace Vozira
