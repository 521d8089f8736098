/*
 * Switches a testing process on and off according to whether the first plate in the holder has
 * something in it. Two subscriptions are chained: one to the holder's list, made for the object's
 * life, and one to the current plate, replaced whenever that list changes. Whether a test is
 * running is not saved, only the location and the holder's contents.
 */
#include "game/devices/clinic/testing_machine.h"

#include "engine/content/fields.h"
#include "game/objects/capabilities/edibles.h"

namespace Vozira {

void TestingProcessVirus::Describe(Fields& fields) { fields.Add("_virusTesting", _virusTesting).Required(); }

// The entity is used without a null check, which is why its field is required.
void TestingProcessVirus::SetTestingEnabled(bool isEnabled) { _virusTesting->SetActive(isEnabled); }

void TestingMachine::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_snapperHolder", _snapperHolder);
  fields.Add("_testActions", _testActions).Required();
}

std::unique_ptr<ObjectInit> TestingMachine::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<TestingMachineInit>(*this, args);
}

TestingMachineInit::TestingMachineInit(TestingMachine& backing, const ObjectInitArgs& args)
    : ObjectInit(args), _backing(backing) {
  _backing._snapperHolder.Initialize(*this);
  _backing._snapperHolder.currentlySnapped().Subscribe(
      tracker(), [this](const SharedList<SnappedState>& snapped) { OnNewObjectSnapped(snapped); });
}

void TestingMachineInit::OfferProperties(PropertyQuery& query) {
  query.Offer(_backing._snapperHolder);
  ObjectInit::OfferProperties(query);
}

void TestingMachineInit::SetStateFromSave(const ISaveData& record, const RestoreContext& context) {
  const auto& saved = record.As<TestingMachineSaveData>();
  // A missing record, or one of another type, casts to null and leaves the holder untouched.
  if (const auto* holderRecord = dynamic_cast<const SnapperHolder::SaveData*>(saved.snapperHolderSave.get())) {
    _backing._snapperHolder.SetStateFromSave(*holderRecord, context);
  }
}

void TestingMachineInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  ObjectInit::PostLoad(commonArgs);
  _backing._snapperHolder.PostLoad(commonArgs);
}

SaveDataPtr TestingMachineInit::CreateSaveData() const {
  auto record = std::make_shared<TestingMachineSaveData>();
  record->location = objectLocation();
  record->snapperHolderSave = _backing._snapperHolder.CreateSaveData();
  return record;
}

// Only the first plate counts; what lies behind it waits until it is first.
void TestingMachineInit::OnNewObjectSnapped(const SharedList<SnappedState>& currentlySnapped) {
  // Dropped before anything else, or a plate that was taken out or moved back could still switch
  // the test.
  _testingPlateSubscription.Dispose();
  // An empty list gives a null plate, which takes the same way out as an object that holds no
  // liquid: the test goes off and nothing is watched.
  const Handle<ObjectInit> plate =
      currentlySnapped.empty() ? nullptr : (*currentlySnapped.begin()).holderData.snapperObject;
  const auto* container = plate ? plate->GetProperty<ILiquidContainer>() : nullptr;
  if (!container) return _backing._testActions->SetTestingEnabled(false);
  // From here on the plate itself drives the test, so filling or emptying it in place needs no
  // change in the holder.
  _testingPlateSubscription = container->hasSomethingInIt().Subscribe(
      tracker(), [this](bool hasSomething) { _backing._testActions->SetTestingEnabled(hasSomething); });
}

}  // namespace Vozira
