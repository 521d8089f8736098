/*
 * Keeps sets of object handles in a map by slot. A slot comes into being with the first Add to it
 * and goes only with Clear, so one that Find returns has been given at least one object, though
 * its handles may have died since.
 */
#include "game/tutorials/locations_storage.h"

#include "core/errors.h"
#include "core/text.h"
#include "game/objects/object_init.h"

namespace Vozira {

void LocationsStorage::Add(ObjectInit& object, ObjectIdentifier slot) { _slots[slot].Add(Handle(object)); }

void LocationsStorage::CopyTo(ObjectInit& object, ObjectIdentifierPointer pointer) {
  switch (pointer) {
    case ObjectIdentifierPointer::None: return;
    case ObjectIdentifierPointer::Object1: return Add(object, ObjectIdentifier::Object1);
    case ObjectIdentifierPointer::Object2: return Add(object, ObjectIdentifier::Object2);
  }
  // Each named case returns, so only a value outside the enumeration gets here.
  throw ExhaustiveMatchError(pointer);
}

const LocationsStorage::Objects* LocationsStorage::Find(ObjectIdentifier slot) const {
  const auto found = _slots.find(slot);
  // The pointer leads into the map: adding to another slot leaves it valid, Clear does not.
  return found == _slots.end() ? nullptr : &found->second;
}

bool LocationsStorage::Contains(ObjectIdentifier slot, ObjectInit& object) const {
  const Objects* objects = Find(slot);
  return objects && objects->contains(Handle(object));
}

std::string LocationsStorage::ToString() const {
  std::string text = "LocationsStorage(\n";
  bool first = true;
  for (const auto& [slot, objects] : _slots) {
    std::string names;
    for (const Handle<ObjectInit>& object : objects) {
      if (!names.empty()) names += ",";
      names += object ? object->name() : "NULL";
    }
    if (!first) text += ",\n";
    first = false;
    // A dead object and a living one named Cup in the first slot read [Object1->NULL,Cup].
    text += FormatText("  [{0}->{1}]", slot == ObjectIdentifier::Object1 ? "Object1" : "Object2", names);
  }
  return text + "\n)";
}

}  // namespace Vozira
