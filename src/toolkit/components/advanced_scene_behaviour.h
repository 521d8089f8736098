#pragma once

#include "engine/scene/component.h"
#include "engine/scene/component_runners.h"

namespace Brimvale {

/// A component that can run `action(T&)` over the components of a type around it.
class AdvancedSceneBehaviour : public Component {
 public:
  /// Those on its own entity.
  template <class T>
  void Run(auto&& action) const {
    Misc::Run<T>(entity(), action);
  }

  /// Those on its own entity and on the active ones below.
  template <class T>
  void RunChilds(auto&& action) const {
    Misc::RunChilds<T>(entity(), action);
  }

  /// Those on its own entity and on any below that does not belong to another `Scope`.
  template <class T, class Scope>
  void RunChildsObjectScope(auto&& action) const {
    Misc::RunChildsObjectScope<T, Scope>(entity(), action);
  }

  /// Those on its own entity, twice, and then those on the active ones above.
  template <class T>
  void RunParent(auto&& action) const {
    Misc::RunParent<T>(entity(), action);
  }
};

}  // namespace Brimvale
