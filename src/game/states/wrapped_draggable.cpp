/*
 * Reads the inner draggable from content and initializes it on the same object, after the
 * wrapper's own base.
 */
#include "game/states/wrapped_draggable.h"

#include "engine/content/fields.h"

namespace Vozira {

void WrappedDraggable::Describe(Fields& fields) { fields.Add("_draggable", _draggable).Required(); }

void WrappedDraggable::Initialize(ObjectInit& init) {
  ISerializedInteractable::Initialize(init);
  _draggable.Initialize(init);
}

}  // namespace Vozira
