#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/save/save_data.h"

namespace Vozira {

/// What the default house says of one object. It serves as a record of any kind, because it holds only differences:
/// the object makes a record of itself as it was built, and is restored from that with the differences laid over it.
struct LayoutRecord final : ISaveData {
  /// Something that the object carries, and where, measured from the object's own origin.
  struct Load {
    ObjectId id;
    Option<Vector2> place;  ///< None leaves it to the holder.
  };

  SaveDataType GetDataType() const override { return SaveDataType::Empty; }
  const ObjectLocation& GetLocation() const override { return location; }
  Option<ItemPositionSaveData> GetObjectWorldPosition() const override { return position; }
  /// Throws: the objects write their own records.
  void Serialize(RecordFields& fields) override;
  /// Throws SaveFormatError for a key that the object's record does not have.
  void Restore(ObjectInit& object, const RestoreContext& context) const override;

  std::string file;
  ObjectLocation location;
  /// None for an object that stays where the scene or its carrier puts it.
  Option<ItemPositionSaveData> position;
  /// An object of keys. Each replaces the first of its name in the record; one that begins with "/" is a whole path.
  std::shared_ptr<const Json> keys;
  std::vector<Load> loads;
};

}  // namespace Vozira
