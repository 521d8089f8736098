#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/ordered_set.h"
#include "engine/scene/handle.h"

namespace Vozira {

class ObjectInit;

/// The two places in which a tutorial step remembers the objects that it is about.
enum class ObjectIdentifier { Object1 = 1, Object2 = 2 };

/// Where a condition puts the object that it found, if anywhere.
enum class ObjectIdentifierPointer { None = 0, Object1 = 1, Object2 = 2 };

/// The objects that a step's conditions found, by slot. Objects may die while they are remembered: whoever reads a slot
/// checks each handle.
class LocationsStorage {
 public:
  using Objects = OrderedSet<Handle<ObjectInit>>;

  void Add(ObjectInit& object, ObjectIdentifier slot);
  /// Does nothing for `None`.
  void CopyTo(ObjectInit& object, ObjectIdentifierPointer pointer);
  void Clear() { _slots.clear(); }

  /// Null for a slot that holds nothing.
  const Objects* Find(ObjectIdentifier slot) const;
  bool Contains(ObjectIdentifier slot, ObjectInit& object) const;
  const std::map<ObjectIdentifier, Objects>& slots() const { return _slots; }
  bool empty() const { return _slots.empty(); }

  std::string ToString() const;

 private:
  std::map<ObjectIdentifier, Objects> _slots;
};

/// A step's storage once it has been chosen. Each choice makes its own, so that one step chosen twice is two values.
using SharedStorage = std::shared_ptr<const LocationsStorage>;

}  // namespace Vozira
