/*
 * Holds the throws behind the checks of Handle, outside its templates.
 */
#include "engine/scene/handle.h"

#include "core/errors.h"

namespace Engine {

void ThrowBadHandle(bool wasSet) {
  // A token keeps its serial after death, which tells dead from empty.
  if (wasSet) throw DeadReferenceError("Used a handle to an object that is destroyed.");
  throw NullReferenceError("Used an empty reference.");
}

void ThrowNoLifetime() { throw NullReferenceError("Made a handle to an object that has no lifetime."); }

}  // namespace Engine
