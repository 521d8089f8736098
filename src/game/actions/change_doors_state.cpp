/*
 * Brings the doors of one object to a wanted state by clicking them, and finishes when all those
 * clicks have.
 */
#include "game/actions/change_doors_state.h"

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "game/states/door.h"

namespace Vozira {

void ChangeDoorsState::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_ref", _ref).Required();
  fields.Add("_state", _state);
}

const Entity* ChangeDoorsState::ObjectForLogging() const { return EntityOf(_ref); }

Task<> ChangeDoorsState::PlayAction(ActionRun run) {
  std::vector<Task<bool>> clicks;
  for (const auto& door : Deref(_ref->GetProperty()).initDoors()) {
    // Doors already in the wanted state get no click: with `_state` true, one open and two shut
    // doors give two clicks.
    if (door->IsOpened().value() != _state) clicks.push_back(door->InvokeAction(run.commonArgs, run.isImmediate));
  }
  co_await WhenAll(std::move(clicks));
}

}  // namespace Vozira
