// What garments and headgear have in common while nobody wears them.
#pragma once

#include "game/interaction/drag/draggable.h"
#include "game/interaction/snap/snapper.h"
#include "game/states/object_state_controller.h"

namespace Vozira {

/// A thing to wear. Its kind names the dragged transform and the fall settings.
class Wearable : public InteractableObjectBase {
 public:
  void Describe(Fields& fields) override;

  Transform& dragTransform() const { return *_drag.draggingTransform; }

 protected:
  DraggableSetup _drag{.scaleOnPickUp = None};

 private:
  friend class WearableInit;

  std::vector<SnapperSnapType> _snapTypes;
  ObjectStateController::States _states;
  std::uint32_t _weight = 0;
};

/// It is dragged, snapped and given states like any other thing, and saves only where it is.
class WearableInit : public ObjectInit, public ForwardingSnapper {
 public:
  void OfferProperties(PropertyQuery& query) override;
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) final;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;

 protected:
  WearableInit(const Wearable& backing, const ObjectInitArgs& args);

  template <class Record>
  SaveDataPtr CreateRecord() const {
    auto record = std::make_shared<Record>();
    record->baseSaveData = CreateBaseSaveData();
    return record;
  }

 private:
  ICustomSnapper& innerSnapper() const final { return _snapper; }

  mutable Snapper _snapper;
  Draggable _draggable;
  ObjectStateController _stateController;
};

}  // namespace Vozira
