/*
 * Makes the ids of spawned objects and moves ids to and from records. A new id joins its
 * template's address to a random GUID, and one transfer routine serves both reading and writing.
 */
#include "game/save/object_id.h"

#include <fmt/format.h>

#include "core/random.h"

namespace Vozira {
namespace {

/// A random GUID, with the version and variant digits that say so.
std::string NewGuid() {
  const std::uint64_t high = Random::Bits();
  const std::uint64_t low = Random::Bits();
  // The shift binds before the "or", so 14 random bits land on 0x8000 and the fourth group runs
  // from 8000 to bfff.
  return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, high >> 16 & 0xFFFF, high & 0xFFF,
                     0x8000 | low >> 50, low & 0xFFFF'FFFF'FFFF);
}

}  // namespace

SpawnableObjectId SpawnableObjectId::Generate(const TemplateAddress& templateAddress) {
  return {templateAddress.v + "%" + NewGuid()};
}

std::string ObjectId::ToString() const { return FormatText("{}({})", _type, _text); }

std::vector<ObjectId> PresentIds(const std::vector<SavedId>& ids) {
  std::vector<ObjectId> present;
  for (const SavedId& id : ids) {
    if (id) present.push_back(*id);
  }
  return present;
}

void RecordFormat<SavedId>::Transfer(RecordValue value, SavedId& id) {
  const ObjectId written = id.Take().GetOrDefault();
  // An id with empty text is written like no id at all, before any object is begun.
  if (value.isReading() ? value.isBlank() : written.text().empty()) return;

  ObjectIdType type = written.GetObjectIdType();
  std::string text = value.isReading() ? "" : written.text();
  RecordFields fields = value.AsObject();
  fields.Add("t", type);
  fields.AddOrDefault("v", text);
  if (text.empty()) return;

  // Writing comes through here too, and puts back the id taken above.
  switch (type) {
    case ObjectIdType::SpawnableObjectId: return void(id = ObjectId(SpawnableObjectId{text}));
    case ObjectIdType::StaticObjectId: return void(id = ObjectId(StaticObjectId{text}));
  }
  throw ExhaustiveMatchError(type);
}

}  // namespace Vozira
