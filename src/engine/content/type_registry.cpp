#include "engine/content/type_registry.h"

#include <fmt/format.h>

namespace Engine {
namespace {

/// Adding the same type again is harmless; giving its name to another is not.
template <class Factories, class Factory>
void AddOnce(Factories& factories, std::string name, Factory factory) {
  const auto [place, isNew] = factories.emplace(std::move(name), factory);
  if (place->second != factory) throw InvalidStateError(fmt::format("Two types are named `{}`.", place->first));
}

}  // namespace

TypeRegistry::ComponentFactory TypeRegistry::FindComponent(std::string_view name) const {
  const auto found = _components.find(name);
  return found == _components.end() ? nullptr : found->second;
}

std::vector<std::string> TypeRegistry::Names(const std::type_info& family) const {
  std::vector<std::string> names;
  if (const auto found = _families.find(family); found != _families.end()) {
    for (const auto& [name, factory] : found->second) names.push_back(name);
  }
  return names;
}

void TypeRegistry::AddFactory(const std::type_info& family, std::string name, Factory factory) {
  AddOnce(_families[family], std::move(name), factory);
}

void TypeRegistry::AddComponentFactory(std::string name, ComponentFactory factory) {
  AddOnce(_components, std::move(name), factory);
}

void* TypeRegistry::Make(const std::type_info& family, std::string_view name) const {
  const auto factories = _families.find(family);
  if (factories == _families.end()) return nullptr;
  const auto found = factories->second.find(name);
  return found == factories->second.end() ? nullptr : found->second();
}

}  // namespace Engine
