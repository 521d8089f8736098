#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// Added to every entity on which routines run. It tells them when the entity has been switched off, and hosts those
/// that belong to the entity rather than to one of its components.
class ASyncHelperBehaviourEmpty final : public Component {
 public:
  int timesSwitchedOff() const { return _timesSwitchedOff; }

  void OnDisable() override { ++_timesSwitchedOff; }

 private:
  int _timesSwitchedOff = 0;
};

}  // namespace Engine
