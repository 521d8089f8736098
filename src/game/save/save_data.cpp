/*
 * Reads and writes the tagged records of objects and their properties, and puts an object back
 * where its record says. A read makes the record registered under "t" and lets it read its own
 * keys. `Restore` checks whether the object may go to its saved place, hands it its state, and
 * lines it up to fall if it was waiting; `ApplyPosition` does the placing. When a place cannot be
 * used, the save is set aside, the error is logged, and the object stays in the house or goes into
 * a fallback tab.
 */
#include "game/save/save_data.h"

#include <cmath>
#include <limits>

#include "core/log.h"
#include "core/math_exts.h"
#include "core/option_exts.h"
#include "engine/content/content.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/interaction/storage_tray.h"
#include "game/objects/capabilities/devices.h"
#include "game/objects/object_init.h"
#include "game/objects/object_resolver.h"
#include "game/save/game_play_saving.h"
#include "game/save/record_registry.h"

namespace Vozira {
namespace {

// "t" goes first because it decides which record the other keys belong to. Its number is the name
// in the registry: 16 is looked up as "16" in this family. The cast to the enum checks nothing, so
// an unknown number is caught by that lookup and throws.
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

/// Why the object cannot go where a damaged record puts it, if it cannot: furniture stays in the house, and so does
/// what hangs on a wire, which would take its wire out of the house with it.
Option<std::string_view> WhyOutOfReach(const ObjectInit& object, const ItemPositionSaveData& position) {
  // Only a tab or a chamber counts as leaving the house, so the other kinds of position pass
  // unchecked; a tab has to pass both tests.
  const bool isInTab = std::holds_alternative<LocationInTab>(position);
  if ((isInTab || std::holds_alternative<GravityChamberSavePosition>(position)) && !MayLeaveTheHouse(object)) {
    return "cannot be moved";
  }
  if (isInTab && !CanBePlacedIntoCharacterSelection(object)) return "cannot go into the tray";
  return None;
}

bool IsOutOfReach(const ObjectInit& object, const ItemPositionSaveData& position) {
  return WhyOutOfReach(object, position).isSome();
}

void PutIntoTab(ObjectInit& object, const LocationInTab& location) {
  IStorageTray* tray = object.commonArgs().storageTray;
  // `LoadObject` tells whether the tray took the object; without a tray, or on a refusal,
  // `PutAside` looks for another place.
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
  // Set after the chamber has taken the object, so the saved position and angle have the last
  // word.
  object.transform().SetLocalPosition(position.localPosition);
  object.transform().SetLocalAngle(position.localRotation);
}

/// About z, keeping any turn about the other axes. One that is turned so already, as what carries it turned it, is left
/// as it is, to the last bit.
void TurnTo(Transform& transform, float degrees) {
  constexpr float kTurnedSo = 1e-3f;
  constexpr float kFullTurn = 360;
  // Angles a full turn apart are the same: -90 and 270 differ by 360, which leaves 0, and 359.9995
  // and 0 are 0.0005 apart the short way round, so both pairs count as turned already.
  const float apart = std::fmod(std::abs(transform.localAngle() - degrees), kFullTurn);
  if (std::min(apart, kFullTurn - apart) < kTurnedSo) return;
  transform.SetLocalEulerAngles(WithZ(transform.localEulerAngles(), degrees));
}

}  // namespace

void KeepInTheHouse(ObjectInit& object, const std::string& problem) {
  object.maybeSpecialLocationRx().Set(None);
  GamePlaySaving::SetAside();
  Log::Error(problem + " The save is kept aside.");
}

void PutAside(ObjectInit& object, const std::string& problem) {
  GamePlaySaving::SetAside();
  // The tray gives it its new place once all have been loaded.
  object.maybeSpecialLocationRx().Set(None);
  if (!MayGoIntoTheTray(object)) return Log::Error(problem + " It stays in the house, and the save is kept aside.");
  IStorageTray* tray = object.commonArgs().storageTray;
  // Full only when there is a tray, so the next line can use `tray` without a check of its own.
  const Option<TabId> fallback = tray ? tray->fallbackTab() : None;
  if (fallback && tray->LoadObject({*fallback, kAfterTheSavedOnes}, object)) {
    return Log::Error(FormatText("{} It goes into tab `{}`, and the save is kept aside.", problem, fallback->id));
  }
  Log::Error(problem + " The save is kept aside.");
}

std::string ISaveData::ToString() const { return FormatText("[{} record of {}]", GetDataType(), GetLocation()); }

void ISaveData::Restore(ObjectInit& object, const RestoreContext& context) const {
  const Option<ItemPositionSaveData> position = GetObjectWorldPosition();
  // A refused place does not end the restore: the object still gets its state and may still wait
  // to fall.
  if (const Option<std::string_view> why = position ? WhyOutOfReach(object, *position) : None) {
    KeepInTheHouse(object,
                   FormatText("`{}` {}, so it stays in the house rather than at {}.", object.name(), *why, *position));
  }
  if (GetDataType() != SaveDataType::Empty) object.SetStateFromSave(*this, context);
  // It falls when its storey is first seen, as it would have without the save.
  if (WaitsToFall()) context.commonArgs.sortingEventHandler.waitingToFall.emplace_back(object);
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

// None stands for three cases: no record, a record without a position, and a position that has no
// local form.
Option<Vector3> RestoreContext::GetSavedLocalPosition(const ObjectId& id) const {
  const ISaveData* record = getSaveData(id);
  if (!record) return None;
  return record->GetObjectWorldPosition().FlatMap(&ItemPositionSaveData::AsLocalPosition);
}

void RestoreContext::TurnAsSaved(const ObjectId& id, ObjectInit& object) const {
  const ISaveData* record = getSaveData(id);
  if (const Option<float> turn = record ? record->GetSavedTurn() : None) TurnTo(object.transform(), *turn);
}

void BaseSaveData::Serialize(RecordFields& fields) {
  fields.Add("loc", objectLocation);
  position.Serialize(fields);
  // Turn and fall belong only to a plain position, so the position has to be read first. For the
  // other kinds both are cleared, when writing too.
  if (std::holds_alternative<Vector3>(position)) {
    fields.AddIfSome("rot", turn);
    // An empty option writes no key, so "fall" appears only when the object waits, and a missing
    // key reads as false.
    Option<bool> falls = Opt(waitsToFall, true);
    fields.AddIfSome("fall", falls);
    waitsToFall = falls.GetOrElse(false);
  } else {
    turn = None;
    waitsToFall = false;
  }
  if (fields.isReading() && fields.isFromAFile() && std::holds_alternative<Vector3>(position)) {
    // Kept as text now, because the JSON that `Where` climbs through is gone once the read ends.
    positionRead = fields.Where("pos");
  }
}

void BaseSaveData::ApplyPosition(ObjectInit& object) const {
  // `Restore` logs this case, so here the object is just left where it is.
  if (IsOutOfReach(object, position)) return;
  Match(
      position, [&](const LocationInTab& location) { PutIntoTab(object, location); },
      [&](const GravityChamberSavePosition& afloat) { PutIntoChamber(object, afloat); },
      [&](const NestedItemPosition& nested) { object.transform().SetLocalPosition(Vector3(nested.position, 0)); },
      [&](const Vector3& local) {
        Transform& transform = object.transform();
        transform.SetLocalPosition(local);
        if (turn) TurnTo(transform, *turn);
      });
}

std::string BaseSaveData::ToString() const {
  return FormatText("[objectLocation={},position={}", objectLocation, position);
}

}  // namespace Vozira
