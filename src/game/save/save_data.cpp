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

/// A save that names a tab which the tray does not have is damaged: it is kept, and the object goes where a child finds
/// it, rather than lie far from the house, parked, and be saved again with the same tab.
bool PutIntoFallbackTab(IStorageTray& tray, ObjectInit& object, const LocationInTab& location) {
  const Option<TabId> fallback = tray.fallbackTab();
  if (!fallback) return false;
  Log::Error(FormatText("The storage tray has no tab `{}`, so `{}` goes into tab `{}`. The save is kept aside.",
                        location.tabId.id, object.name(), fallback->id));
  GamePlaySaving::SetAside();
  return tray.LoadObject({*fallback, kAfterTheSavedOnes}, object);
}

void PutIntoTab(ObjectInit& object, const LocationInTab& location) {
  IStorageTray* tray = object.commonArgs().storageTray;
  if (tray && (tray->LoadObject(location, object) || PutIntoFallbackTab(*tray, object, location))) return;
  Log::Error(FormatText(
      "Tab for object placed in character selection was not found, object's position will not be set! Location={}",
      location));
}

void PutIntoChamber(ObjectInit& object, const GravityChamberSavePosition& position) {
  const ObjectInit* found = object.resolver().TryGetObjectById(position.id);
  IGravityChamber* chamber = found ? found->GetProperty<IGravityChamber>() : nullptr;
  if (!chamber) {
    Log::Error(FormatText("Gravity chamber `{}` was not found for `{}`!", position.id, object.name()));
    return;
  }
  chamber->AddObjectFromSave(object);
  object.transform().SetLocalPosition(position.localPosition);
  object.transform().SetLocalAngle(position.localRotation);
}

}  // namespace

std::string ISaveData::ToString() const { return FormatText("[{} record of {}]", GetDataType(), GetLocation()); }

void ISaveData::Restore(ObjectInit& object, const RestoreContext& context) const {
  if (GetDataType() != SaveDataType::Empty) object.SetStateFromSave(*this, context);
}

std::string ISaveData::DescribeMismatch(const ObjectInit&) const {
  return FormatText("Error setting up save from {}. Init is not of Init type.", *this);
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
}

void BaseSaveData::ApplyPosition(ObjectInit& object) const {
  Match(
      position, [&](const LocationInTab& location) { PutIntoTab(object, location); },
      [&](const GravityChamberSavePosition& afloat) { PutIntoChamber(object, afloat); },
      [&](const auto&) { object.transform().SetLocalPosition(*position.AsLocalPosition()); });
}

std::string BaseSaveData::ToString() const {
  return FormatText("[objectLocation={},position={}", objectLocation, position);
}

}  // namespace Vozira
