#include "game/save/save_data.h"

#include <limits>

#include "core/log.h"
#include "engine/content/content.h"
#include "game/interaction/storage_tray.h"
#include "game/objects/capabilities/devices.h"
#include "game/objects/object_init.h"
#include "game/objects/object_resolver.h"
#include "game/save/game_play_saving.h"
#include "game/save/record_registry.h"

namespace Vozira {
namespace {

template <class Record>
void TransferTagged(RecordValue value, std::shared_ptr<Record>& record) {
  RecordFields fields = value.AsObject();
  decltype(record->GetDataType()) type{};
  if (!value.isReading()) type = Deref(record).GetDataType();
  fields.Add("t", type);
  if (value.isReading()) {
    record = Use<Content>().types().Make<Record>(RecordTypeName(type));
    if (!record) throw ExhaustiveMatchError(type);
  }
  record->Serialize(fields);
}

/// At the end of a tab, after the objects that were saved in it.
constexpr std::uint32_t kAfterTheSavedOnes = std::numeric_limits<std::uint32_t>::max();

bool IsOutOfReach(const ObjectInit& object, const ItemPositionSaveData& position) {
  const bool isAway =
      std::holds_alternative<LocationInTab>(position) || std::holds_alternative<GravityChamberSavePosition>(position);
  return isAway && !MayLeaveTheHouse(object);
}

/// For a damaged record that takes furniture out of the house: it would be marked as elsewhere, out of a finger's reach
/// and saved with that place again, while it stands in the house.
void KeepInTheHouse(ObjectInit& object, const ItemPositionSaveData& position) {
  object.maybeSpecialLocationRx().Set(None);
  GamePlaySaving::SetAside();
  Log::Error(FormatText("`{}` cannot be moved, so it stays in the house rather than at {}. The save is kept aside.",
                        object.name(), position));
}

void PutIntoTab(ObjectInit& object, const LocationInTab& location) {
  IStorageTray* tray = object.commonArgs().storageTray;
  if (tray && tray->LoadObject(location, object)) return;
  PutAside(object, FormatText("Tab for object placed in character selection was not found for `{}`. Location={}",
                              object.name(), location));
}

void PutIntoChamber(ObjectInit& object, const GravityChamberSavePosition& position) {
  const ObjectInit* found = object.resolver().TryGetObjectById(position.id);
  IGravityChamber* chamber = found ? found->GetProperty<IGravityChamber>() : nullptr;
  if (!chamber) {
    return PutAside(object, FormatText("Gravity chamber `{}` was not found for `{}`!", position.id, object.name()));
  }
  chamber->AddObjectFromSave(object);
  object.transform().SetLocalPosition(position.localPosition);
  object.transform().SetLocalAngle(position.localRotation);
}

}  // namespace

void PutAside(ObjectInit& object, const std::string& problem) {
  GamePlaySaving::SetAside();
  // The tray gives it its new place once all have been loaded.
  object.maybeSpecialLocationRx().Set(None);
  if (!MayLeaveTheHouse(object)) return Log::Error(problem + " It stays in the house, and the save is kept aside.");
  IStorageTray* tray = object.commonArgs().storageTray;
  const Option<TabId> fallback = tray ? tray->fallbackTab() : None;
  if (fallback && tray->LoadObject({*fallback, kAfterTheSavedOnes}, object)) {
    return Log::Error(FormatText("{} It goes into tab `{}`, and the save is kept aside.", problem, fallback->id));
  }
  Log::Error(problem + " The save is kept aside.");
}

std::string ISaveData::ToString() const { return FormatText("[{} record of {}]", GetDataType(), GetLocation()); }

void ISaveData::Restore(ObjectInit& object, const RestoreContext& context) const {
  const Option<ItemPositionSaveData> position = GetObjectWorldPosition();
  if (position && IsOutOfReach(object, *position)) KeepInTheHouse(object, *position);
  if (GetDataType() != SaveDataType::Empty) object.SetStateFromSave(*this, context);
}

std::string ISaveData::DescribeMismatch(const ObjectInit&) const { return MismatchText("Init"); }

std::string ISaveData::MismatchText(std::string_view expected) const {
  return FormatText("Error setting up save from {}. Init is not of {} type.", *this, expected);
}

void RecordFormat<SaveDataPtr>::Transfer(RecordValue value, SaveDataPtr& record) { TransferTagged(value, record); }

void RecordFormat<PropertySaveDataPtr>::Transfer(RecordValue value, PropertySaveDataPtr& record) {
  TransferTagged(value, record);
}

const PropertySaveDataPtr& EmptySaveData::instance() {
  static const PropertySaveDataPtr kInstance = std::make_shared<EmptySaveData>();
  return kInstance;
}

Option<Vector3> RestoreContext::GetSavedLocalPosition(const ObjectId& id) const {
  const ISaveData* record = getSaveData(id);
  if (!record) return None;
  return record->GetObjectWorldPosition().FlatMap(&ItemPositionSaveData::AsLocalPosition);
}

void BaseSaveData::Serialize(RecordFields& fields) {
  fields.Add("loc", objectLocation);
  position.Serialize(fields);
  if (fields.isReading() && fields.isFromAFile() && std::holds_alternative<Vector3>(position)) {
    positionRead = fields.Where("pos");
  }
}

void BaseSaveData::ApplyPosition(ObjectInit& object) const {
  if (IsOutOfReach(object, position)) return;
  Match(
      position, [&](const LocationInTab& location) { PutIntoTab(object, location); },
      [&](const GravityChamberSavePosition& afloat) { PutIntoChamber(object, afloat); },
      [&](const auto&) { object.transform().SetLocalPosition(*position.AsLocalPosition()); });
}

std::string BaseSaveData::ToString() const {
  return FormatText("[objectLocation={},position={}", objectLocation, position);
}

}  // namespace Vozira
