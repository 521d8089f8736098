// What the devices that hand out one object at a time into a holder of their own share.
#pragma once

#include <string_view>

#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/spawning.h"

namespace Vozira {

/// How many objects such a device has made, and what its holder holds.
template <SaveDataType kType>
struct CountedHolderSaveData final : LocatedSaveData {
  int spawnedObjectsCount = 0;
  PropertySaveDataPtr holderSaveData;  ///< Null when the record had none.

  SaveDataType GetDataType() const override { return kType; }
  void Serialize(RecordFields& fields) override {
    LocatedSaveData::Serialize(fields);
    fields.AddWithin("indx", spawnedObjectsCount, kSavedCount);
    fields.AddOrDefault("hold", holderSaveData);
  }
};

/// Spawns the template at the holder's snap parent and snaps it on at once. A failure is logged with `logPrefix` and
/// answers null; an object that does not fit stays where it was spawned and is answered.
ObjectInit* SpawnIntoHolder(SnapperHolder& holder, const TemplateAddress& address, std::string_view logPrefix);

/// Puts back what the holder held, when the record has a holder's record.
template <SaveDataType kType>
void RestoreHolder(SnapperHolder& holder, const CountedHolderSaveData<kType>& record, const RestoreContext& context) {
  if (const auto* saved = dynamic_cast<const SnapperHolder::SaveData*>(record.holderSaveData.get())) {
    holder.SetStateFromSave(*saved, context);
  }
}

}  // namespace Vozira
