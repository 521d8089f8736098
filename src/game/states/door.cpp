/*
 * Ties the swinging of an object's doors to the visibility of its inner surfaces, and saves which
 * doors are open. A click puts a door into `_swinging` and shows the surfaces; the end of its
 * swing takes it out and may hide them. A loaded record is only kept at first, and post-load
 * replays it on the doors, which `Initialize` must have built by then.
 */
#include "game/states/door.h"

#include "engine/content/fields.h"
#include "reactive/rx_val_list_ops.h"

namespace Vozira {

void Door::SaveData::Serialize(RecordFields& fields) { fields.Add("drs", areDoorsOpened); }

void Door::SaveData::ApplyTo(CustomInteractableInit& object, const RestoreContext&) const {
  if (auto* door = object.GetPropertyForRecord<Door>()) door->SetStateFromSave(*this);
}

void Door::Describe(Fields& fields) {
  fields.Add("_doors", _doors);
  fields.Add("_maybeSurfaceForwarders", _maybeSurfaceForwarders);
}

void Door::Initialize(ObjectInit& init) {
  ISerializedInteractable::Initialize(init);
  for (const Handle<ClickablePartDoor>& part : _doors) {
    // The callbacks below capture this object by reference; it lives behind a shared pointer, so
    // its address holds while the vector grows.
    const ClickablePartDoorInit& door = *_initDoors.emplace_back(std::make_shared<ClickablePartDoorInit>(*part, init));
    door.onClick().Subscribe(init.tracker(), [this, &door] { CheckOpeningDoors(door); });
    door.onFinish().Subscribe(init.tracker(), [this, &door] { CheckClosingDoors(door); });
  }
}

void Door::CheckOpeningDoors(const ClickablePartDoorInit& clicked) {
  // A blocked click never enters `_swinging`, so a finish that follows it is ignored as well.
  if (clicked.runsBlockedActions()) return;
  _swinging.insert(&clicked);
  for (ISurface* surface : InnerSurfaces()) {
    if (!surface->IsActive()) surface->Show();
  }
}

void Door::CheckClosingDoors(const ClickablePartDoorInit& clicked) {
  // A door that is still swinging open does not read as open yet, nor the one that has just arrived as shut.
  if (_swinging.erase(&clicked) == 0 || !_swinging.empty()) return;
  // The finished door must still read as open and every other as shut. With doors A and B, A
  // closing gives A true and B false, which hides the surfaces; if B reads true, or A has just
  // swung open and reads false, they stay.
  const auto endsShut = [&clicked](const auto& door) { return door->IsOpened().value() == (door.get() == &clicked); };
  if (!std::ranges::all_of(_initDoors, endsShut)) return;
  for (ISurface* surface : InnerSurfaces()) {
    if (surface->IsActive()) surface->Hide();
  }
}

std::vector<ISurface*> Door::InnerSurfaces() const {
  std::vector<ISurface*> surfaces;
  // A list that is present but empty gives no surfaces; it does not fall back to the object's own.
  if (_maybeSurfaceForwarders) {
    for (const SurfaceForwarder* each : Living(*_maybeSurfaceForwarders)) surfaces.push_back(each->GetProperty());
  } else {
    surfaces.push_back(GetInit().GetProperty<ISurface>());
  }
  std::erase(surfaces, nullptr);
  return surfaces;
}

std::vector<ClickableData> Door::GetActiveClickableParts() {
  std::vector<ClickableData> parts;
  parts.reserve(_initDoors.size());
  for (const auto& door : _initDoors) parts.push_back({.init = door});
  return parts;
}

IRxVal<DoorIsOpenCondition> Door::isAnyDoorOpened() const {
  std::vector<IRxVal<bool>> areOpened;
  areOpened.reserve(_initDoors.size());
  for (const auto& door : _initDoors) areOpened.push_back(door->IsOpened());
  return RxValOps::AnyOf(std::move(areOpened)).Map([](bool isOpen) { return DoorIsOpenCondition{.isOpen = isOpen}; });
}

void Door::Disable(std::string_view blockerId) {
  _blockers.emplace(blockerId);
  ApplyBlockers();
}

void Door::Enable(std::string_view blockerId) {
  // Ids form a set, so blocking twice with one id is undone by one call, while doors blocked by
  // "a" and "b" stay blocked after "a" is lifted.
  _blockers.erase(std::string(blockerId));
  ApplyBlockers();
}

void Door::ApplyBlockers() const {
  for (const auto& door : _initDoors) door->SetBlocked(!_blockers.empty());
}

Door::SaveData Door::CreateRecord() const {
  SaveData record;
  for (const auto& door : _initDoors) record.areDoorsOpened.push_back(door->IsOpened().value());
  // Before `Initialize` there are no built doors, so this pads the record with false, one entry
  // for each configured door.
  record.areDoorsOpened.resize(_doors.size());
  return record;
}

void Door::SetSaveData() {
  // The shorter list sets the limit: a record of {true, false} on three doors starts the first
  // once, the second twice and the third not at all.
  for (std::size_t i = 0; i < std::min(_savedDoors.size(), _initDoors.size()); ++i) {
    _initDoors[i]->Start(commonArgs(), true);
    if (!_savedDoors[i]) _initDoors[i]->Start(commonArgs(), true);
  }
}

}  // namespace Vozira
