#pragma once

#include "engine/scene/component.h"

namespace Engine {

class Collider;

/// A component that wants to know what the colliders of its entity overlap.
///
/// Both sides of a contact are told, in the physics step after the change, and every enter is followed by exactly one
/// exit, enabled or not. The exits of a collider that is destroyed come at once, while it is still there.
class TriggerListener : public Component {
 public:
  using MarkedKind = TriggerListener;
  static constexpr std::uint8_t kMark = 16;

  virtual void OnTriggerEnter(Collider& other) = 0;
  virtual void OnTriggerExit(Collider& other) = 0;

 protected:
  TriggerListener() { AddMark(kMark); }
};

}  // namespace Engine
