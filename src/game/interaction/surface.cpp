/*
 * Keeps the list of objects lying on a surface, together with what must change along with it:
 * their parent transform, draw order, visibility and saved ids. Describe settles the collider and
 * the snap parent, on which the other methods rely. A restored save goes through SnapSomethingToIt
 * like other arrivals, but sorting and the notice to dolls are left out while loading. Hide and
 * Show share a second list, of what was switched off here, and unsnapping has to keep both lists
 * in step.
 */
#include "game/interaction/surface.h"

#include "core/log.h"
#include "engine/content/fields.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform_exts.h"
#include "game/interaction/carrying.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/custom_interactable.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/object_resolver.h"
#include "game/world/culling.h"

namespace Vozira {
namespace {

/// The first collider on the surface layer, leaving out those of objects nested in this one.
Collider* FindSurfaceCollider(const Entity& entity) {
  Collider* found = entity.layer() == kSurfaceLayer ? entity.GetComponent<Collider>() : nullptr;
  for (const Entity* child : entity.children()) {
    // The holder test is made on children and not on the entity passed in, so the search can start
    // at an object's own root and still stop at objects nested below it.
    if (!found && !child->GetComponent<InteractableObjectHolder>()) found = FindSurfaceCollider(*child);
  }
  return found;
}

}  // namespace

void Surface::SaveData::ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const {
  if (auto* surface = object.GetPropertyForRecord<Surface>()) surface->SetStateFromSave(*this, context);
}

void Surface::Describe(Fields& fields) {
  // Searched before the field is added, so that the check below can be met by a collider found on
  // the layer when none is named.
  if (const Entity* own = fields.entity()) _cachedCollider = FindSurfaceCollider(*own);
  fields.Add("_cachedCollider", _cachedCollider)
      .Must([](const Handle<Collider>& collider) { return !!collider; }, "name a collider, unless one is on layer 8");
  fields.Add("_snapParent", _snapParent);
  fields.Add("_disableObjectsVisually", _disableObjectsVisually);
  fields.Add("_sortingType", _sortingType);
  fields.Add("_surfaceTypes", _surfaceTypes);
  // Giving a size restriction switches it on by default. This has to come before the next line,
  // where an explicit flag can still say otherwise.
  if (fields.isLoading()) _restrictObjectsBySize = fields.IsGiven("_sizeRestriction");
  fields.Add("_restrictObjectsBySize", _restrictObjectsBySize);
  fields.Add("_sizeRestriction", _sizeRestriction);
  fields.Add("_banObjectsBySnapTypes", _banObjectsBySnapTypes);
  fields.Add("_objectInFront", _objectInFront);
  fields.Add("_snapAnimation", _snapAnimation);
  if (!fields.isLoading()) return;

  // Needs the fields above to be read first: a snap parent that was named wins, and the collider's
  // own transform is the fallback.
  if (!_snapParent && _cachedCollider) _snapParent = _cachedCollider->transform();
  OrderedSet<Marker<SurfaceType>> types;
  for (const Marker<SurfaceType>& type : _surfaceTypes) types.insert(type);
  _surfaceTypeSet = std::move(types);
}

PropertySaveDataPtr Surface::CreateSaveData() const {
  auto record = std::make_shared<SaveData>();
  record->snappedObjectsIds = Carrying::SavedIdsOf(*this);
  return record;
}

void Surface::SetStateFromSave(const SaveData& saveData, const RestoreContext& context) {
  if (!isInitialized()) return Log::Error("Surface was not initialized!");
  // Goes in saved order, and each snap appends, so the list regains the order in which things
  // came.
  for (const SavedId& id : saveData.snappedObjectsIds) {
    ObjectInit* object = id ? context.commonArgs.resolver.TryGetObjectById(*id) : nullptr;
    if (!object) {
      if (id)
        Log::Error(FormatText("Error could not find object `{}` for surface {}", id->ToString(),
                              DebugPath(GetInit().transform())));
      Log::Error(FormatText("Holder.Init with address {} could not be found.", id ? id->ToString() : "null"));
    } else if (Carrying::MayRestoreOnto(*object, GetInit())) {
      // Snapping comes first because it sets the parent to which the saved local position is
      // relative.
      SnapSomethingToIt(*object, true);
      if (const Option<Vector3> saved = context.GetSavedLocalPosition(*id))
        object->transform().SetLocalPosition(*saved);
      context.TurnAsSaved(*id, *object);
    }
  }
}

bool Surface::CanSnap(const ObjectInit& object, const SortingData& sortingData) const {
  // A hidden surface takes nothing. The size is compared only when the restriction is on.
  if (!_isActive || (_restrictObjectsBySize && !_sizeRestriction.Fits(sortingData))) return false;
  const auto* snapper = object.GetProperty<ICustomSnapper>();
  if (!snapper || !_banObjectsBySnapTypes) return true;
  // One snap type in common with the banned ones is enough to refuse. An object without a snapper
  // has no types to compare and has passed above.
  return SnapTypes::TryInteractSnapTypes(*_banObjectsBySnapTypes, snapper->GetSnapTypes()).isNone();
}

void Surface::SnapSomethingToIt(ObjectInit& object, bool isImmediately) {
  if (_currentlySnapped.value().contains(object)) {
    return Log::Warning("Surface already contains object " + DebugPath(object.transform()));
  }
  // One thing lies in one place: whatever had it lets go, a holder or a hand as well as another surface, or a thing
  // that lands after something else took it would be in both.
  if (Carrying::CarrierOf(object)) object.LeaveCarrier(isImmediately);
  object.SnapToSurface_FromSurfaceOnly(*this);
  object.transform().SetParent(&snapParent());

  // The list is copied, extended and set as a whole, after the reparenting, so whoever reacts to
  // the new list finds the object already under the snap parent.
  std::vector<Handle<ObjectInit>> objects = _currentlySnapped.value().items();
  objects.emplace_back(object);
  _currentlySnapped.Set(std::move(objects));

  if (_snapAnimation) _snapAnimation->Animate(object.transform(), isImmediately, {0, 0, 0});
  // Whatever puts it here, a drop or a stain, a recipe or a spawn, it is drawn at the depth that its place gives it,
  // and not only once a load has sorted the storey, even here out of view. A load sorts all that it restores.
  if (!commonArgs().isLoadingSave) commonArgs().sortingEventHandler.AskToSortOnto(object, GetInit());
  Carrying::ReportHierarchyChange(object);
  // What the object holds has moved along without being snapped here itself, so each held thing is
  // reported as well.
  if (const auto* holder = object.GetProperty<ICustomSnapperHolder>()) {
    for (ObjectInit* held : holder->GetMembers()) {
      Carrying::ReportHierarchyChange(*held);
      if (auto* doll = held->GetProperty<ICharacter>(); doll && !commonArgs().isLoadingSave) doll->CarrierCameDown();
    }
  }
}

void Surface::UnSnapSomethingFromIt_FromInteractableObjectOnly(ObjectInit& object) {
  std::vector<Handle<ObjectInit>> objects = _currentlySnapped.value().items();
  // Erases from a copy, so an object that is not here leaves the surface as it was.
  if (std::erase(objects, &object) == 0) {
    return Log::Error("Could not find object " + object.name() + " to unsnap from Surface.");
  }
  Carrying::Detach(object);
  // It lost its contacts along with this object, when that was snapped.
  if (_cachedCollider->entity().layer() == kContactlessLayer) Carrying::SetContactless(object, false);
  _currentlySnapped.Set(std::move(objects));
  // An object taken off a hidden surface is switched on again here, since Show goes only through
  // the hidden list and would no longer reach it.
  if (std::erase(_hiddenObjects, &object) != 0) ToggleVisibilityOfObjectInside(object, true);
}

void Surface::CompleteFalls() {
  // Goes down through surfaces lying on this one: for a cup on a tray on a table, the tray's fall
  // is completed before the cup's.
  for (const ObjectInit* object : GetMembers()) {
    if (auto* draggable = object->GetProperty<IDraggable>()) draggable->TryCompleteFall();
    if (auto* surface = object->GetProperty<ISurface>()) surface->CompleteFalls();
  }
}

void Surface::Hide() {
  _isActive = false;
  for (ObjectInit* object : GetMembers()) {
    // What is already off is not recorded, so Show does not switch on something that was off for
    // another reason.
    if (!object->entity().activeSelf()) continue;
    ToggleVisibilityOfObjectInside(*object, false);
    // When things stay visible, they are still active at a second Hide, and this test keeps them
    // from being listed twice.
    if (std::count(_hiddenObjects.begin(), _hiddenObjects.end(), object) == 0) _hiddenObjects.emplace_back(object);
  }
}

void Surface::Show() {
  _isActive = true;
  // Empties the member list before anything is switched on; the rest of the method works from the
  // local copy.
  const std::vector<Handle<ObjectInit>> shown = std::exchange(_hiddenObjects, {});
  for (ObjectInit* object : Living(shown)) ToggleVisibilityOfObjectInside(*object, true);
  Sort(false);
  // What came to stand in front of it, or of what it carries, while they were off did not see them. A load puts all
  // back as it was saved.
  if (!_disableObjectsVisually || commonArgs().isLoadingSave) return;
  // All handles are gathered before the first is judged, so the walk over the loads is over by
  // then, and a handle that has become empty is skipped.
  std::vector<Handle<ObjectInit>> judged;
  for (ObjectInit* object : Living(shown)) {
    for (ObjectInit* each : object->GetThisAndAllSnappedObjects()) judged.emplace_back(*each);
  }
  for (const Handle<ObjectInit>& each : judged) {
    if (each) KeepInSightOnceShown(*each);
  }
}

void Surface::ToggleVisibilityOfObjectInside(ObjectInit& object, bool active) {
  if (!_disableObjectsVisually) {
    // Off and on pass the same key, the serial of the collider's entity, so that showing undoes
    // what hiding set.
    return Carrying::SetTouchable(object, std::to_string(_cachedCollider->entity().serial()), active);
  }
  object.entity().SetActive(active);
  if (!commonArgs().isLoadingSave) commonArgs().cullingManager.UpdateObject(object);
}

Option<SizeRestriction> Surface::sizeRestriction() const {
  return _restrictObjectsBySize ? Some(_sizeRestriction) : Option<SizeRestriction>();
}

void Surface::Sort(bool isInitial) {
  // The camera looks along positive z, so subtracting the padding starts the load slightly in
  // front of the snap parent: with z at 5 and a padding of 0.25, at 4.75.
  SortingHelpers::SortObjects(GetMembers(), _snapParent->position().z - SortingHelpers::kDepthPadding, _sortingType,
                              _objectInFront, isInitial);
}

float Surface::Depth(int recursionDepth) const {
  const ObjectInit& own = GetInit();
  // An object that is not sorted has its depth measured from its collider instead of from a
  // sorting start.
  const Vector3 start = own.doNotSort() ? _cachedCollider->transform().position()
                                        : own.sortingData().GetSortingStartPositionWorld(own.position());
  // With a start at z 5, a snap parent at 4.5, a load 1 deep and a padding of 0.25, the depth is
  // 0.5 + 1 + 0.25 = 1.75.
  return std::abs(start.z - _snapParent->position().z) + DepthOfLoad(recursionDepth + 1) +
         SortingHelpers::kDepthPadding;
}

}  // namespace Vozira
