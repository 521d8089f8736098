#include "game/actions/teleport_actions.h"

#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "game/interaction/carrying.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/object_resolver.h"
#include "game/world/culling.h"

namespace Vozira {
namespace {

constexpr float kSamePlaceDistance = 1e-5f;

ObjectInit* FindOrLog(const InteractableObjectHolderRef& source, const ActionRun& run) {
  const std::vector<ObjectInit*> found = run.commonArgs.resolver.GetObjectsFrom(source);
  if (!found.empty()) return found.front();
  Log::Error(
      FormatText("Failed to find {} object `{}`", source.isSceneObject() ? "scene" : "spawned", source.address()));
  return nullptr;
}

void LogMissingObject(const std::string& place) { Log::Error(FormatText("Failed to get object init for `{}`", place)); }

void Release(ObjectInit& object) {
  object.LeaveCarrier(false);
  TakeFromFinger(object);
}

}  // namespace

bool IsPutAway(const ObjectInit& object) { return object.maybeSpecialLocationRx().value().isSome(); }

void TakeFromFinger(ObjectInit& object) {
  auto* draggable = object.GetProperty<IDraggable>();
  if (draggable && draggable->IsDragged()) draggable->EndInteraction();
}

void TeleportCommand::Describe(Fields& fields) {
  fields.Add("_offset", _offset);
  fields.Add("_animation", _animation);
  fields.Add("_target", _target).Required();
}

Task<> TeleportCommand::Run(Handle<ObjectInit> object, ActionRun run) const {
  // What a load restores starts its actions before the house is up, and a fall asked for then would be lost: it is
  // sent once the house is up.
  if (run.commonArgs.isLoadingSave) {
    co_await Yield(Phase::AfterLateUpdate);
    co_await Yield(Phase::AfterLateUpdate);
    if (!object || !run.commonArgs.resolver.Contains(*object)) co_return;
  }
  if (IsPutAway(*object)) co_return;
  const ObjectInit* target = FindOrLog(_target, run);
  if (!target) co_return;
  const Vector3 destination = target->position() + _offset;
  if (glm::distance(object->position(), destination) < kSamePlaceDistance) co_return;

  Release(*object);
  if (_animation) co_await Animate(object, destination, run.isImmediate);
  if (!object || !run.commonArgs.resolver.Contains(*object)) co_return;

  // A finger may have caught it on its way: it goes where it was sent all the same, and falls there.
  TakeFromFinger(*object);
  object->transform().SetPosition(destination);
  // From out of view it comes held still and hidden, and would stay so until culling next looked at where it is.
  run.commonArgs.cullingManager.RegisterAllObjects(*object);
  object->SetSortingPosition(Vector2(destination) + object->sortingData().bottomOffset, true);
  // Sent to a storey that is not drawn, as when the view has left it meanwhile or the load entered another, it comes
  // down as a drop does once that storey is entered, not onto another.
  Carrying::LetFall(*object, run.isImmediate);
}

Task<> TeleportCommand::Animate(Handle<ObjectInit> object, Vector3 destination, bool isImmediate) const {
  const Vector3 end = _animation->GetFinalPosition(destination, Vector3(0), object->transform());
  _animation->Animate(object->transform(), isImmediate, Vector3(0));
  if (isImmediate) co_return;

  const Deadline deadline(_animation->duration(), TimeKind::Scaled);
  while (object && object->position() != end && !deadline.isReached()) co_await Yield();
}

void TeleportHolderToOtherHolder::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_source", _source).Required();
  _command.Describe(fields);
}

Task<> TeleportHolderToOtherHolder::PlayAction(ActionRun run) {
  if (ObjectInit* object = run.commonArgs.resolver.TryGetObjectInit(_source)) return _command.Run(object, run);
  LogMissingObject(_source->entity().path());
  return {};
}

void TeleportHolderRefToOtherHolder::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_source", _source).Required();
  _command.Describe(fields);
}

Task<> TeleportHolderRefToOtherHolder::PlayAction(ActionRun run) {
  ObjectInit* object = FindOrLog(_source, run);
  return object ? _command.Run(object, run) : Task<>();
}

void TeleportToHolder::Describe(Fields& fields) {
  TriggeredActionWithTarget::Describe(fields);
  _command.Describe(fields);
}

Task<> TeleportToHolder::PlayAction(ActionRun run) {
  const Handle<Transform> target = run.target->transform();
  const Handle holder = target ? target->entity().GetComponent<InteractableObjectHolder>() : nullptr;
  ObjectInit* object = holder ? run.commonArgs.resolver.TryGetObjectInit(holder) : nullptr;
  if (object) return _command.Run(object, run);
  LogMissingObject(target ? target->entity().path() : ToText(run.target->position()));
  return {};
}

}  // namespace Vozira
