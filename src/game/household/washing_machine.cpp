/*
 * Joins a door, a button and a holder for the drum into one machine. The door and the button bar
 * each other through the clickable parts handed out, and when the button finishes, what the holder
 * has snapped is cleaned. The door state, the holder's record and the location are saved, but a
 * running wash is not.
 */
#include "game/household/washing_machine.h"

#include "engine/content/fields.h"
#include "game/objects/capabilities/traits.h"

namespace Vozira {

void WashingMachineSaveData::Serialize(RecordFields& fields) {
  fields.Add("door", isDoorOpened);
  LocatedSaveData::Serialize(fields);
  // The holder's record, nested as a property record.
  PropertySaveDataPtr holder = std::make_shared<SnapperHolder::SaveData>(holderData);
  fields.Add("snap", holder);
  // When writing, the record is only a copy of the data, so there is nothing to bring back. When
  // reading, the pointer may come back null or with another kind of record; the cast gives null
  // for both, and the load stops with an error.
  if (fields.isReading()) {
    const auto* read = dynamic_cast<const SnapperHolder::SaveData*>(holder.get());
    if (!read) throw SaveFormatError("The washing machine's \"snap\" is not a holder's record.");
    holderData = *read;
  }
}

void WashingMachine::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("door", _door).Required();
  fields.Add("button", _button).Required();
  fields.Add("_snapperHolder", _snapperHolder);
}

std::unique_ptr<ObjectInit> WashingMachine::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<WashingMachineInit>(*this, args);
}

WashingMachineInit::WashingMachineInit(WashingMachine& backing, const ObjectInitArgs& args)
    : ObjectInit(args),
      _backing(backing),
      _door(std::make_shared<ClickablePartDoorInit>(*backing._door, *this)),
      _button(std::make_shared<ClickablePartInit>(*backing._button, *this)) {
  _backing._snapperHolder.Initialize(*this);
  // A wash whose actions failed has still run its course.
  _button->onFinish().Subscribe(tracker(), [this] { CleanSnappedObjects(); });
}

void WashingMachineInit::OfferProperties(PropertyQuery& query) {
  ObjectInit::OfferProperties(query);
  query.Offer(_backing._snapperHolder);
}

void WashingMachineInit::SetStateFromSave(const ISaveData& record, const RestoreContext& context) {
  const auto& saved = record.As<WashingMachineSaveData>();
  // A record with the door shut makes no call and leaves the door as it was built.
  if (saved.isDoorOpened) _door->Start(context.commonArgs, true);
  _backing._snapperHolder.SetStateFromSave(saved.holderData, context);
}

void WashingMachineInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  _backing._snapperHolder.PostLoad(commonArgs);
  ObjectInit::PostLoad(commonArgs);
}

SaveDataPtr WashingMachineInit::CreateSaveData() const {
  auto record = std::make_shared<WashingMachineSaveData>();
  record->isDoorOpened = _door->IsOpened().value();
  record->holderData = _backing._snapperHolder.CreateSaveData2();
  record->location = objectLocation();
  return record;
}

Option<std::vector<ClickableData>> WashingMachineInit::GetActiveClickableParts() {
  // Each part is judged by the state of the other. With the door open the button is off, and while
  // the button's actions run the door is off, so the drum cannot be opened during a wash.
  return std::vector<ClickableData>{{.init = _door, .canBeClicked = !_button->areTriggerActionsRunning()},
                                    {.init = _button, .canBeClicked = !_door->IsOpened().value()}};
}

void WashingMachineInit::CleanSnappedObjects() const {
  for (const SnappedState& entry : _backing._snapperHolder.currentlySnapped().value()) {
    const Handle<ObjectInit>& object = entry.holderData.snapperObject;
    // Entries with an empty handle, and objects that cannot be washed, are passed over.
    if (auto* washable = object ? object->GetProperty<IWashable>() : nullptr) washable->MakeClean();
  }
}

}  // namespace Vozira
