#pragma once

#include "engine/async/task.h"
#include "engine/scene/entity.h"

namespace Engine {
class Fields;
}

namespace Vozira {

/// Whether a doll's eyes are held open or shut, or left to blink.
enum class CharacterEyesState { Opened = 0, Closed = 1, Auto = 2 };

/// A doll's open and closed eyes, of which one pair is shown.
class CharacterEyes {
 public:
  void Describe(Fields& fields);
  void SetEyesState(CharacterEyesState state);

 private:
  Task<> SimulateBlinking();
  void OpenEyes(bool opened);

  Handle<Entity> _opened;
  Handle<Entity> _closed;

  bool _areOpen = true;
  TaskSlot _blinking;
};

}  // namespace Vozira
