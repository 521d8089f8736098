#pragma once

#include <memory>

#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/object_init.h"
#include "reactive/subscription.h"

namespace Vozira {

/// What a testing machine shows while it tests.
class ITestingProcess {
 public:
  virtual ~ITestingProcess() = default;
  virtual void Describe(Fields&) {}
  virtual void SetTestingEnabled(bool isEnabled) = 0;
};

/// Shows a scene of viruses under the lens, whose own animations are the test, while testing is on.
class TestingProcessVirus final : public ITestingProcess {
 public:
  void Describe(Fields& fields) override;
  void SetTestingEnabled(bool isEnabled) override;

 private:
  Handle<Entity> _virusTesting;
};

/// The plate in a testing machine.
using TestingMachineSaveData = NestedHolderDeviceSaveData<SaveDataType::TestingMachine>;

/// A medical analyser. It tests while the first plate in its holder holds something, and keeps no result.
class TestingMachine final : public InteractableObjectBase {
 public:
  using SaveData = TestingMachineSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class TestingMachineInit;

  SnapperHolder _snapperHolder;
  std::unique_ptr<ITestingProcess> _testActions;
};

/// The running side of a testing machine.
class TestingMachineInit final : public ObjectInit {
 public:
  TestingMachineInit(TestingMachine& backing, const ObjectInitArgs& args);

  void OfferProperties(PropertyQuery& query) override;
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;

 private:
  void OnNewObjectSnapped(const SharedList<SnappedState>& currentlySnapped);

  TestingMachine& _backing;
  Subscription _testingPlateSubscription;  ///< To the plate that is watched, while there is one.
};

}  // namespace Vozira
