// The records in which objects are saved.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/save/item_position.h"
#include "game/save/object_location.h"

namespace Vozira {

class ObjectInit;
struct PostLoadInitCommonArgs;
struct RestoreContext;

/// The "t" of an object's record. Saves hold these numbers, so they never change.
enum class SaveDataType {
  Character = 0,
  Custom = 1,
  Clothing = 2,
  WashingMachine = 3,
  ObjectSpawner = 4,
  Stage = 5,
  HologramBoard = 6,
  Headgear = 7,
  GardenZone = 8,
  GardenPlant = 9,
  LiquidMachine = 10,
  GardenSeedBag = 11,
  LaptopAndChair = 12,
  Trashcan = 13,
  LockableDoor = 14,
  Football = 15,
  WCDoor = 16,
  PremiumSpawner = 17,
  PhotoCameraPhoto = 18,
  PhotoCamera = 19,
  DnaEditor = 20,
  GravityChamber = 21,
  DirtController = 22,
  Dirt = 23,
  TestingMachine = 24,
  Scale = 25,
  Treadmill = 26,
  DripHolder = 27,
  AdjustableChair = 28,
  ObjectPrinter = 29,
  MovingRobot = 30,
  RemoteCar = 31,
  Ambulance = 32,
  Empty = 100,
};

/// A record was handed to an object of another kind.
struct WrongRecordError : Exception {
  WrongRecordError() : Exception("The record belongs to another kind of object.") {}
};

/// The saved state of one object. A kind of record is readable once `AddSaveRecords` has been told of it.
class ISaveData {
 public:
  virtual ~ISaveData() = default;

  virtual SaveDataType GetDataType() const = 0;
  virtual const ObjectLocation& GetLocation() const = 0;
  /// Its keys after "t".
  virtual void Serialize(RecordFields& fields) = 0;
  virtual std::vector<ObjectId> GetReferencedObjectIds() const { return {GetLocation().GetObjectId()}; }
  virtual Option<ItemPositionSaveData> GetObjectWorldPosition() const { return None; }
  /// Degrees about z on what carries it, beside a plain position, where the record turns it.
  virtual Option<float> GetSavedTurn() const { return None; }
  /// Whether it was saved in the air, where it waited for its storey to be entered to fall.
  virtual bool WaitsToFall() const { return false; }
  virtual std::string ToString() const;

  /// Gives the object the state that this record holds.
  virtual void Restore(ObjectInit& object, const RestoreContext& context) const;
  /// What the log says when `object` is of another kind than this record.
  virtual std::string DescribeMismatch(const ObjectInit& object) const;

  /// For `SetStateFromSave`. Throws WrongRecordError, which the registry reports.
  template <class Record>
  const Record& As() const {
    if (const auto* record = dynamic_cast<const Record*>(this)) return *record;
    throw WrongRecordError();
  }

 protected:
  /// "Error setting up save from [record]. Init is not of `expected` type."
  std::string MismatchText(std::string_view expected) const;
};

using SaveDataPtr = std::shared_ptr<ISaveData>;

/// "t", and then the keys of the record of that type.
template <>
struct RecordFormat<SaveDataPtr> {
  static void Transfer(RecordValue value, SaveDataPtr& record);
};

/// What an object can reach while its record is applied: every object exists by then, and none is post-loaded.
struct RestoreContext {
  const PostLoadInitCommonArgs& commonArgs;
  /// The record of any object, saved or made from its state in the scene. Null for an unknown id.
  std::function<const ISaveData*(const ObjectId&)> getSaveData;

  /// Where the object's own record puts it on whatever carries it.
  Option<Vector3> GetSavedLocalPosition(const ObjectId& id) const;
  /// Turns it on what carries it as its record says, if the record turns it. A carrier calls it once it holds it.
  void TurnAsSaved(const ObjectId& id, ObjectInit& object) const;
};

/// For a record that takes an object out of the house where it cannot go, as in a damaged save: it would be marked as
/// elsewhere, out of a finger's reach and saved with that place again, while it stands in the house. It stays where it
/// is. The save is kept for whoever looks into it. `problem` is logged.
void KeepInTheHouse(ObjectInit& object, const std::string& problem);

/// For an object whose saved place is not there, as in a damaged save: rather than lie far from the house, where the
/// load parked it, or on nothing, and be saved again with that place, it goes to the end of the tray's first tab, where
/// a child finds it. The save is kept for whoever looks into it. `problem` is logged.
void PutAside(ObjectInit& object, const std::string& problem);

/// The identity and position that most records begin with.
struct BaseSaveData {
  ObjectLocation objectLocation;
  ItemPositionSaveData position;
  /// Degrees about z, on whatever carries it, beside a plain position, where a load would not turn it so by itself.
  /// Without it, a load leaves the object at the turn that it was built with.
  Option<float> turn;
  /// Let fall on a storey that was not drawn, it hangs where it was let go until the storey is entered: "fall", there
  /// only when it waits, beside a plain position.
  bool waitsToFall = false;
  /// Where a plain position was read from a file, for a message if it proves to be out of a child's reach; empty
  /// otherwise.
  std::string positionRead;

  /// "loc", one position key, "rot" for the turn and "fall".
  void Serialize(RecordFields& fields);
  /// Puts the object where this says. A tab or a chamber that is not there is logged, and the object stays.
  void ApplyPosition(ObjectInit& object) const;
  std::string ToString() const;
};

/// Base of a record whose object cannot be moved. An override of `Serialize` calls this one where "loc" belongs.
struct LocatedSaveData : ISaveData {
  ObjectLocation location;

  const ObjectLocation& GetLocation() const final { return location; }
  void Serialize(RecordFields& fields) override { fields.Add("loc", location); }
};

/// Base of a record with a position. An override of `Serialize` calls this one where "loc" and the position belong.
struct PositionedSaveData : ISaveData {
  BaseSaveData baseSaveData;

  const ObjectLocation& GetLocation() const final { return baseSaveData.objectLocation; }
  Option<ItemPositionSaveData> GetObjectWorldPosition() const final { return baseSaveData.position; }
  Option<float> GetSavedTurn() const final { return baseSaveData.turn; }
  bool WaitsToFall() const final { return baseSaveData.waitsToFall; }
  void Serialize(RecordFields& fields) override { baseSaveData.Serialize(fields); }
};

/// The record of an object that has nothing to remember.
struct EmptySceneObjectSaveData final : LocatedSaveData {
  SaveDataType GetDataType() const override { return SaveDataType::Empty; }
};

}  // namespace Vozira
