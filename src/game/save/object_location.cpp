/*
 * Tells where an object comes from, either the scene or a template, and turns that into ids, text
 * and record fields. A location holds one of two cases, and the methods ask for the scene case
 * first and take the other as spawnable. The last function reads a holder reference from field
 * data, where a single text is either a scene id or a template address.
 */
#include "game/save/object_location.h"

#include "core/option_exts.h"
#include "game/objects/object_init.h"
#include "game/objects/object_resolver.h"
#include "services/contracts/bundle_asset_ref.h"

namespace Vozira {

std::string SceneLocation::ToString() const { return FormatText("[SceneLocation: {}]", objectId); }

SpawnableLocation SpawnableLocation::GenerateNew(const TemplateAddress& templateAddress) {
  return {SpawnableObjectId::Generate(templateAddress), templateAddress};
}

std::string SpawnableLocation::ToString() const {
  return FormatText("[SpawnableLocation: {}, {}]", spawnableObjectId, templateAddress);
}

// The flag alone decides what the address text means, so for one reference either this or
// `AsTemplateAddress` gives a value, never both.
Option<StaticObjectId> InteractableObjectHolderRef::AsSceneObjectId() const {
  return Opt(_isSceneObject, StaticObjectId{_address});
}

Option<TemplateAddress> InteractableObjectHolderRef::AsTemplateAddress() const {
  return Opt(!_isSceneObject, TemplateAddress{_address});
}

std::string InteractableObjectHolderRef::ToString() const {
  return FormatText("InteractableObjectHolderRef(_address: {}, _isSceneObject: {})", _address, _isSceneObject);
}

ObjectId ObjectLocation::GetObjectId() const {
  return AsScene() ? ObjectId(AsScene()->objectId) : ObjectId(AsSpawnable()->spawnableObjectId);
}

// Unlike `GetObjectId`, this is shared by all objects made from one template.
InteractableObjectHolderRef ObjectLocation::GetSource() const {
  if (AsScene()) return AsScene()->objectId;
  return AsSpawnable()->templateAddress;
}

void ObjectLocation::Serialize(RecordFields& fields) {
  LocationType type = GetLocationType();
  fields.Add("t", type);
  // Writing leaves the type as it was, so only reading gets in here. A record of a spawnable read
  // into a scene location first makes it an empty `SpawnableLocation`, so that "id" and "res" have
  // fields to go to. The check comes first because the switch below just takes the other case,
  // whatever the number.
  if (type != GetLocationType()) {
    if (type != LocationType::SceneObject && type != LocationType::SpawnableObject) throw ExhaustiveMatchError(type);
    *this = AsScene() ? ObjectLocation(SpawnableLocation()) : ObjectLocation(SceneLocation());
  }
  Match(
      _location, [&](SceneLocation& scene) { fields.Add("id", scene.objectId.v); },
      [&](SpawnableLocation& spawnable) {
        fields.Add("id", spawnable.spawnableObjectId.v);
        fields.Add("res", spawnable.templateAddress.v);
      });
}

std::string ObjectLocation::ToString() const { return AsScene() ? AsScene()->ToString() : AsSpawnable()->ToString(); }

std::string ObjectLocation::AsString(const ObjectResolver& resolver) const {
  if (const SpawnableLocation* spawnable = AsSpawnable()) {
    return FormatText("SpawnableLocation[objectId={}, templateAddress={}]", spawnable->spawnableObjectId.v,
                      spawnable->templateAddress.v);
  }
  // Only a scene object is looked up, for its name; one that is not found is shown as unresolved.
  const ObjectInit* object = resolver.TryGetObjectById(GetObjectId());
  return FormatText("SceneLocation[objectId={}, name={}", GetObjectId(), object ? object->name() + "]" : "Unresolved");
}

}  // namespace Vozira

void Engine::FieldReader<Vozira::InteractableObjectHolderRef>::Read(const FieldValue& value,
                                                                    Vozira::InteractableObjectHolderRef& target) {
  // A "scene" key wins over the `_isSceneObject` form, and a false or absent flag falls through to
  // a plain address.
  if (value.Has("scene")) {
    target = Vozira::StaticObjectId{value["scene"].AsText()};
  } else if (value.Has("_isSceneObject") && value["_isSceneObject"].AsBool()) {
    target = Vozira::StaticObjectId{value["_address"].AsText()};
  } else {
    target = ReadAddress(value);
  }
  if (target.address().empty()) value.Fail("expected an address or an id");
}
