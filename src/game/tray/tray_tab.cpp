#include "game/tray/tray_tab.h"

#include "core/log.h"
#include "game/interaction/carrying.h"
#include "game/interaction/storage_tray.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/snapper.h"

namespace Vozira {
namespace {

void ShakeOff(ObjectInit& object) {
  object.LeaveCarrier(false);
  if (object.HasProperty<IDraggable>()) {
    Carrying::LetFall(object, false);
  } else if (!object.HasProperty<ICustomSnapper>() && !object.HasProperty<IHandHeld>()) {
    Log::Error("Item can't be placed into character selection: " + object.entity().path() +
               " and we were unable to unsnap it.");
  }
}

/// Calls `take` for what goes into the tray with the object, and `refuse` for what falls off it.
template <class Take, class Refuse>
void VisitLoad(ObjectInit& object, Take take, Refuse refuse) {
  object.RunActionOnThisAndAllSnappedObjectsRecursive([&](ObjectInit& carried) {
    if (&carried == &object) return VisitResult::Continue;
    if (CanBePlacedIntoCharacterSelection(carried)) {
      take(carried);
      return VisitResult::Continue;
    }
    // Its own load stays in the house with it.
    refuse(carried);
    return VisitResult::Break;
  });
}

}  // namespace

StoredItem::StoredItem(ObjectInit& object) : _object(object) {
  std::vector<ObjectInit*> refused;
  VisitLoad(
      object, [this](ObjectInit& carried) { _nestedItemsToDisable.emplace_back(carried); },
      [&refused](ObjectInit& carried) { refused.push_back(&carried); });
  for (ObjectInit* carried : refused) ShakeOff(*carried);
}

void StoredItem::LetGoOfWhatLeft(bool isImmediately) {
  std::erase_if(_nestedItemsToDisable, [&](const Handle<ObjectInit>& nested) {
    if (!nested) return true;
    if (_object && Carrying::IsOrRestsOn(*nested, *_object)) return false;
    if (auto* draggable = nested->GetProperty<IDraggable>()) draggable->Enable(kDisableTag);
    const Option<ItemPositionRuntime> place = nested->maybeSpecialLocationRx().value();
    if (place && std::holds_alternative<NestedItemPositionStub>(*place)) nested->maybeSpecialLocationRx().Set(None);
    if (!Carrying::CarrierOf(*nested) && !Carrying::IsHeld(*nested)) Carrying::LetFall(*nested, isImmediately);
    return true;
  });
}

void StoredItem::SetLocation(const Option<LocationInTab>& location) const {
  using Place = Option<ItemPositionRuntime>;
  _object->maybeSpecialLocationRx().Set(location ? Place(ItemPositionRuntime(*location)) : None);
  for (ObjectInit* nested : Living(_nestedItemsToDisable)) {
    if (auto* draggable = nested->GetProperty<IDraggable>()) {
      location ? draggable->Disable(kDisableTag) : draggable->Enable(kDisableTag);
    }
    nested->maybeSpecialLocationRx().Set(location ? Place(ItemPositionRuntime(NestedItemPositionStub{})) : None);
  }
}

std::vector<ObjectInit*> TrayTab::objectsInside() const {
  std::vector<ObjectInit*> objects;
  objects.reserve(_items.size());
  CollectObjectsInside(objects);
  return objects;
}

void TrayTab::CollectObjectsInside(std::vector<ObjectInit*>& objects) const {
  objects.clear();
  for (const StoredItem& item : _items) {
    if (item.object()) objects.push_back(item.object().get());
  }
}

void TrayTab::AddObject(ObjectInit& object, Option<std::size_t> index) {
  // Let fall into the tray without a finger, or named by the surface's record as well at a load, it may still lie on a
  // surface, which would save it as its own and sort it to the depth of the room.
  object.TrySurfaceUnsnap();
  object.transform().SetParent(&*_contents);
  // It stands upright in the tray, as a load puts it there, however it came: out of the fish bowl's whirl, or thrown.
  object.transform().SetLocalAngle(0);
  StoredItem item(object);
  const std::size_t place = std::min(index.GetOrElse(_items.size()), _items.size());
  _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(place), std::move(item));
  AfterObjectsListChanged();
}

void TrayTab::RemoveObject(ObjectInit& object) {
  object.transform().SetParent(nullptr);
  const auto found = std::ranges::find(_items, &object, [](const StoredItem& item) { return item.object().get(); });
  if (found != _items.end()) {
    const StoredItem item = std::move(*found);
    _items.erase(found);
    item.SetLocation(None);
  }
  object.maybeSpecialLocationRx().Set(None);
  AfterObjectsListChanged();
}

void TrayTab::SetShown(bool isShown) const {
  for (const ObjectInit* object : objectsInside()) object->entity().SetActive(isShown);
}

void TrayTab::LetGoOfWhatLeft(bool isImmediately) {
  for (StoredItem& item : _items) item.LetGoOfWhatLeft(isImmediately);
}

void TrayTab::CollectLoadsOfLoaded(std::unordered_set<const ObjectInit*>& loads) const {
  for (const auto& [index, object] : _loaded) {
    if (object) VisitLoad(*object, [&loads](const ObjectInit& carried) { loads.insert(&carried); }, [](auto&) {});
  }
}

void TrayTab::PostLoad() {
  for (const auto& [index, object] : std::exchange(_loaded, {})) {
    if (object) AddObject(*object, None);
  }
}

void TrayTab::AfterObjectsListChanged() {
  std::erase_if(_items, [](const StoredItem& item) { return !item.object(); });
  // Marked again below, what has left its stored object since would be kept out of the house.
  LetGoOfWhatLeft(false);
  for (std::uint32_t index = 0; const StoredItem& item : std::vector(_items)) {
    item.SetLocation(LocationInTab{_data.id, index++});
  }
}

}  // namespace Vozira
