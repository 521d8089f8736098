/*
 * Answers who carries an object, and changes how carried objects can be touched, hit and dropped.
 * The carrier lookup is the base for the rest: the search for a doll climbs it, restoring checks
 * it, and dropping uses it to decide whether and from where an object falls. Falls end in one
 * function that picks the draggable, with variants around it that first record a place or take the
 * object out. No state is kept here; it all sits in the objects and the sorting handler.
 */
#include "game/interaction/carrying.h"

#include "core/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform_exts.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/edibles.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/forwarders.h"
#include "game/objects/spawning.h"

namespace Vozira {
namespace {

/// Stands for the draggable that moves its object itself, in a search of the object's properties.
struct OwnDraggableQuery {};

}  // namespace

template <>
PropertyQuery PropertyQuery::For<OwnDraggableQuery>() {
  // A draggable counts only if the transform it moves is that of the object offering it. The
  // pointer travels as void*, so the reader must cast it back to exactly IDraggable*.
  return PropertyQuery(&typeid(OwnDraggableQuery), [](IProperty& candidate) -> void* {
    auto* draggable = dynamic_cast<IDraggable*>(&candidate);
    return draggable && &draggable->GetTransform() == &candidate.GetInit().transform() ? draggable : nullptr;
  });
}

}  // namespace Vozira

namespace Vozira::Carrying {

// The first match wins: a custom snap, then a hand, then a surface. A snap without a target falls
// through to the next test, and null means that nothing carries the object.
ObjectInit* CarrierOf(const ObjectInit& object) {
  if (const auto* snapper = object.GetProperty<ICustomSnapper>()) {
    if (const auto snap = snapper->IsSnapped(); snap && snap->snappedTo) return &snap->snappedTo->GetInit();
  }
  if (const auto* handHeld = object.GetProperty<IHandHeld>()) {
    if (const auto hold = handHeld->IsSnapped(); hold && hold->character) return &hold->character->GetInit();
  }
  const ISurface* surface = object.IsSnappedToSurface();
  return surface ? &surface->GetInit() : nullptr;
}

// Starts at the carrier, so a doll does not count as being with itself. A cup on a tray held by a
// doll goes cup, tray, doll and gives true. The climb ends only where a carrier is null, so
// carriers must not form a loop.
bool IsWithADoll(const ObjectInit& object) {
  for (const ObjectInit* carrier = CarrierOf(object); carrier; carrier = CarrierOf(*carrier)) {
    if (carrier->HasProperty<ICharacter>()) return true;
  }
  return false;
}

// What is carried is always a descendant of its carrier, and so is a drawer of its cupboard.
bool IsOrRestsOn(const ObjectInit& object, const ObjectInit& base) { return object.entity().IsWithin(base.entity()); }

// Refuses a second carrier, and a carrier that is within the object: if a cup rests on a tray,
// putting the tray on the cup would close a loop. The caller gets false and the object stays as it
// is.
bool MayRestoreOnto(const ObjectInit& object, const ObjectInit& carrier) {
  const bool isCarried = CarrierOf(object) != nullptr;
  if (!isCarried && !IsOrRestsOn(carrier, object)) return true;
  Log::Error(FormatText("The save puts {} on {}, but {}.", object.GetObjectId(), carrier.GetObjectId(),
                        isCarried ? "it is carried already" : "it would then carry itself"));
  return false;
}

std::vector<SavedId> SavedIdsOf(const IObjectGroup& group) {
  std::vector<SavedId> ids;
  for (const ObjectInit* member : group.GetMembers()) {
    // Set down again as it shrinks away, as a chamber does with what floated in it; the save leaves it out.
    if (!Spawning::IsOnItsWayOut(*member)) ids.emplace_back(member->GetObjectId());
  }
  return ids;
}

void ReportHierarchyChange(const ObjectInit& object) {
  if (auto* freezable = object.GetProperty<IFreezable>()) freezable->SnapHierarchyChanged();
}

void SetContactless(const ObjectInit& object, bool isContactless) {
  for (const Collider* collider : object.entity().GetComponentsInChildren<Collider>(Inactive::Include)) {
    Entity& entity = collider->entity();
    // The former layer is not remembered but worked out again: the surface layer for an entity
    // with a surface forwarder, 0 for the others.
    const int usualLayer = entity.GetComponent<SurfaceForwarder>() ? kSurfaceLayer : 0;
    entity.SetLayer(isContactless ? kContactlessLayer : usualLayer);
  }
}

bool IsContactless(const ObjectInit& object) {
  const auto colliders = object.entity().GetComponentsInChildren<Collider>(Inactive::Include);
  // The test for an empty list matters, since all_of is true for one and an object without
  // colliders would pass as contactless.
  return !colliders.empty() && std::ranges::all_of(colliders, [](const Collider* collider) {
    return collider->entity().layer() == kContactlessLayer;
  });
}

void SetTouchable(ObjectInit& object, std::string_view blockerId, bool isTouchable) {
  for (ObjectInit* each : object.GetThisAndAllSnappedObjects()) {
    isTouchable ? each->EnableInteractions(blockerId) : each->DisableInteractions(blockerId);
    if (auto* draggable = each->GetProperty<IDraggable>()) {
      isTouchable ? draggable->Enable(blockerId) : draggable->Disable(blockerId);
    }
  }
}

void Detach(const ObjectInit& object) {
  SetParentAdvanced(object.transform(), nullptr, {.scale = true, .rotation = true});
}

bool IsHeld(const ObjectInit& object) {
  const auto* draggable = object.GetProperty<IDraggable>();
  return draggable && draggable->IsDragged();
}

// Offers the query to the object directly and gives null when no draggable moves the object
// itself.
IDraggable* OwnDraggable(const ObjectInit& object) {
  PropertyQuery query = PropertyQuery::For<OwnDraggableQuery>();
  object.GetInit().OfferProperties(query);
  return static_cast<IDraggable*>(query.found());
}

void LetFall(const ObjectInit& object, bool isImmediately) {
  IDraggable* draggable = OwnDraggable(object);
  // Falls back on whichever draggable the object offers; with none at all, nothing happens.
  if (!draggable) draggable = object.GetProperty<IDraggable>();
  if (draggable) draggable->Fall(isImmediately);
}

void LetFallClearOf(const ObjectInit& object, const KeptInSight& place, SortingEventHandler& handler,
                    bool isImmediately) {
  WhileSet<Option<KeptInSight>>(handler.keptInSight, place, None, [&] { LetFall(object, isImmediately); });
}

void LetFallOutOf(const ObjectInit& object, const std::function<void()>& takeOut, bool isImmediately) {
  // The place must be taken before the object is: afterwards the carrier lookup would no longer
  // find what it was in.
  const KeptInSight place = PlaceOf(object, CarrierOf(object), nullptr);
  takeOut();
  LetFallClearOf(object, place, object.commonArgs().sortingEventHandler, isImmediately);
}

void LetFallUnlessCarried(const ObjectInit& object, bool isImmediately) {
  if (!CarrierOf(object)) LetFall(object, isImmediately);
}

}  // namespace Vozira::Carrying
