// What a touch on an object means.
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "game/actions/clickable_part.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/interaction/tutorial_observer.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/traits.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/object_init.h"
#include "services/contracts/analytics.h"

namespace Vozira {
namespace {

void TellTutorial(ObjectInit& object) {
  if (ITutorialObserver* tutorial = object.initParameters().tutorialManager) tutorial->OnItemTouch(object);
}

void LogItemEvent(std::string_view event, const ObjectInit& object) {
  Analytics::instance().LogEvent(event, {{Analytics::ANALYTICS_CODE_ITEM, object.GetObjectName()}});
}

/// Once the tap's run has ended, what the object's new looks hide behind it comes down again where it shows: a lid
/// that a tap lifts, or a door that swings open, hides nothing that rests beside it.
Task<> KeepInSightBehind(Handle<ObjectInit> object, Task<bool> run) {
  const bool hasRun = co_await std::move(run);
  if (hasRun && object) BringOutFromBehind(*object);
}

void Click(ObjectInit& object, IClickable& clickable) {
  LogItemEvent(Analytics::ANALYTICS_EVENT_CLICK, object);
  Spawn(object.commonArgs().scene.lifetime(),
        KeepInSightBehind(object, clickable.InvokeAction(object.commonArgs(), {})));
}

void PickUp(ObjectInit& object, IDraggable& draggable, const Ray& ray) {
  const bool isPickedUp = draggable.TryToPickUp(ray, false);
  LogItemEvent(Analytics::ANALYTICS_EVENT_DRAG, object);
  if (!isPickedUp) return;
  if (auto* snapper = object.GetProperty<ICustomSnapper>()) snapper->TryUnsnap(false);
  if (auto* handHeld = object.GetProperty<IHandHeld>()) handHeld->TryUnsnap();
}

/// The object that it is snapped onto or the doll that holds it; null when it is free.
ObjectInit* CarrierOf(const ObjectInit& object) {
  if (const auto* snapper = object.GetProperty<ICustomSnapper>()) {
    if (const Option<SnapperData> snap = snapper->IsSnapped()) return &snap->snappedTo->GetInit();
  }
  if (const auto* handHeld = object.GetProperty<IHandHeld>()) {
    if (const Option<HandHeldSnapData> hold = handHeld->IsSnapped()) return &hold->character->GetInit();
  }
  return nullptr;
}

}  // namespace

std::string TouchResult::ToString() const {
  return FormatText("InteractableObjectBase({}, {})", init->backing().debugName, type);
}

Option<TouchResult> ObjectInit::TryHandleClickInternal(const TouchContext& touch) {
  if (Option<TouchResult> result = TryClickPart(touch)) return result;
  if (Option<TouchResult> result = GetActiveDraggablePart(touch)) return result;
  // Only the collider on an object's own entity stands for the whole of it.
  if (!touch.forwarder.entity().GetComponent<InteractableObjectHolder>()) return None;
  TellTutorial(*this);
  return GetTouchResult(touch, false);
}

Option<TouchResult> ObjectInit::TryClickPart(const TouchContext& touch) {
  if (shouldBlockInteractions() || _specialLocationRx.value()) return None;
  const Option<std::vector<ClickableData>> parts = GetActiveClickableParts();
  if (!parts) return None;

  TellTutorial(*this);
  for (const RaycastHit& hit : touch.raycastHits) {
    for (const ClickableData& part : *parts) {
      if (part.init->GetCollider() != hit.collider) continue;
      if (part.canBeClicked) {
        Spawn(commonArgs().scene.lifetime(), KeepInSightBehind(*this, part.init->InvokeAction(commonArgs(), false)));
      }
      return TouchResult{this, TouchResolveType::Consumed};
    }
  }
  return None;
}

Option<std::vector<ClickableData>> ObjectInit::GetActiveClickableParts() { return None; }

Option<TouchResult> ObjectInit::GetActiveDraggablePart(const TouchContext& touch) {
  const auto* draggable = GetProperty<IDraggable>();
  if (!draggable || draggable->specificTriggerForwarder() != &touch.forwarder) return None;
  return GetTouchResult(touch, true);
}

Option<TouchResult> ObjectInit::GetTouchResult(const TouchContext& touch, bool isSpecific) {
  if (auto* wire = GetProperty<IWireElement>()) wire->Touching(true);

  if (auto* clickable = GetProperty<IClickable>(); clickable && !shouldBlockInteractions()) {
    Click(*this, *clickable);
    return TouchResult{this, TouchResolveType::Consumed};
  }

  auto* draggable = GetProperty<IDraggable>();
  if (!draggable || (draggable->specificTriggerForwarder() && !isSpecific)) return None;
  if (draggable->IsInteractable()) {
    // A second finger on what one finger carries would pick it up again: it would jump under the first, and fly.
    if (draggable->IsDragged()) return TouchResult{this, TouchResolveType::Consumed};
    PickUp(*this, *draggable, touch.ray);
    return TouchResult{this, TouchResolveType::Drag};
  }

  ObjectInit* carrier = CarrierOf(*this);
  return carrier ? carrier->TryHandleClickInternal(touch) : None;
}

}  // namespace Vozira
