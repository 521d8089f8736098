/*
 * Maps names in content to plain factory functions, with one map for components and one for each
 * family of types. Registration goes through AddOnce, and lookups that lead to a new object go
 * through FindAndMark, which flags the entry so that NeverUsed can list the rest. The maps are
 * ordered, so lists of names come out sorted.
 */
#include "engine/content/type_registry.h"

#include <fmt/format.h>

namespace Engine {
namespace {

/// Adding the same type again is harmless; giving its name to another is not.
template <class Entries, class Factory>
void AddOnce(Entries& entries, std::string name, Factory factory) {
  // emplace leaves an existing entry as it is, so `place` may be the earlier one. Comparing
  // factories then tells a repeated registration from a clash of names.
  const auto [place, isNew] = entries.emplace(std::move(name), typename Entries::mapped_type{factory});
  if (place->second.factory != factory) throw InvalidStateError(fmt::format("Two types are named `{}`.", place->first));
}

/// The factory of that name, marked as used, or null.
template <class Entries>
auto FindAndMark(const Entries& entries, std::string_view name) -> decltype(entries.begin()->second.factory) {
  const auto found = entries.find(name);
  if (found == entries.end()) return nullptr;
  // The flag is mutable, which lets const lookups set it.
  found->second.isUsed = true;
  return found->second.factory;
}

template <class Entries>
std::vector<std::string> NeverUsed(const Entries& entries) {
  std::vector<std::string> names;
  for (const auto& [name, entry] : entries) {
    if (!entry.isUsed) names.push_back(name);
  }
  return names;
}

}  // namespace

TypeRegistry::ComponentFactory TypeRegistry::FindComponent(std::string_view name) const {
  return FindAndMark(_components, name);
}

// A family that was never registered gives an empty list, not an error.
std::vector<std::string> TypeRegistry::Names(const std::type_info& family) const {
  std::vector<std::string> names;
  if (const auto found = _families.find(family); found != _families.end()) {
    for (const auto& [name, entry] : found->second.entries) names.push_back(name);
  }
  return names;
}

std::vector<std::string> TypeRegistry::ComponentNames() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : _components) names.push_back(name);
  return names;
}

std::vector<const std::type_info*> TypeRegistry::Families() const {
  std::vector<const std::type_info*> families;
  for (const auto& [index, family] : _families) families.push_back(family.type);
  return families;
}

std::vector<std::string> TypeRegistry::NamesNeverMade(const std::type_info& family) const {
  const auto found = _families.find(family);
  return found == _families.end() ? std::vector<std::string>{} : NeverUsed(found->second.entries);
}

std::vector<std::string> TypeRegistry::ComponentsNeverAdded() const { return NeverUsed(_components); }

void TypeRegistry::AddFactory(const std::type_info& family, std::string name, Factory factory) {
  // The family's map is created with its first kind and reused afterwards, so no family is listed
  // without one.
  AddOnce(_families.try_emplace(family, Family{&family, {}}).first->second.entries, std::move(name), factory);
}

void TypeRegistry::AddComponentFactory(std::string name, ComponentFactory factory) {
  AddOnce(_components, std::move(name), factory);
}

void* TypeRegistry::Make(const std::type_info& family, std::string_view name) const {
  const auto factories = _families.find(family);
  if (factories == _families.end()) return nullptr;
  const Factory factory = FindAndMark(factories->second.entries, name);
  // The pointer was converted to the family's base type before it became void*, so the caller must
  // cast it back to exactly that type. The caller also owns the object.
  return factory ? factory() : nullptr;
}

}  // namespace Engine
