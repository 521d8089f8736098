#pragma once

#include <string>
#include <variant>
#include <vector>

#include "core/option.h"
#include "game/save/record_fields.h"
#include "services/contracts/template_address.h"

namespace Vozira {

/// The id of an object that was made from a template during play.
struct SpawnableObjectId {
  /// The address, "%" and a new GUID.
  static SpawnableObjectId Generate(const TemplateAddress& templateAddress);

  std::string v;

  bool operator==(const SpawnableObjectId&) const = default;
  std::size_t Hash() const { return HashOf(v); }
  std::string ToString() const { return "SpawnableObjectId(" + v + ")"; }
};

/// The id that a designer gave to an object of the scene.
struct StaticObjectId {
  std::string v;

  bool operator==(const StaticObjectId&) const = default;
  std::size_t Hash() const { return HashOf(v); }
  std::string ToString() const { return "StaticObjectId(" + v + ")"; }
};

/// The "t" of a saved id. It is the other way round from LocationType.
enum class ObjectIdType { SpawnableObjectId = 0, StaticObjectId = 1 };

/// What one record calls another's object. Ids of different types are never equal.
class ObjectId {
 public:
  ObjectId() = default;
  ObjectId(SpawnableObjectId id) : _type(ObjectIdType::SpawnableObjectId), _text(std::move(id.v)) {}
  ObjectId(StaticObjectId id) : _type(ObjectIdType::StaticObjectId), _text(std::move(id.v)) {}

  ObjectIdType GetObjectIdType() const { return _type; }
  const std::string& text() const { return _text; }

  bool operator==(const ObjectId&) const = default;
  std::size_t Hash() const { return HashOf(_text); }
  std::string ToString() const;

 private:
  ObjectIdType _type = ObjectIdType::SpawnableObjectId;
  std::string _text;
};

/// An id as a record holds it: a save may name nothing in its place.
using SavedId = Option<ObjectId>;

/// The ids that are there.
std::vector<ObjectId> PresentIds(const std::vector<SavedId>& ids);

/// {"t": type, "v": text}. An empty object or text reads as no id.
template <>
struct RecordFormat<SavedId> {
  static void Transfer(RecordValue value, SavedId& id);
};

/// The address of a scene in the bundles, which is also the scene's name.
struct SceneAddress {
  std::string value;

  bool operator==(const SceneAddress&) const = default;
  std::size_t Hash() const { return HashOf(value); }
  std::string ToString() const { return "SceneAddress(" + value + ")"; }
};

}  // namespace Vozira
