#include "game/save/layout_record.h"

#include "engine/system/json.h"
#include "game/objects/object_init.h"
#include "game/objects/object_resolver.h"

namespace Vozira {
namespace {

using JsonPath = Json::json_pointer;

Json ToJson(SaveDataPtr record) {
  Json json;
  RecordValue::Writing(json).Transfer(record);
  return json;
}

/// A member of the value itself comes before those deeper down.
Option<JsonPath> FindKey(const Json& value, const std::string& key) {
  if (value.contains(key)) return JsonPath() / key;
  if (!value.is_structured()) return None;
  for (const auto& member : value.items()) {
    if (const Option<JsonPath> rest = FindKey(member.value(), key)) return JsonPath() / member.key() / *rest;
  }
  return None;
}

/// A key that is not there may be one that records leave out while it is empty.
JsonPath PathOf(const Json& record, const std::string& key) {
  return key.starts_with('/') ? JsonPath(key) : FindKey(record, key).GetOrElse(JsonPath() / key);
}

void MoveOnto(const ObjectInit& carrier, const ObjectId& id, Vector2 place) {
  const ObjectInit* load = carrier.resolver().TryGetObjectById(id);
  if (load)
    load->transform().SetPosition({Vector2(carrier.transform().TransformPoint({place, 0})), load->position().z});
}

}  // namespace

void LayoutRecord::Serialize(RecordFields&) { throw InvalidStateError("The default house cannot be saved unbuilt."); }

void LayoutRecord::Restore(ObjectInit& object, const RestoreContext& context) const {
  if (const Vector3* place = position ? std::get_if<Vector3>(&*position) : nullptr) {
    object.transform().SetPosition(*place);
  }

  Json json = ToJson(object.CreateSaveData());
  for (const auto& [key, value] : keys->items()) json[PathOf(json, key)] = value;
  SaveDataPtr record;
  RecordValue::Reading(json).Transfer(record);

  // A holder without a placement animation leaves a thing where it finds it.
  for (const Load& load : loads) MoveOnto(object, load.id, {0, 0});
  record->Restore(object, context);
  for (const Load& load : loads) {
    if (load.place) MoveOnto(object, load.id, *load.place);
  }

  const Json understood = ToJson(record);
  for (const auto& [key, value] : keys->items()) {
    if (understood.contains(PathOf(json, key))) continue;
    throw SaveFormatError(FormatText("{}: the record of `{}` has no key `{}`. It is {}", file,
                                     location.GetSource().address(), key, WriteJson(understood)));
  }
}

}  // namespace Vozira
