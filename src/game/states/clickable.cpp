/*
 * Reads and initializes the two action lists of a tap, and picks between them when the tap comes.
 */
#include "game/states/clickable.h"

#include "engine/content/fields.h"

namespace Vozira {

void Clickable::Describe(Fields& fields) {
  fields.Add("actions", _actions);
  fields.Add("_lockedActions", _lockedActions);
}

void Clickable::Initialize(ObjectInit& init) {
  ISerializedInteractable::Initialize(init);
  _actions.Initialize(init);
  _lockedActions.Initialize(init);
}

Task<bool> Clickable::InvokeAction(const PostLoadInitCommonArgs& commonArgs, ActionOptions options) {
  if (!canBeClicked()) AnswerLockedTap(commonArgs);
  // While locked, an empty list is invoked, so the caller still gets a task to await but
  // `_actions` stays untouched.
  return (canBeClicked() ? _actions : TriggeredActions()).InvokeAction(commonArgs, options);
}

}  // namespace Vozira
