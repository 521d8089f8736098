/*
 * Runs a drag from pick-up to drop by passing finger positions to the grip, scale, inertia, fall
 * and sway parts. TryToPickUp stops a running fall and resets the finger's state, ApplyPosition
 * moves the object, and EndInteraction releases the grip but does not drop anything. The drop is a
 * separate call to Fall, which asks the sorting handler for a place and gets the final position
 * back through a callback. Initialize has to come before PostLoad, and until PostLoad has run
 * neither pick-ups nor falls are reported to that handler.
 */
#include "game/interaction/drag/draggable.h"

#include "core/log.h"
#include "engine/content/fields.h"
#include "engine/scene/transform_exts.h"
#include "engine/tweening/tween.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/capabilities/object_group.h"

namespace Vozira {
namespace {

/// The nearest point that the leash reaches.
Vector2 WithinLeash(Vector2 point, const Option<DistanceLimitData>& leash) {
  if (!leash) return point;
  const Vector2 anchor(leash->transformToLimitDistanceFrom->position());
  // A point within reach comes back unchanged, so DropIfPulledOff can tell by plain comparison
  // whether the leash was exceeded. With a leash of 2 around the origin, (3, 0) becomes (2, 0).
  if (SqrMagnitude(point - anchor) <= leash->maxDistance * leash->maxDistance) return point;
  return anchor + Normalized(point - anchor) * leash->maxDistance;
}

VisitResult DropIfPulledOff(ObjectInit& carried) {
  auto* draggable = carried.GetProperty<IDraggable>();
  const Vector2 position(carried.position());
  if (draggable && WithinLeash(position, draggable->limitDistance()) != position) {
    carried.LeaveCarrier(false);
    draggable->Fall(false);
  }
  // The visit goes on whether or not this one fell, so the others are checked too.
  return VisitResult::Continue;
}

}  // namespace

// The setup has to be stored first, because Initialize reads the offset settings and sounds from
// it.
Draggable::Draggable(DraggableSetup setup, ObjectInit& init) : _setup(std::move(setup)) { Initialize(init); }

void Draggable::Describe(Fields& fields) {
  fields.Add("draggingTransform", _setup.draggingTransform).Required();
  fields.Add("fallSettings", _setup.fallSettings).Required();
  fields.Add("_offsetSettings", _setup.offsetSettings).Required();
  fields.Add("_fallOnSurfaceAudio", _setup.fallOnSurfaceAudio);
  fields.Add("_pickUpAudio", _setup.pickUpAudio);
  fields.Add("_specificTriggerForwarder", _setup.specificTriggerForwarder);
  fields.Add("_limitDistance", _limitDistance);
  fields.Add("_scaleOnPickup", _setup.scaleOnPickUp);
  _scale.Describe(fields);
  _inertia.Describe(fields);
  _fall.Describe(fields);
}

void Draggable::Initialize(ObjectInit& init) {
  ISerializedInteractable::Initialize(init);
  _scale.Initialize(_setup.offsetSettings->offsetDuration);
  _pickUpSound = {init.audio(), GetTransform(), _setup.pickUpAudio};
  _fall.SetLandingSound({init.audio(), GetTransform(), _setup.fallOnSurfaceAudio});
}

void Draggable::PostLoad(const PostLoadInitCommonArgs&) {
  if (!isInitialized()) return Log::Error(DebugPath(GetTransform()) + " Draggable was not initialized!");
  _isPostLoaded = true;
  _inertia.WatchReachEffects(GetInit());
}

void Draggable::SetSpecificTriggerForwarder(TriggerForwarder* forwarder) {
  _setup.specificTriggerForwarder = forwarder;
}

bool Draggable::TryToPickUp(const Ray& ray, bool isImmediately) {
  ObjectInit& object = GetInit();
  _draggedCondition.Set({true, isImmediately});
  if (LeavesTheSurface()) object.TrySurfaceUnsnap();
  _grip.TakeAt(ray.origin);
  SetPickUpScale(_setup.scaleOnPickUp);
  _pickUpSound.PlayOnce();
  // Makes the first step count from the pick-up point; otherwise it would span the whole way from
  // where the previous drag ended.
  _lastPosition = Vector2(ray.origin);
  _inertia.ForgetMoves();
  if (_isPostLoaded && !object.doNotSort()) commonArgs().sortingEventHandler.onPickUp.Push({object, *this});
  // A fall still under way would pull the object away from the finger.
  _fall.Kill();
  if (_setup.offsetSettings->applyOffsetWhenDragging && !object.isInGravityChamber())
    _grip.Lift(*_setup.offsetSettings);
  _sway.Start(object);
  return true;
}

void Draggable::ApplyPosition(Vector2 position) {
  // Measured on the finger itself and not on the leashed target, so inertia and facing follow the
  // finger even while the leash holds the object back.
  const Vector2 delta = position - std::exchange(_lastPosition, position);
  _inertia.RecordMove(delta);
  _scale.FaceAlong(delta);

  const Vector2 target = WithinLeash(position, _limitDistance);
  if (GetInit().isInGravityChamber()) {
    // The object is placed at the leashed target but swings towards the real finger.
    _inertia.RecordTurn(_grip.SwingTo(target, position));
  } else {
    // Zeros push older turns out of the three-sample mean, so the torque fades within three moves
    // after leaving the chamber.
    _inertia.RecordTurn(0);
    _grip.MoveTo(target);
  }
  // Comes after the move, since what the object carries is judged by its new position against its
  // own leash.
  if (const IObjectGroup* group = GetInit().GetObjectGroup())
    group->RunActionOnSnappedObjectsRecursive(DropIfPulledOff);
}

void Draggable::EndInteraction() {
  _grip.LetGo();
  SetPickUpScale(None);
  _sway.Stop();
  _draggedCondition.Set({.isDragged = false, .isImmediately = false});
}

void Draggable::TurnUpright(float seconds) {
  // Two turns running at once would both write the angle.
  _turn.Kill();
  _turn = TweenLocalAngle(GetTransform(), 0, seconds);
}

Option<float> Draggable::restingAngle() const {
  if (!_turn.isActive()) return None;
  return 0.f;
}

void Draggable::SetPickUpScale(Option<float> scale) {
  // Whoever blocks the drag may be scaling the object, as a bin does.
  if (IsInteractable()) _scale.SetTarget(scale, ScaleTweenPriority::Draggable);
}

void Draggable::Fall(bool immediately) {
  // What is never sorted stays where it was let go, and the drop sees only to what it has come over there.
  if (!_isPostLoaded) return;
  // Only the landing differs: an immediate one sets the position at once, the other starts the
  // fall tween. The handler decides where, so nothing moves here until it calls back.
  const auto land = [self = Handle(*this), immediately](Vector2 finalPosition) {
    immediately ? self->PutAt(finalPosition) : self->FallAction(finalPosition);
  };
  commonArgs().sortingEventHandler.onEndInteraction.Push(
      {.init = GetInit(), .fallAction = land, .setSortingPosition = true, .sortingData = GetInit().sortingData()});
}

void Draggable::PutAt(Vector2 finalPosition) const {
  // Ends a running fall first, as its next step would overwrite the position set here.
  _fall.Kill();
  GetTransform().SetPosition({finalPosition, GetTransform().position().z});
}

}  // namespace Vozira
