#pragma once

#include <string>
#include <variant>

#include "engine/content/field_value.h"
#include "game/save/object_id.h"

namespace Vozira {

class ObjectResolver;

/// The identity of an object that was placed in the scene.
struct SceneLocation {
  StaticObjectId objectId;

  bool operator==(const SceneLocation&) const = default;
  std::string ToString() const;
};

/// The identity of an object that was made from a template.
struct SpawnableLocation {
  static SpawnableLocation GenerateNew(const TemplateAddress& templateAddress);

  SpawnableObjectId spawnableObjectId;
  TemplateAddress templateAddress;

  bool operator==(const SpawnableLocation&) const = default;
  std::string ToString() const;
};

/// Where objects come from: one object of the scene, or every object of a template. Equal sources are what designers
/// mean by "the same object". Content writes a template as its address, and a scene object as {"scene": "id"}.
class InteractableObjectHolderRef {
 public:
  InteractableObjectHolderRef() = default;
  InteractableObjectHolderRef(StaticObjectId id) : _address(std::move(id.v)), _isSceneObject(true) {}
  InteractableObjectHolderRef(TemplateAddress address) : _address(std::move(address.v)) {}

  const std::string& address() const { return _address; }
  bool isSceneObject() const { return _isSceneObject; }
  Option<StaticObjectId> AsSceneObjectId() const;
  Option<TemplateAddress> AsTemplateAddress() const;

  bool operator==(const InteractableObjectHolderRef&) const = default;
  std::size_t Hash() const { return HashOf(_address, _isSceneObject); }
  std::string ToString() const;

 private:
  std::string _address;
  bool _isSceneObject = false;
};

/// The "t" of a saved location.
enum class LocationType { SceneObject = 0, SpawnableObject = 1 };

/// An object's identity in the save.
class ObjectLocation {
 public:
  ObjectLocation() = default;
  ObjectLocation(SceneLocation location) : _location(std::move(location)) {}
  ObjectLocation(SpawnableLocation location) : _location(std::move(location)) {}

  LocationType GetLocationType() const { return static_cast<LocationType>(_location.index()); }
  /// Null for the other type.
  const SceneLocation* AsScene() const { return std::get_if<SceneLocation>(&_location); }
  const SpawnableLocation* AsSpawnable() const { return std::get_if<SpawnableLocation>(&_location); }

  ObjectId GetObjectId() const;
  InteractableObjectHolderRef GetSource() const;

  void Serialize(RecordFields& fields);

  bool operator==(const ObjectLocation&) const = default;
  std::size_t Hash() const { return GetObjectId().Hash(); }
  std::string ToString() const;
  /// For messages: with the name of a scene object.
  std::string AsString(const ObjectResolver& resolver) const;

 private:
  std::variant<SceneLocation, SpawnableLocation> _location;
};

}  // namespace Vozira

template <>
struct Engine::FieldReader<Vozira::InteractableObjectHolderRef> {
  static void Read(const FieldValue& value, Vozira::InteractableObjectHolderRef& target);
};
