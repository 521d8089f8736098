#pragma once

#include <vector>

#include "engine/scene/handle.h"

namespace Engine {

class Entity;

/// The layouts that have changed since they were last arranged.
class LayoutQueue {
 public:
  void Mark(Entity& entity);
  void Rebuild(Entity& root);
  void RebuildAll();

 private:
  std::vector<Handle<Entity>> _roots;
  Handle<Entity> _rebuilding;
};

}  // namespace Engine
