#pragma once

#include <memory>

#include "game/actions/clickable_part.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/object_init.h"
#include "game/states/clickable_part_door.h"

namespace Vozira {

/// Whether the washing machine's door was open, and what was in its drum.
struct WashingMachineSaveData final : LocatedSaveData {
  bool isDoorOpened = false;
  SnapperHolder::SaveData holderData;

  SaveDataType GetDataType() const override { return SaveDataType::WashingMachine; }
  void Serialize(RecordFields& fields) override;
  std::vector<ObjectId> GetReferencedObjectIds() const override { return holderData.GetReferencedObjectIds(); }
};

/// A washing machine: with its door shut, its button runs a wash, and what can be washed in the drum comes out clean.
class WashingMachine final : public InteractableObjectBase {
 public:
  using SaveData = WashingMachineSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class WashingMachineInit;

  Handle<ClickablePartDoor> _door;
  Handle<ClickablePart> _button;
  SnapperHolder _snapperHolder;
};

/// The running side of a washing machine.
class WashingMachineInit final : public ObjectInit {
 public:
  WashingMachineInit(WashingMachine& backing, const ObjectInitArgs& args);

  void OfferProperties(PropertyQuery& query) override;
  /// Itself and its parts, whatever its state.
  bool OffersFixedProperties() const override { return true; }
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;
  /// The door while no wash runs, and the button while the door is shut.
  Option<std::vector<ClickableData>> GetActiveClickableParts() override;

  ClickablePartDoorInit& door() const { return *_door; }
  ClickablePartInit& button() const { return *_button; }

 private:
  void CleanSnappedObjects() const;

  WashingMachine& _backing;
  std::shared_ptr<ClickablePartDoorInit> _door;
  std::shared_ptr<ClickablePartInit> _button;
};

}  // namespace Vozira
