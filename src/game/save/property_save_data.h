// The records in which the properties of a composable object are saved.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/save/object_id.h"

namespace Vozira {

class CustomInteractableInit;
struct RestoreContext;

/// The "t" of a property's record. Saves hold these numbers, so they never change.
enum class SerializedPropertyType {
  TimedInteractable = 1,
  ObjectStateController = 2,
  SnapperHolder = 3,
  LiquidContainer = 4,
  OverlaySprites = 5,
  ToggleClickable = 6,
  Freezable = 7,
  Washable = 8,
  ColorChanger = 9,
  ButtonScroll = 10,
  ToggleClickDraggable = 11,
  Surface = 12,
  Door = 16,
  Burnable = 17,
  TransformOnCondition = 18,
  ManyVariantsProperty = 19,
  Food = 20,
  BurnerControl = 21,
  DisplayedNumber = 22,
  Empty = 1000,
};

/// The saved state of one property. A kind of record is readable once `AddSaveRecords` has been told of it.
class ISerializedInteractableSaveData {
 public:
  virtual ~ISerializedInteractableSaveData() = default;

  virtual SerializedPropertyType GetDataType() const = 0;
  /// Its keys after "t". A device may also call this to put them into its own record.
  virtual void Serialize(RecordFields& fields) = 0;
  virtual std::vector<ObjectId> GetReferencedObjectIds() const { return {}; }

  /// Hands the record to the object's first property of its class. Look that up with `GetPropertyForRecord` if a
  /// missing one is worth an error, and with `GetProperty` if not.
  virtual void ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const = 0;
};

using PropertySaveDataPtr = std::shared_ptr<ISerializedInteractableSaveData>;

/// "t", and then the keys of the record of that type.
template <>
struct RecordFormat<PropertySaveDataPtr> {
  static void Transfer(RecordValue value, PropertySaveDataPtr& record);
};

/// The record of a property that has nothing to remember.
struct EmptySaveData final : ISerializedInteractableSaveData {
  static const PropertySaveDataPtr& instance();

  SerializedPropertyType GetDataType() const override { return SerializedPropertyType::Empty; }
  void Serialize(RecordFields&) override {}
  void ApplyTo(CustomInteractableInit&, const RestoreContext&) const override {}
};

}  // namespace Vozira
