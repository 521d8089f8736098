#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/component.h"

namespace Engine {

/// The components that one of the per-frame hooks is due on, in the order in which they joined.
class UpdateList {
 public:
  /// `id` picks the place in which a component remembers its index in this list.
  UpdateList(std::size_t id, void (Component::*hook)()) : _id(id), _hook(hook) {}

  void SetMember(Component& component, bool isMember);
  /// One that joins during the run waits for the next.
  void Run();

 private:
  void CloseGaps();

  std::size_t _id;
  void (Component::*_hook)();
  std::vector<Component*> _members;
  bool _hasGaps = false;
};

}  // namespace Engine
