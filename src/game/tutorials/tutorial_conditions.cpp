/*
 * Decides whether the demands of a tutorial step hold. Sampled conditions go through one shared
 * Check, which picks the game or the menu test by location; event conditions are handed an event
 * of their own type and compare its objects with their filters. The conditions are const and keep
 * no result: an object they find goes into the caller's storage, under the slot that content
 * chose. Later parts of the step read it from there.
 */
#include "game/tutorials/tutorial_conditions.h"

#include <algorithm>

#include "core/match.h"
#include "engine/content/fields.h"
#include "engine/render/camera.h"
#include "game/interaction/carrying.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/object_init.h"
#include "game/objects/object_resolver.h"
#include "game/objects/snap_types.h"
#include "game/tutorials/tutorial_manager.h"
#include "game/world/culling.h"
#include "game/world/floors.h"
#include "game/world/game_camera.h"
#include "toolkit/ui/ui_button.h"

namespace Vozira {
namespace {

/// Of objects that may come in any order, the one that a step picks is always the same.
const std::string& ObjectIdForSorting(const ObjectInit& object) {
  return object.objectLocation().GetSource().address();
}

bool WithinRange(const ObjectInit& object, const Handle<Transform>& target, float maxRange) {
  // A target that is gone is a mistake in the tutorial, which must not end the polling.
  if (!target) return false;
  const Vector3 d = object.position() - target->position();
  // Squares are compared, which needs no root and counts the edge in: with a range of 5, an offset
  // of (3, 4) gives 25 <= 25 and passes. The difference in z is left out on purpose of the test,
  // so height does not matter here.
  return d.x * d.x + d.y * d.y <= maxRange * maxRange;
}

/// The first object found is remembered.
bool FindFirst(const InGameInits& inits, const ItemFilter& filter, const ItemFilter::Extra& extra,
               ObjectIdentifierPointer copyTo, LocationsStorage& storage) {
  std::vector<ObjectInit*> found;
  filter.CheckAll(inits.commonArgs.resolver, extra, found);
  // With nothing found the storage stays as it was, so an earlier condition's find under the same
  // slot survives.
  if (found.empty()) return false;
  storage.CopyTo(*found.front(), copyTo);
  return true;
}

/// Not shut away, as behind a closed door. What the tutorial itself holds back is within reach, as the step that names
/// it lets it go.
bool IsTouchable(const ObjectInit& object) { return !object.shouldBlockInteractionsBesides(TutorialManager::kBlocker); }

}  // namespace

bool IsSeen(const InGameInits& inits, const ObjectInit& object) {
  if (!object.entity().activeInHierarchy() || !inits.commonArgs.cullingManager.ObjectIsVisible(object)) return false;
  if (!IsTouchable(object)) return false;
  const IGameCamera& camera = inits.commonArgs.cameraController;
  if (!camera.IsOnScreen(object.position(), 0)) return false;
  // Across alone, whatever stands at the same place on the storey above or below would count.
  const float up = camera.MainCamera().WorldToViewportPoint(object.position()).y;
  return up >= 0 && up <= 1;
}

bool SampledCondition::Check(const TutorialCheck& check, LocationsStorage& storage) const {
  // The event is not looked at, so the answer during an event is found the same way as during a
  // poll. With no location the answer is false.
  return std::visit(Overloaded{
                        [&](const GameLocation& game) { return CheckInGame(*game, storage); },
                        [&](UIAnimationState menu) { return CheckInMenu(menu); },
                        [](std::monostate) { return false; },
                    },
                    check.location);
}

void Not::Describe(Fields& fields) { fields.Add("_condition", _condition).Required(); }

bool Not::Check(const TutorialCheck& check, LocationsStorage& storage) const {
  // A sampled condition answers false when there is no location, and turning that round would make
  // the step hold where nothing was tested. An event condition has no such guard: in a poll its
  // own answer is false, so this one is true.
  if (isSampled() && std::holds_alternative<std::monostate>(check.location)) return false;
  // What the inner condition copied into the storage stays there, even though its success makes
  // this one fail.
  return !_condition->Check(check, storage);
}

void IsVisibleOnScreen::Describe(Fields& fields) {
  fields.Add("_itemFilter", _itemFilter);
  fields.Add("_copyLocationTo", _copyLocationTo);
}

bool IsVisibleOnScreen::CheckInGame(const InGameInits& inits, LocationsStorage& storage) const {
  const auto seen = [&](const ObjectInit& object) { return IsSeen(inits, object); };
  return FindFirst(inits, _itemFilter, seen, _copyLocationTo, storage);
}

void FloorIndex::Describe(Fields& fields) { fields.Add("_floorIndex", _floorIndex); }

bool FloorIndex::CheckInGame(const InGameInits& inits, LocationsStorage&) const {
  return inits.commonArgs.floorManager.currentFloor() == _floorIndex;
}

void ItemStateExists::Describe(Fields& fields) {
  fields.Add("_itemFilter", _itemFilter);
  fields.Add("_copyLocationTo", _copyLocationTo);
}

bool ItemStateExists::CheckInGame(const InGameInits& inits, LocationsStorage& storage) const {
  // The extra test accepts any object, so the filter alone decides; being on screen or within
  // reach plays no part.
  return FindFirst(inits, _itemFilter, [](const ObjectInit&) { return true; }, _copyLocationTo, storage);
}

void CheckLocation::Describe(Fields& fields) { fields.Add("_location", _location); }

bool CheckLocation::CheckInGame(const InGameInits&, LocationsStorage&) const { return NamesTheGame(); }

bool CheckLocation::CheckInMenu(UIAnimationState state) const {
  // InGame is 0 in TutorialPlace, so the menu screens start one later than in UIAnimationState:
  // FloorSelection is 2 and is compared as 1. Both enums must therefore keep the screens in the
  // same order. The first test keeps InGame, which would become −1, out of the comparison.
  return !NamesTheGame() && static_cast<int>(_location) - 1 == static_cast<int>(state);
}

void PickedUpItem::Describe(Fields& fields) {
  fields.Add("_itemFilter", _itemFilter);
  fields.Add("_copyLocationTo", _copyLocationTo);
}

bool PickedUpItem::CheckInGame(const InGameInits& inits, LocationsStorage& storage) const {
  std::vector<ObjectInit*> dragged;
  for (const Handle<ObjectInit>& object : inits.pickedUpObjectsRx.value()) {
    // Handles whose object is gone are left out before the sort, which follows the pointers.
    if (object) dragged.push_back(object.get());
  }
  // Sorted before the filter is asked, so if two dragged objects pass, the one with the lower
  // address is copied, whatever their order in the set.
  std::ranges::sort(dragged, {}, [](const ObjectInit* object) { return ObjectIdForSorting(*object); });
  for (ObjectInit* object : dragged) {
    // IsNearEnough accepts any object here; the version with a range overrides it with a distance
    // test, and the search goes on to the next object if it fails.
    if (_itemFilter.CheckOne(*object) && IsNearEnough(*object)) {
      storage.CopyTo(*object, _copyLocationTo);
      return true;
    }
  }
  return false;
}

void PickedUpItemInRangeCondition::Describe(Fields& fields) {
  PickedUpItem::Describe(fields);
  fields.Add("_target", _target);
  fields.Add("_maxRange", _maxRange);
}

bool PickedUpItemInRangeCondition::IsNearEnough(const ObjectInit& object) const {
  return WithinRange(object, _target, _maxRange);
}

void ItemsInRangeCondition::Describe(Fields& fields) {
  fields.Add("_itemFilter", _itemFilter);
  fields.Add("_target", _target);
  fields.Add("_maxRange", _maxRange);
  fields.Add("_copyLocationTo", _copyLocationTo);
}

bool ItemsInRangeCondition::CheckInGame(const InGameInits& inits, LocationsStorage& storage) const {
  // With the target gone no object could pass, so the search through the house is spared.
  if (!_target) return false;
  const auto inRange = [this](const ObjectInit& object) { return WithinRange(object, _target, _maxRange); };
  return FindFirst(inits, _itemFilter, inRange, _copyLocationTo, storage);
}

void CharacterSelectionIsOpen::Describe(Fields& fields) { fields.Add("_shouldBeOpened", _shouldBeOpened); }

bool CharacterSelectionIsOpen::CheckInGame(const InGameInits& inits, LocationsStorage&) const {
  return inits.characterSelectionActiveRx.value() == _shouldBeOpened;
}

void ClickedOnItem::Describe(Fields& fields) {
  fields.Add("_itemFilter", _itemFilter);
  fields.Add("_copyLocationTo", _copyLocationTo);
}

bool ClickedOnItem::CheckEvent(const LocationState&, const Touched& event, LocationsStorage& storage) const {
  // The filter is asked before the copy, so a touch on some other object leaves the storage alone.
  if (!_itemFilter.CheckOne(event.object)) return false;
  storage.CopyTo(event.object, _copyLocationTo);
  return true;
}

void ItemSnapped::Describe(Fields& fields) {
  fields.Add("_snapperFilter", _snapperFilter);
  fields.Add("_holderFilter", _holderFilter);
  fields.Add("_copySnapperLocationTo", _copySnapperLocationTo);
  fields.Add("_copyHolderLocationTo", _copyHolderLocationTo);
}

// Gathers the candidates for both sides from the whole house and tries them pair by pair until one
// fits. If either filter finds nothing there is no pair, and the answer is false. Nothing is
// copied to a storage, as this only asks about the future.
bool ItemSnapped::CanHappen(const InGameInits& inits) const {
  const auto any = [](const ObjectInit&) { return true; };
  std::vector<ObjectInit*> holders;
  std::vector<ObjectInit*> snappers;
  _holderFilter.CheckAll(inits.commonArgs.resolver, any, holders);
  _snapperFilter.CheckAll(inits.commonArgs.resolver, any, snappers);
  const auto takes = [](ObjectInit& holderObject, ObjectInit& snapperObject) {
    auto* holder = holderObject.GetProperty<ICustomSnapperHolder>();
    const auto* snapper = snapperObject.GetProperty<ICustomSnapper>();
    // An object may have both properties and match both filters, but it cannot be snapped onto
    // itself.
    if (!holder || !snapper || &holderObject == &snapperObject) return false;
    // Let go over a stack, a thing goes onto its top.
    const std::vector<ObjectInit*> above = holderObject.GetASingleStackOfSnapperHolderStackedObjects();
    // A snapper that is itself at the front of this stack passes, so a thing already lying there
    // does not rule its own holder out.
    if (!above.empty() && above.front() != &snapperObject) return false;
    // Put away, as into a basket, a thing takes no contacts.
    return IsTouchable(holderObject) && !Carrying::IsContactless(holderObject) &&
           SnapTypes::TryInteractSnapTypes(holder->GetSnapTypes(), snapper->GetSnapTypes()).isSome() &&
           AsCanSnap(holder->CanSnapSomethingOnIt(snapperObject)).isSome();
  };
  return std::ranges::any_of(holders, [&](ObjectInit* holder) {
    return std::ranges::any_of(snappers, [&](ObjectInit* snapper) { return takes(*holder, *snapper); });
  });
}

bool ItemSnapped::CheckEvent(const LocationState&, const Snapped& event, LocationsStorage& storage) const {
  ObjectInit& snapper = event.snapper.GetInit();
  ObjectInit& holder = event.holder.GetInit();
  // Both sides are tested before either is copied, so a snap that matches on one side only leaves
  // no trace in the storage.
  if (!_snapperFilter.CheckOne(snapper) || !_holderFilter.CheckOne(holder)) return false;
  storage.CopyTo(snapper, _copySnapperLocationTo);
  storage.CopyTo(holder, _copyHolderLocationTo);
  return true;
}

void ItemAboutToBeDestroyed::Describe(Fields& fields) {
  fields.Add("_itemFilter", _itemFilter);
  fields.Add("_copyLocationTo", _copyLocationTo);
}

bool ItemAboutToBeDestroyed::CheckEvent(const LocationState&, const AboutToBeDestroyed& event,
                                        LocationsStorage& storage) const {
  if (!_itemFilter.CheckOne(event.object)) return false;
  // The object goes soon after this event, so whoever reads the storage later must check the
  // handle before using it.
  storage.CopyTo(event.object, _copyLocationTo);
  return true;
}

void UiButtonClicked::Describe(Fields& fields) { fields.Add("_button", _button).Required(); }

bool UiButtonClicked::CheckEvent(const LocationState&, const ButtonClicked& event, LocationsStorage&) const {
  // Compares identity, not name or look. The handle is tested first because a button that was
  // there at loading may be gone by now.
  return _button && _button.get() == &event.button;
}

}  // namespace Vozira
