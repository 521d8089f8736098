// The vocabulary in which types tell the content check what is wrong with them.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/content/asset.h"
#include "engine/scene/handle.h"

namespace Engine {

class Entity;

/// What an error can point at.
using ErrorContext = std::variant<Handle<Entity>, AssetRef<Asset>>;

/// The field that follows the error.
struct FieldBelowRef {};

/// An entity of a scene, by the names that the two had when the error was made.
struct SceneErrorRef {
  SceneErrorRef(const Entity& entity, std::string path);

  std::string scenePath;
  std::string sceneEntityName;
  std::string path;
};

/// An entity inside a template.
struct TemplateErrorRef {
  AssetRef<Asset> source;
  Handle<Entity> entity;
  std::string path;
};

/// A place in a data asset.
struct DataAssetErrorRef {
  AssetRef<Asset> asset;
  std::string path;
};

/// A live entity.
struct SceneEntityErrorRef {
  Handle<Entity> entity;
  std::string path;
};

/// An entity or an asset.
struct ObjectErrorRef {
  ErrorContext object;
  std::string path;
};

/// Where an error is.
using ErrorRef = std::variant<FieldBelowRef, SceneErrorRef, TemplateErrorRef, DataAssetErrorRef, SceneEntityErrorRef,
                              ObjectErrorRef>;

std::string AsString(const ErrorRef& where);
Option<ErrorContext> GetContext(const ErrorRef& where);

/// What a type's own validation found, and perhaps where.
struct CustomError {
  std::string error;
  Option<ErrorRef> errorRef;

  std::string AsString() const;
};

/// An error that points at an entity, by its path.
CustomError CustomErrorWithRef(std::string error, Entity& entity);

/// Puts "[prefix] " before the text, and keeps the place.
CustomError Prefix(CustomError error, std::string_view prefix);
std::vector<CustomError> Prefix(std::vector<CustomError> errors, std::string_view prefix);

/// The content check asks every described object that is one of these, once all fields of its file are loaded.
/// No hook has run by then, and nothing is active.
class ICustomValidation {
 public:
  virtual std::vector<CustomError> Validate() const = 0;

 protected:
  ~ICustomValidation() = default;
};

/// Names objects to check that are not among its described fields.
class ICustomValidationObjectProvider {
 public:
  virtual std::vector<const ICustomValidation*> GiveObjectsToValidate() const = 0;

 protected:
  ~ICustomValidationObjectProvider() = default;
};

}  // namespace Engine
