/*
 * Turns a contact between two objects into handlers that run while it lasts. `TryInteract` is the
 * way in: a character under a dragged object answers by the part touched, and for other contacts
 * the resolvers in `kResolvers` are asked one after another. A resolver that doesn't recognise the
 * contact returns None. The same contact is asked about again on later passes, and an answer may
 * be thrown away, so effects belong in the handlers and not in the resolving itself.
 */
#include "game/interaction/interaction_resolvers.h"

#include "core/log.h"
#include "game/interaction/snap_resolution.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/devices.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/edibles.h"
#include "game/objects/capabilities/hover_targets.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/zones.h"

namespace Vozira {
namespace {

using Resolution = Option<ResolvedInteractions>;

/// The T of the object that something is being dragged over. Null in a contact without a drag.
template <class T>
Handle<T> DragTarget(const TriggerEvaluation& contact) {
  // The dragged object is the main one, so what lies under it is the secondary one. Callers need
  // just one null test for both "no drag" and "no such property".
  return contact.isBeingDragged ? contact.secondaryObject.init->GetProperty<T>() : nullptr;
}

/// A weighing scale holds nothing itself, so what is let go over it comes down where a drop puts it, such as into a
/// basket that is a surface. Kept in the air, it would lie on nothing, and a load would settle it somewhere else.
Resolution TryResolveWeighing(const TriggerEvaluation& contact) {
  // The answer has a type but no handlers. Starting and stopping it runs nothing, yet it still
  // counts as the object's active interaction.
  if (!DragTarget<IWeighingScale>(contact) || !contact.mainObject.init->HasProperty<IWeighable>()) return None;
  return ResolvedInteractions{.type = InteractionType::Weighting};
}

Resolution TryResolveOverlaySprites(const TriggerEvaluation& contact) {
  const auto overlays = DragTarget<IOverlaySprites>(contact);
  if (!overlays) return None;
  const AssetRef<Sprite> sprite = overlays->GetOverlayFor(contact.mainObject.init->GetSource());
  if (!sprite) return None;
  // Without an exit handler, the overlay isn't taken off here when the object leaves. The sprite
  // is captured, so the one added is the one found while resolving.
  return ResolvedInteractions{.type = InteractionType::OverlaySprite,
                              .onTriggerEnter = [overlays, sprite] { overlays->AddOverlay(sprite); }};
}

bool CanPour(const ILiquidContainer& giving, const ILiquidContainer& receiving) {
  // Both containers must agree: the giver to the receiver's type, and the receiver to the giver's.
  return giving.CanPourTo(receiving.ContainerType()) && receiving.CanPourFrom(giving.ContainerType());
}

/// Whether the container that stands still is the one that gives, as a tap does.
bool FillsDragged(const ILiquidContainer& resting, const ILiquidContainer& dragged) {
  const bool isFixedSource = resting.isInfinite() && !resting.GetInit().HasProperty<IDraggable>();
  if (isFixedSource && CanPour(resting, dragged)) return true;
  // Here the resting container's own rule for standing still replaces `CanPourTo`, but the dragged
  // one must still accept its type.
  return resting.CanPourToIfNotDragged(dragged.ContainerType()) && dragged.CanPourFrom(resting.ContainerType());
}

ResolvedInteractions Pouring(Handle<ILiquidContainer> giving, Handle<ILiquidContainer> receiving,
                             Handle<ObjectInit> draggedObject) {
  // Leaving and releasing both stop the giver. The handlers hold copies of the handles, since they
  // run long after this call has returned.
  const auto stop = [giving] { giving->StopPouring(); };
  return {.type = InteractionType::LiquidPouring,
          .onTriggerStay = [=] { giving->PourInto(*receiving, *draggedObject); },
          .onTriggerExit = stop,
          .onRelease = ThenDrop(stop)};
}

Resolution TryResolveLiquidPouring(const TriggerEvaluation& contact) {
  const Handle<ObjectInit>& object = contact.mainObject.init;
  const auto resting = DragTarget<ILiquidContainer>(contact);
  // Looked up only if there is a resting container, so the single null test below covers both
  // sides.
  ILiquidContainer* dragged = resting ? object->GetProperty<ILiquidContainer>() : nullptr;
  if (!dragged) return None;
  // The resting container is asked first. Where pouring could go either way, the dragged one is
  // filled; a cup held under a fixed endless source fills, and doesn't empty into it.
  if (FillsDragged(*resting, *dragged)) return Pouring(resting, dragged, object);
  if (CanPour(*dragged, *resting)) return Pouring(dragged, resting, object);
  return None;
}

Resolution TryResolveTrashcan(const TriggerEvaluation& contact) {
  const Handle<ObjectInit>& object = contact.mainObject.init;
  const auto bin = DragTarget<IObjectConsumer>(contact);
  // A bin that becomes busy during the contact gives None on the next pass, which ends the
  // interaction and closes the lid through the exit handler.
  if (!bin || bin->isBusy() || !object->canBeDestroyed() || !bin->CanDestroy(*object)) return None;
  const auto swallow = [bin, object] {
    bin->Close();
    bin->Destroy(*object);
    // The object has been given to the bin, so the release must not go on to drop it.
    return OnReleaseResult::Handled;
  };
  return ResolvedInteractions{.type = InteractionType::Trashcan,
                              .onTriggerEnter = [bin] { bin->Open(); },
                              .onTriggerExit = [bin] { bin->Close(); },
                              .onRelease = swallow};
}

Resolution TryEnterZone(const TriggerObject& toolSide, const TriggerObject& zoneSide) {
  const Handle<IInteractionZone> zone = zoneSide.init->GetProperty<IInteractionZone>();
  const Handle<IZoneEntering> tool = zone ? toolSide.init->GetProperty<IZoneEntering>() : nullptr;
  // Each side judges its own part of the contact: the tool checks the zone's types and its own
  // forwarder, the zone checks the forwarder that was touched. A missing zone leaves `tool` null
  // as well, so `zone` isn't dereferenced.
  if (!tool || !tool->CanInteractWithZone(zone->GetTypes(), *toolSide.forwarder, toolSide.isMainForwarder()) ||
      !zone->CanInteractWithZone(*zoneSide.forwarder, zoneSide.isMainForwarder())) {
    return None;
  }

  // A zone's types can change, and the tool must leave those that it entered.
  const SharedList<Marker<ZoneTypeObject>> types = zone->GetTypes();
  // Only a reference here, but `[=]` copies the handle itself into the lambdas, so they don't
  // depend on `toolSide` after the return.
  const Handle<ObjectInit>& object = toolSide.init;
  const auto enter = [=] {
    zone->OnEnterInteractionZone(*object);
    tool->EnterZone(types.items());
  };
  const auto leave = [=] {
    zone->OnLeaveInteractionZone(*object);
    tool->LeaveZone(types.items());
  };
  return ResolvedInteractions{.type = InteractionType::ZoneInteraction,
                              .onTriggerEnter = enter,
                              .onTriggerStay = [=] { zone->OnStayInteractionZone(*object); },
                              .onTriggerExit = leave,
                              .onRelease = ThenDrop(leave)};
}

bool IsCarriedAlongWith(const ObjectInit& object, const ObjectInit& dragged) {
  auto* holder = dragged.GetProperty<ICustomSnapperHolder>();
  // Things in the dragged holder's own group move with it, and without this test they would count
  // as being hovered over by it. An object that isn't a holder carries nothing.
  return holder && std::ranges::count(holder->FindRootIObjectGroup().GetAllRelatedObjects(), &object) > 0;
}

Resolution TryResolveObjectStateController(const TriggerEvaluation& contact) {
  const ObjectInit& dragged = *contact.mainObject.init;
  const auto controller = DragTarget<IObjectStateController>(contact);
  if (!controller || !contact.usesMainColliders() || !controller->ChecksHoverOf(dragged.GetSource()) ||
      IsCarriedAlongWith(*contact.secondaryObject.init, dragged)) {
    return None;
  }
  // Both lambdas copy the location as it is now, so `OnUnHover` gets the same one as `OnHover`,
  // even if the object's own has changed in between.
  const ObjectLocation& location = dragged.objectLocation();
  return ResolvedInteractions{.type = InteractionType::ObjectStateController,
                              .onTriggerEnter = [controller, location] { controller->OnHover(location); },
                              .onTriggerExit = [controller, location] { controller->OnUnHover(location); }};
}

// A resolver takes part only if it is listed here, and all must share one signature, from which
// the array's type is deduced.
constexpr std::array kResolvers{
    TryResolveWeighing, TryResolveOverlaySprites,  TryResolveLiquidPouring,        TryResolveCustomSnapper,
    TryResolveTrashcan, TryResolveZoneInteraction, TryResolveObjectStateController};

Resolution ResolveBodyPart(ICharacter& doll, TouchType part, const TriggerEvaluation& contact) {
  switch (part) {
    case TouchType::LeftHand: return doll.ResolveLeftHandHold(contact.mainObject);
    case TouchType::RightHand: return doll.ResolveRightHandHold(contact.mainObject);
    case TouchType::Head: return doll.ResolveHead(contact.mainObject);
    case TouchType::WholeCharacter: return doll.ResolveWholeCharacter(contact.mainObject);
    // The body alone gets the whole contact; the other parts that answer get just the dragged
    // object.
    case TouchType::Body: return doll.ResolveBody(contact);
    case TouchType::Pelvis:
    case TouchType::Foot: return None;
  }
  // Reached only by a value outside the listed cases. With no default case, a compiler can warn
  // when a new part isn't handled.
  throw ExhaustiveMatchError(part);
}

}  // namespace

Option<ResolvedInteractions> TryResolveZoneInteraction(const TriggerEvaluation& contact) {
  // The main object is tried as the tool first, and the roles are swapped only if that fails. No
  // drag is needed, so a resting tool works too.
  if (Resolution entering = TryEnterZone(contact.mainObject, contact.secondaryObject)) return entering;
  return TryEnterZone(contact.secondaryObject, contact.mainObject);
}

Option<ResolvedInteractions> TryInteract(const Trigger& trigger, const TriggerEvaluation& evaluation) {
  const auto doll = DragTarget<ICharacter>(evaluation);
  if (!doll) return ResolveAndCombineInteractions(evaluation);
  // The character's answer is final: if it is None, as for a foot, the general resolvers aren't
  // asked.
  if (trigger.touchType) return ResolveBodyPart(*doll, *trigger.touchType, evaluation);
  Log::Error("Could not cast init to Character.Trigger. This should not happen.");
  return None;
}

Option<ResolvedInteractions> ResolveAndCombineInteractions(const TriggerEvaluation& evaluation) {
  std::vector<ResolvedInteractions> answers;
  for (const auto resolve : kResolvers) {
    if (Resolution answer = resolve(evaluation)) answers.push_back(*std::move(answer));
  }
  if (answers.empty()) return None;
  // A lone answer is passed on as it is; only two or more are combined.
  return answers.size() == 1 ? std::move(answers.front()) : ResolvedInteractions::Combine(std::move(answers));
}

}  // namespace Vozira
