#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/objects/forwarders.h"
#include "game/objects/serialized_interactable.h"
#include "game/states/clickable_part_door.h"
#include "game/states/condition_sources.h"

namespace Vozira {

/// The doors of an object. What lies on its inner surfaces appears as the first door starts to open, and is hidden once
/// the last has shut.
class Door : public ISerializedInteractable, public IClickablePartSerializedInteractable, public IReportsOpenDoors {
 public:
  /// Which doors were open, in order.
  struct SaveData final : ISerializedInteractableSaveData {
    SerializedPropertyType GetDataType() const override { return SerializedPropertyType::Door; }
    void Serialize(RecordFields& fields) override;
    void ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const override;

    std::vector<bool> areDoorsOpened;
  };

  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;
  void PostLoad(const PostLoadInitCommonArgs&) override { SetSaveData(); }

  const std::vector<std::shared_ptr<ClickablePartDoorInit>>& initDoors() const { return _initDoors; }
  std::vector<ClickableData> GetActiveClickableParts() override;
  IRxVal<DoorIsOpenCondition> isAnyDoorOpened() const override;

  // While any id blocks them, the doors run their blocked actions and stay as they are.
  void Disable(std::string_view blockerId);
  void Enable(std::string_view blockerId);

  PropertySaveDataPtr CreateSaveData() const override { return std::make_shared<SaveData>(CreateRecord()); }
  SaveData CreateRecord() const;
  /// Keeps the record until post-load.
  void SetStateFromSave(const SaveData& record) { _savedDoors = record.areDoorsOpened; }
  /// Clicks each door of the kept record open, and a closed one shut again, immediately.
  void SetSaveData();

 private:
  void CheckOpeningDoors(const ClickablePartDoorInit& clicked);
  void CheckClosingDoors(const ClickablePartDoorInit& clicked);
  std::vector<ISurface*> InnerSurfaces() const;
  void ApplyBlockers() const;

  std::vector<Handle<ClickablePartDoor>> _doors;
  /// Without them, the object's own surface is the inner one.
  Option<std::vector<Handle<SurfaceForwarder>>> _maybeSurfaceForwarders;

  std::vector<std::shared_ptr<ClickablePartDoorInit>> _initDoors;
  std::set<const ClickablePartDoorInit*> _swinging;
  std::set<std::string, std::less<>> _blockers;
  std::vector<bool> _savedDoors;
};

/// Lets content point at an object's doors.
class DoorForwarder final : public CustomInteractableObjectForwarder<Door> {};

}  // namespace Vozira
