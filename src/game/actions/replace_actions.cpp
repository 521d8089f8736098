#include "game/actions/replace_actions.h"

#include "core/log.h"
#include "core/match.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "game/interaction/carrying.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/snap/attachment.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/interaction/snap_resolution.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/object_resolver.h"

namespace Vozira {
namespace {

std::string NameOf(const Handle<InteractableObjectHolder>& holder) { return holder ? holder->name() : "null"; }

/// As a release over the holder would, so a recipe or a stack may take the object.
bool TryReleaseOver(ICustomSnapperHolder& holder, ObjectInit& object, bool isImmediate) {
  auto* snapper = object.GetProperty<ICustomSnapper>();
  if (!snapper) return false;
  const auto pair = SnapTypes::TryInteractSnapTypes(holder.GetSnapTypes(), snapper->GetSnapTypes());
  return pair && TakesPartInSnapping(holder.CanSnapSomethingOnIt(object)) &&
         TrySnappingSnapperToHolder({holder, snapper, object, *pair}, isImmediate) == OnReleaseResult::Handled;
}

/// Where it is, or where it comes down if it still falls, as an egg tapped on its way down: its replacement takes over
/// the place that its landing found, and not one in the air.
Vector3 WhereItRests(ObjectInit& original) {
  if (auto* draggable = original.GetProperty<IDraggable>()) draggable->TryCompleteFall();
  return original.position();
}

void Replace(ObjectInit& original, ObjectInit& replacement, bool isImmediate) {
  const Attachment attachment = Attachment::Leave(original);
  ICustomSnapper* load = TakeOffOnlySnapper(original);
  replacement.transform().SetPosition(original.position());
  Spawning::Destroy(original);

  auto* holder = replacement.GetProperty<ICustomSnapperHolder>();
  if (load && holder) TrySnap(*holder, *load, true);
  if (load) Carrying::LetFallUnlessCarried(load->GetInit(), isImmediate);

  const bool isSettled = Match(
      // What lay loose leaves its replacement where nothing holds it, with or without a load: it comes down.
      attachment.place, [](std::monostate) { return false; },
      [&](const HandHeldSnapData& hand) { return TryHoldInHand(replacement, hand); },
      [&](const SnapperData& snap) { return TryReleaseOver(*snap.snappedTo, replacement, isImmediate); },
      [&](ISurface* surface) {
        surface->SnapSomethingToIt(replacement, isImmediate);
        // It takes the place where it shows and hides nothing, as what stops there does; else it comes down as a drop.
        if (!load) RestInSight(replacement, true);
        return true;
      });
  if (!isSettled) Carrying::LetFall(replacement, isImmediate);
}

}  // namespace

void ReplaceObject::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_holder", _holder).Required();
  fields.Add("_replacement", _replacement).Required();
  _atLimit.Describe(fields);
}

bool ReplaceObject::HasRoom(const ObjectInit& original, const ActionRun& run) const {
  return Spawning::HasRoomFor(_replacement.address(), run.commonArgs.resolver, &original);
}

const TriggeredActions* ReplaceObject::AnswerAtItsLimit(const ActionRun& run) const {
  const ObjectInit* original = run.commonArgs.resolver.TryGetObjectInit(_holder, false);
  // What is not there, or cannot go, is said when the action runs.
  if (!original || !original->canBeDestroyed()) return nullptr;
  return _atLimit.When(HasRoom(*original, run));
}

Task<> ReplaceObject::PlayAction(ActionRun run) {
  co_await Yield(Phase::EndOfFrame);
  co_await Yield(Phase::EndOfFrame);

  ObjectResolver& resolver = run.commonArgs.resolver;
  ObjectInit* original = resolver.TryGetObjectInit(_holder);
  if (!original) {
    Log::Error(NameOf(_holder) + " was not found for replacement! Maybe it got replaced already by other action?");
  } else if (!original->canBeDestroyed()) {
    // A replacement would stand beside it, and another at every run. Spawning refuses, and says why.
    static_cast<void>(Spawning::Destroy(*original));
  } else if (!HasRoom(*original, run)) {
    // Another replacement took the last room in the frames that this one waited: the object stays as it is.
  } else if (ObjectInit* replacement = Spawning::Spawn(WhereItRests(*original), _replacement.address(), resolver)) {
    Replace(*original, *replacement, run.isImmediate);
  } else {
    Log::Error(FormatText("Failed to spawn replacement object {}", _replacement.address()));
  }
}

void DestroyObject::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_holder", _holder).Required();
  fields.Add("_force", _force);
}

Task<> DestroyObject::PlayAction(ActionRun run) {
  co_await Yield(Phase::EndOfFrame);

  if (ObjectInit* object = run.commonArgs.resolver.TryGetObjectInit(_holder)) {
    Spawning::Destroy(*object, {.forceDestroy = _force});
  } else {
    Log::Error(NameOf(_holder) + " was not found for deletion! Maybe it got deleted by other action?");
  }
}

}  // namespace Vozira
