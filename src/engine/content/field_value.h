#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/scene/handle.h"
#include "engine/system/json_fwd.h"

namespace Engine {

class Entity;
class Scene;

/// Specialise it, with `static void Read(const FieldValue&, T&)`, for a type that has a written form of its own.
/// A type that is just named fields needs only `void Describe(Fields&)`.
template <class T>
struct FieldReader;

/// What is being loaded, and what has gone wrong so far.
struct LoadContext {
  std::string_view file;
  Scene* scene = nullptr;
  Entity* entity = nullptr;  ///< Where references start from. Null in a data asset.
  Entity* root = nullptr;    ///< References do not look above it.
  bool validates = false;    ///< Ask each object for its own errors, too.
  std::vector<std::string> errors;

  /// Throws a ContentError with all the errors, if there are any.
  void ThrowErrors() const;
};

/// One written value, and where it stands. Each `As…` fails when the value is of another kind.
class FieldValue {
 public:
  FieldValue(const Json& json, LoadContext& context, std::string_view key = {})
      : _json(json), _context(context), _key(key) {}

  bool isNull() const;
  bool isBool() const;
  bool isNumber() const;
  bool isText() const;
  bool isList() const;
  bool isObject() const;

  bool AsBool() const;
  double AsNumber() const;
  float AsFloat() const { return static_cast<float>(AsNumber()); }
  std::int64_t AsInteger() const;
  const std::string& AsText() const;

  /// The number of items of a list, or of members of an object.
  std::size_t size() const;
  /// An item of a list, or the member of an object at that place. It refers to this value, which must outlive it.
  FieldValue operator[](std::size_t index) const;
  bool Has(std::string_view key) const;
  /// Fails when there is no such member.
  FieldValue operator[](std::string_view key) const;
  /// The name under which it stands in its object; empty in a list.
  std::string_view key() const { return _key; }

  template <class T>
  void Read(T& target) const {
    FieldReader<T>::Read(*this, target);
  }

  template <class T>
  T As() const {
    T value{};
    Read(value);
    return value;
  }

  /// Throws a ContentError that names the file, the object and this field.
  [[noreturn]] void Fail(std::string_view problem) const;
  /// Notes the same error and goes on.
  void Complain(std::string_view problem) const;

  /// The entity that this text names: "." is the component's own, ".." a parent and "/" the root of its template.
  /// A first name is looked for among the entity's children, then among those of each ancestor.
  Entity& ResolveEntity(std::string_view path) const;

  LoadContext& context() const { return _context; }
  const Json& json() const { return _json; }

 private:
  FieldValue(const Json& json, const FieldValue& parent, std::string_view key, std::size_t index)
      : _json(json), _context(parent._context), _parent(&parent), _key(key), _index(index) {}

  std::string FieldPath() const;
  std::string Locate(std::string_view problem) const;

  const Json& _json;
  LoadContext& _context;
  const FieldValue* _parent = nullptr;
  std::string_view _key;
  std::size_t _index = 0;
};

/// A written value that is kept, to be read later or more than once: each read builds fresh objects.
class StoredValue {
 public:
  StoredValue() = default;
  explicit StoredValue(const FieldValue& value);
  /// Parses JSON with comments. References start from `entity`.
  static StoredValue Parse(std::string_view text, std::string file = "text", Entity* entity = nullptr);

  bool empty() const { return !_json; }

  /// Throws ContentError.
  template <class T>
  void Read(T& target) const {
    With([&](const FieldValue& value) { value.Read(target); });
  }

  template <class T>
  T As() const {
    T value{};
    Read(value);
    return value;
  }

  void With(const std::function<void(const FieldValue&)>& read) const;

 private:
  std::shared_ptr<const Json> _json;
  std::string _file;
  std::string _key;
  Handle<Entity> _entity;
};

}  // namespace Engine
