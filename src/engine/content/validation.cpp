/*
 * Renders the place of an error as text and picks out the object it points at. AsString sends each
 * alternative of ErrorRef to its Text overload, so a new alternative needs an overload of its own.
 * GetContext tests the alternatives by hand, and one without a branch there yields None.
 */
#include "engine/content/validation.h"

#include <fmt/format.h>

#include "engine/scene/scene.h"

namespace Engine {
namespace {

template <class Reference>
std::string NameOf(const Reference& object) {
  // An empty handle or reference still has to print, since it may be the very thing the error is
  // about.
  return object ? object->name() : "null";
}

std::string Text(const FieldBelowRef&) { return "field below"; }

std::string Text(const SceneErrorRef& where) {
  return fmt::format("[ScenePath={}, ObjetName={}, path={}]", where.scenePath, where.sceneEntityName, where.path);
}

std::string Text(const TemplateErrorRef& where) {
  return fmt::format("[TemplateName={}, ObjectName={}, path={}]", NameOf(where.source), NameOf(where.entity),
                     where.path);
}

std::string Text(const DataAssetErrorRef& where) {
  return fmt::format("[DataAssetName={}, path={}]", NameOf(where.asset), where.path);
}

std::string Text(const ObjectErrorRef& where) {
  // The object is a handle or an asset reference, and NameOf works for both because each tests as
  // a bool and points at something with a name.
  const std::string name = std::visit([](const auto& object) { return NameOf(object); }, where.object);
  return fmt::format("[ObjectName={}, path={}]", name, where.path);
}

std::string Text(const SceneEntityErrorRef& where) { return Text(ObjectErrorRef{where.entity, where.path}); }

}  // namespace

// Keeps copies of the names and no handle, so the text can still be made once the entity is gone.
SceneErrorRef::SceneErrorRef(const Entity& entity, std::string path)
    : scenePath(entity.scene().name()), sceneEntityName(entity.name()), path(std::move(path)) {}

std::string AsString(const ErrorRef& where) {
  return std::visit([](const auto& each) { return Text(each); }, where);
}

Option<ErrorContext> GetContext(const ErrorRef& where) {
  if (const auto* inTemplate = std::get_if<TemplateErrorRef>(&where)) return Some(ErrorContext(inTemplate->source));
  if (const auto* inAsset = std::get_if<DataAssetErrorRef>(&where)) return Some(ErrorContext(inAsset->asset));
  if (const auto* atEntity = std::get_if<SceneEntityErrorRef>(&where)) return Some(ErrorContext(atEntity->entity));
  if (const auto* atObject = std::get_if<ObjectErrorRef>(&where)) return Some(atObject->object);
  // Left over are a SceneErrorRef, which holds only names, and a FieldBelowRef, which holds
  // nothing.
  return None;
}

std::string CustomError::AsString() const {
  // The qualifier is needed because this member hides the free function of the same name. Without
  // a place, the text stands alone.
  return errorRef.isSome() ? fmt::format("Error in {}: {}", Engine::AsString(*errorRef), error) : error;
}

CustomError CustomErrorWithRef(std::string error, Entity& entity) {
  return {std::move(error), Some(ErrorRef(SceneEntityErrorRef{entity, entity.path()}))};
}

CustomError Prefix(CustomError error, std::string_view prefix) {
  // Later prefixes go in front: adding "b" and then "a" to "x" gives "[a] [b] x".
  error.error = fmt::format("[{}] {}", prefix, error.error);
  return error;
}

std::vector<CustomError> Prefix(std::vector<CustomError> errors, std::string_view prefix) {
  for (CustomError& error : errors) error = Prefix(std::move(error), prefix);
  return errors;
}

}  // namespace Engine
