/*
 * Reads the list of actions that a tap starts, and readies it with the object that owns it.
 */
#include "game/states/tap_answer.h"

#include "engine/content/fields.h"

namespace Vozira {

void TapAnswer::Describe(Fields& fields) { fields.Add("actions", _actions).Required(); }

void TapAnswer::Initialize(ObjectInit& init) {
  ISerializedInteractable::Initialize(init);
  _actions.Initialize(init);
}

}  // namespace Vozira
