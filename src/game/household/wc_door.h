#pragma once

#include <memory>
#include <vector>

#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/forwarders.h"
#include "game/objects/object_init.h"
#include "game/states/door.h"

namespace Vozira {

/// Which of the WC's doors were open, in order.
struct WCDoorSaveData final : PositionedSaveData {
  std::vector<bool> areDoorsOpened;

  SaveDataType GetDataType() const override { return SaveDataType::WCDoor; }
  void Serialize(RecordFields& fields) override;
};

/// The door of a WC, with a sign that shows red while a doll is inside and green while it is free. The sign is looked
/// at when the house loads and when the door is touched.
class WCDoor final : public InteractableObjectBase {
 public:
  using SaveData = WCDoorSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class WCDoorInit;

  std::vector<Handle<SnapperHolderForwarder>> _characterSnapperHolders;
  std::vector<Handle<SurfaceForwarder>> _surfaces;
  Door _door;
  Handle<Transform> _redSign;
  Handle<Transform> _greenSign;
};

/// The running side of a WC door.
class WCDoorInit final : public ObjectInit {
 public:
  WCDoorInit(WCDoor& backing, const ObjectInitArgs& args);

  void OfferProperties(PropertyQuery& query) override;
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;
  Option<std::vector<ClickableData>> GetActiveClickableParts() override;

  /// Shows the sign for whether a doll sits or stands inside, on anything that is in there too.
  void CheckForCharacter() const;

 private:
  WCDoor& _backing;
};

}  // namespace Vozira
