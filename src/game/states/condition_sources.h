// What a property, or a kind of object, implements so that requirements can ask about it.
#pragma once

#include "game/objects/property.h"
#include "game/states/condition_records.h"
#include "reactive/rx_val.h"

namespace Vozira {

/// Has doors that open.
class IReportsOpenDoors : public virtual IProperty {
 public:
  virtual IRxVal<DoorIsOpenCondition> isAnyDoorOpened() const = 0;
};

/// Is a door with a lock.
class IReportsLock : public virtual IProperty {
 public:
  virtual IRxVal<DoorIsLockedCondition> isLocked() const = 0;
};

/// Holds drinks.
class IReportsLiquid : public virtual IProperty {
 public:
  virtual IRxVal<HasLiquidCondition> hasLiquidCondition() const = 0;
};

}  // namespace Vozira
