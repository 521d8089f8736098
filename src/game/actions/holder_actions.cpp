/*
 * Puts objects into snapper holders, lets them out, and switches blocker ids on those inside. The
 * two actions that snap share `SnapOrFall`, which tries the snap and drops the object if it fails,
 * so that it is not left hanging. Holders are looked up through their forwarders when an action
 * runs, and the work is done on whatever they contain at that moment. Apart from a spawn during
 * the loading of a save, the actions here finish without waiting.
 */
#include "game/actions/holder_actions.h"

#include <algorithm>

#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "game/actions/teleport_actions.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/interaction/snap_resolution.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/object_resolver.h"

namespace Vozira {
namespace {

// Three gates in order: the snap types must pair up, the holder must accept the object, and the
// snap itself must report `Handled`. The first two log their refusal; a refusal by the last is
// returned without a line from here.
bool TrySnapOrLog(ObjectInit& object, SnapperHolder& holder, bool isImmediate) {
  const std::string objectPath = object.entity().path();
  const std::string holderPath = holder.GetInit().entity().path();
  auto* snapper = object.GetProperty<ICustomSnapper>();
  // An object without a snapper gives no pair either, so it ends in the same error as one whose
  // types do not match.
  const Option<ResolvedSnapTypePair> pair =
      snapper ? SnapTypes::TryInteractSnapTypes(holder.GetSnapTypes(), snapper->GetSnapTypes()) : None;
  if (!pair) {
    Log::Error(FormatText("Failed to resolve snap pair between {} and {}", holderPath, objectPath));
    return false;
  }
  if (!AsCanSnap(holder.CanSnapSomethingOnIt(object))) {
    Log::Error(FormatText("Failed to snap {} to {}", objectPath, holderPath));
    return false;
  }
  return TrySnappingSnapperToHolder({holder, snapper, object, *pair}, isImmediate) == OnReleaseResult::Handled;
}

void SnapOrFall(ObjectInit& object, SnapperHolder& holder, bool isImmediate) {
  // A finger that went on dragging it would leave it snapped in a holder that it is nowhere near.
  TakeFromFinger(object);
  if (TrySnapOrLog(object, holder, isImmediate)) return;
  // Only a failed snap gets this far. The object is taken off its carrier before it is let fall.
  object.LeaveCarrier(isImmediate);
  Carrying::LetFall(object, isImmediate);
}

}  // namespace

void SpawnObjectAndSnap::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_template", _template).Required();
  fields.Add("_target", _target).Required();
  fields.Add("_offset", _offset);
  _atLimit.Describe(fields);
}

const Entity* SpawnObjectAndSnap::ObjectForLogging() const { return EntityOf(_target); }

// Room is judged by the template's address, before anything is loaded or spawned.
bool SpawnObjectAndSnap::HasRoom(const ActionRun& run) const {
  return Spawning::HasRoomFor(_template.address(), run.commonArgs.resolver);
}

// Uses the same test as `PlayAction`, so the answer at the limit and the refusal to spawn follow
// one rule.
const TriggeredActions* SpawnObjectAndSnap::AnswerAtItsLimit(const ActionRun& run) const {
  return _atLimit.When(HasRoom(run));
}

Task<> SpawnObjectAndSnap::PlayAction(ActionRun run) {
  // While a save loads, the spawn is put off by two `AfterLateUpdate` phases. The test for room
  // and the holder's lookup come after that wait, so they see the objects that have appeared by
  // then.
  if (run.commonArgs.isLoadingSave) {
    co_await Yield(Phase::AfterLateUpdate);
    co_await Yield(Phase::AfterLateUpdate);
  }
  // As every spawn action, it keeps no more than a dispenser has out of one template.
  if (!HasRoom(run)) co_return;
  SnapperHolder& holder = Deref(_target->GetProperty());
  // The offset is added to the snap point in world axes: a point at (2, 1, 0) with an offset of
  // (0, 3, 0) spawns at (2, 4, 0). That is also where the object begins its fall if the snap
  // fails.
  if (ICustomSnapper* snapper = _template.Spawn(holder.snapTransform().position() + _offset, run.commonArgs.resolver)) {
    SnapOrFall(snapper->GetInit(), holder, run.isImmediate);
  } else {
    Log::Error(FormatText("Failed to spawn object `{}`", _template.address()));
  }
}

void SnapToSnapperHolder::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_snapperParent", _snapperParent).Required();
  fields.Add("_target", _target).Required();
}

const Entity* SnapToSnapperHolder::ObjectForLogging() const { return EntityOf(_target); }

// Finds the object in two steps, first the component under the transform, then its running side
// from the resolver. If either is missing the action logs it and changes nothing.
Task<> SnapToSnapperHolder::PlayAction(ActionRun run) {
  const Entity& parent = _snapperParent->entity();
  const Handle found = parent.GetComponentInChildren<InteractableObjectHolder>();
  if (!found) {
    Log::Error("Cannot find InteractableObjectHolder in " + parent.path());
  } else if (ObjectInit* object = run.commonArgs.resolver.TryGetObjectInit(found)) {
    SnapperHolder& holder = Deref(_target->GetProperty());
    // Already where it is sent, as after a second tap, or put away: it stays as it is.
    const bool isThere = std::ranges::count(holder.GetMembers(), object) != 0;
    if (!isThere && !IsPutAway(*object)) SnapOrFall(*object, holder, run.isImmediate);
  } else {
    Log::Error("Failed to get object init for `" + found->entity().path());
  }
  return {};
}

void UnsnapFromHolder::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_snapperHolder", _snapperHolder).Required();
}

const Entity* UnsnapFromHolder::ObjectForLogging() const { return EntityOf(_snapperHolder); }

Task<> UnsnapFromHolder::PlayAction(ActionRun run) {
  for (ICustomSnapper* snapper : Deref(_snapperHolder->GetProperty()).GetSnappers()) {
    // The unsnap is handed over as a callback, so `LetFallOutOf` decides at which point of the
    // fall the object leaves the holder.
    Carrying::LetFallOutOf(
        snapper->GetInit(), [snapper, &run] { snapper->TryUnsnap(run.isImmediate); }, run.isImmediate);
  }
  return {};
}

void EnableDisablePropertiesInSnappedObjects::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_snapperHolder", _snapperHolder).Required();
  fields.Add("_disableDraggingTags", _disableDraggingTags);
  fields.Add("_enableDraggingTags", _enableDraggingTags);
  fields.Add("_disableInteractionsTags", _disableInteractionsTags);
  fields.Add("_enableInteractionsTags", _enableInteractionsTags);
}

const Entity* EnableDisablePropertiesInSnappedObjects::ObjectForLogging() const { return EntityOf(_snapperHolder); }

// Works on the members of this moment; an object that is snapped in later gets none of these ids.
// Within each pair of lists disabling comes first, so an id named in both ends up enabled.
Task<> EnableDisablePropertiesInSnappedObjects::PlayAction(ActionRun) {
  for (ObjectInit* object : Deref(_snapperHolder->GetProperty()).GetMembers()) {
    // An object that cannot be dragged skips the dragging ids but still gets the interaction ids
    // below.
    if (auto* draggable = object->GetProperty<IDraggable>()) {
      for (const std::string& id : _disableDraggingTags) draggable->Disable(id);
      for (const std::string& id : _enableDraggingTags) draggable->Enable(id);
    }
    for (const std::string& id : _disableInteractionsTags) object->DisableInteractions(id);
    for (const std::string& id : _enableInteractionsTags) object->EnableInteractions(id);
  }
  return {};
}

}  // namespace Vozira
