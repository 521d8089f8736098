#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/entity.h"

namespace Engine {

/// A set of entities that are loaded and unloaded together.
class Scene {
 public:
  explicit Scene(std::string name) : _name(std::move(name)) {}

  const std::string& name() const { return _name; }
  /// Ends when the scene begins to unload, before its entities go.
  Lifetime& lifetime() const { return _lifetime; }
  /// A snapshot.
  std::vector<Entity*> roots() const;

  /// Destroys the scene and its entities at the end of the frame.
  void Unload() { _isDoomed = true; }

  template <class T>
  std::vector<T*> FindComponents(Inactive inactive = Inactive::Skip) const {
    std::vector<T*> found;
    for (const auto& root : _roots) {
      if (root->Counts(inactive)) root->AppendComponentsInChildren(found, inactive);
    }
    return found;
  }

 private:
  friend class Entity;
  friend class Runtime;

  void Clear();

  std::string _name;
  mutable Lifetime _lifetime;
  std::vector<std::unique_ptr<Entity>> _roots;
  bool _isDoomed = false;
};

}  // namespace Engine
