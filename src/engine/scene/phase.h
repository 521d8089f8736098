#pragma once

#include <cstddef>

#include "core/namespaces.h"

namespace Engine {

/// The points of one frame, in order. Where components have a hook at a point, it runs before the systems and tasks.
enum class Phase {
  Input,
  TimeUpdate,
  Contacts,     ///< Once for each physics step, of which a frame has none, one or several.
  PhysicsStep,  ///< After each Contacts. `OnFixedUpdate`.
  Update,       ///< `OnStart` of new components, then `OnUpdate`. Tasks resume here unless they ask otherwise.
  Routines,
  EndOfUpdate,
  Tweens,
  Animators,
  LateUpdate,  ///< `OnLateUpdate`.
  AfterLateUpdate,
  Layout,
  Draw,
  EndOfFrame,  ///< What was destroyed during the frame goes after this.
};

inline constexpr std::size_t kPhaseCount = static_cast<std::size_t>(Phase::EndOfFrame) + 1;

}  // namespace Engine
