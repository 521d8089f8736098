// Calling a function on the components of a type: `Misc::RunChilds<Lamp>(entity(), [](Lamp& lamp) { ... })`. The
// components are found first, so the function may change the scene or start another runner. A missing entity has none.
#pragma once

#include <functional>
#include <typeinfo>
#include <vector>

#include "engine/scene/runtime.h"

namespace Engine {

/// The `T` on the same entity, if there is one.
template <class T>
Option<T*> TryGetComponentOpt(const Component& component) {
  return OptionOf(component.entity().GetComponent<T>());
}

}  // namespace Engine

namespace Brimvale::Misc {

template <class T>
void RunEach(const std::vector<T*>& components, auto&& action) {
  for (T* component : components) std::invoke(action, *component);
}

template <class T>
void Run(Handle<const Entity> entity, auto&& action) {
  if (entity) RunEach(entity->GetComponents<T>(), action);
}

/// For the components of exactly this type. Here a missing entity is logged as an error.
void Run(Handle<const Entity> entity, const std::function<void(Component&)>& action, const std::type_info& type);

/// The entity's own components, and then those of it and its ancestors: its own therefore come twice.
template <class T>
void RunParent(Handle<const Entity> entity, auto&& action, Inactive inactive = Inactive::Skip) {
  Run<T>(entity, action);
  if (entity) RunEach(entity->GetComponentsInParent<T>(inactive), action);
}

/// The entity first, then depth first.
template <class T>
void RunChilds(Handle<const Entity> entity, auto&& action, Inactive inactive = Inactive::Skip) {
  if (entity) RunEach(entity->GetComponentsInChildren<T>(inactive), action);
}

/// In every scene.
template <class T>
void RunAll(auto&& action, Inactive inactive = Inactive::Skip) {
  RunEach(Runtime::Current().FindComponents<T>(inactive), action);
}

/// The components in the subtree, leaving out each branch below `root` that carries a `Shield`.
template <class T, class Shield>
std::vector<T*> FindComponentsWithTreeException(const Entity& root, Inactive inactive) {
  std::vector<T*> found = root.GetComponents<T>();
  for (const Entity* child : root.children()) {
    if (child->GetComponent<Shield>() || (inactive == Inactive::Skip && !child->activeInHierarchy())) continue;
    std::ranges::copy(FindComponentsWithTreeException<T, Shield>(*child, inactive), std::back_inserter(found));
  }
  return found;
}

/// The components in the subtree, active or not, that do not belong to another `Scope` below the entity.
template <class T, class Scope>
void RunChildsObjectScope(Handle<const Entity> entity, auto&& action) {
  if (entity) RunEach(FindComponentsWithTreeException<T, Scope>(*entity, Inactive::Include), action);
}

}  // namespace Brimvale::Misc
