/*
 * Runs a WC's doors and sets a red or green sign by whether a character is inside. Occupants are
 * looked for in the snapper holders and on the surfaces listed in the backing object. The sign is
 * worked out anew after a load and at each request for the clickable parts, while only the doors'
 * state and the base data go into the record.
 */
#include "game/household/wc_door.h"

#include "engine/content/fields.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/surface.h"

namespace Vozira {
namespace {

// Accepts null, so a list of objects can be searched without a check first.
bool IsCharacter(const ObjectInit* object) { return object && object->HasProperty<ICharacter>(); }

bool HoldsCharacter(const IObjectGroup& group) {
  return std::ranges::any_of(group.GetAllSnappedObjects(), IsCharacter);
}

}  // namespace

void WCDoorSaveData::Serialize(RecordFields& fields) {
  PositionedSaveData::Serialize(fields);
  fields.Add("drs", areDoorsOpened);
}

void WCDoor::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_characterSnapperHolders", _characterSnapperHolders);
  fields.Add("_surfaces", _surfaces);
  fields.Add("_door", _door);
  fields.Add("_redSign", _redSign).Required();
  fields.Add("_greenSign", _greenSign).Required();
}

std::unique_ptr<ObjectInit> WCDoor::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<WCDoorInit>(*this, args);
}

WCDoorInit::WCDoorInit(WCDoor& backing, const ObjectInitArgs& args) : ObjectInit(args), _backing(backing) {
  _backing._door.Initialize(*this);
}

void WCDoorInit::OfferProperties(PropertyQuery& query) {
  ObjectInit::OfferProperties(query);
  query.Offer(_backing._door);
}

void WCDoorInit::SetStateFromSave(const ISaveData& record, const RestoreContext&) {
  // A record with more doors than there are is read as far as the doors go.
  Door::SaveData doors;
  doors.areDoorsOpened = record.As<WCDoorSaveData>().areDoorsOpened;
  _backing._door.SetStateFromSave(doors);
}

void WCDoorInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  _backing._door.PostLoad(commonArgs);
  // The record says nothing of the sign, so it has to be set from the occupants here.
  CheckForCharacter();
  ObjectInit::PostLoad(commonArgs);
}

SaveDataPtr WCDoorInit::CreateSaveData() const {
  auto record = std::make_shared<WCDoorSaveData>();
  record->baseSaveData = CreateBaseSaveData();
  record->areDoorsOpened = _backing._door.CreateRecord().areDoorsOpened;
  return record;
}

Option<std::vector<ClickableData>> WCDoorInit::GetActiveClickableParts() {
  // Nothing here subscribes to occupants coming and going; this request is what brings the sign up
  // to date after loading.
  CheckForCharacter();
  return _backing._door.GetActiveClickableParts();
}

// One character anywhere is enough: two empty seats and an occupied floor give red on and green
// off. With no holders or surfaces at all the sign is green. A forwarder that yields no property
// counts as empty.
void WCDoorInit::CheckForCharacter() const {
  bool isTaken = false;
  for (const SnapperHolderForwarder* holder : Living(_backing._characterSnapperHolders)) {
    if (const SnapperHolder* seat = holder->GetProperty()) isTaken |= HoldsCharacter(*seat);
  }
  for (const SurfaceForwarder* floor : Living(_backing._surfaces)) {
    if (const ISurface* surface = floor->GetProperty()) isTaken |= HoldsCharacter(*surface);
  }
  _backing._redSign->entity().SetActive(isTaken);
  _backing._greenSign->entity().SetActive(!isTaken);
}

}  // namespace Vozira
