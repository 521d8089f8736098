#include "engine/scene/scene.h"

#include <algorithm>

namespace Engine {

std::vector<Entity*> Scene::roots() const {
  std::vector<Entity*> snapshot(_roots.size());
  std::ranges::transform(_roots, snapshot.begin(), &std::unique_ptr<Entity>::get);
  return snapshot;
}

void Scene::Clear() {
  _lifetime.End();
  // One parent for all the roots makes them go as one subtree: every hook runs before any handle dies.
  while (!_roots.empty()) {
    const std::vector<Entity*> leaving = roots();
    Entity& all = Entity::Create(_name, *this);
    for (Entity* root : leaving) {
      all._children.push_back(root->Detach());
      root->_parent = &all;
    }
    all.DestroyNow();
  }
}

}  // namespace Engine
