#pragma once

#include "core/namespaces.h"

namespace Engine {

class Collider;

/// For a component that wants to know what the colliders of its entity overlap.
///
/// Both sides of a contact are told, in the physics step after the change, and every enter is followed by exactly one
/// exit, enabled or not. The exits of a collider that is destroyed come at once, while it is still there.
class ITriggerListener {
 public:
  virtual void OnTriggerEnter(Collider& other) = 0;
  virtual void OnTriggerExit(Collider& other) = 0;

 protected:
  ~ITriggerListener() = default;
};

}  // namespace Engine
