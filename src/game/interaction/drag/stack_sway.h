#pragma once

#include <vector>

#include "engine/async/task.h"
#include "game/objects/property.h"

namespace Vozira {

/// Makes a stack on a carried object lag behind it and bend, the more the taller it is.
class StackSway {
 public:
  void Start(ObjectInit& carrier);
  /// Stands the stack upright again.
  void Stop();

 private:
  Task<> Sway();
  void Tilt(float degrees) const;

  std::vector<Handle<ObjectInit>> _items;  ///< From the bottom up.
  TaskSlot _task;
};

}  // namespace Vozira
