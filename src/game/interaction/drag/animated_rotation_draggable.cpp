/*
 * Turns how far a finger has moved sideways into a spin speed. While the finger moves,
 * ApplyPosition averages its latest distances from the pick-up point, maps the mean to a speed and
 * hands that to the receiver, which maps it again to an animator parameter. EndInteraction starts
 * a task that eases the speed to a default, and ApplyPosition cancels that task first, so the two
 * never drive `_currentSpeed` at the same time.
 */
#include "game/interaction/drag/animated_rotation_draggable.h"

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/scene/game_time.h"

namespace Vozira {
namespace {

/// The relative speed at which an animator runs fastest.
constexpr float kFullRelativeSpeed = 2;
/// The change of speed in each second after a release.
constexpr float kSettleRate = 2;

}  // namespace

void AnimationDragBehaviourReceiver::Describe(Fields& fields) {
  fields.Add("_animator", _animator).Required();
  fields.Add("_maxSpeed", _maxSpeed);
  fields.Add("_parameterName", _parameterName).NonEmpty();
}

void AnimationDragBehaviourReceiver::ApplyRelativeSpeed(float relativeSpeed) {
  _animator->SetFloat(_parameterName,
                      _maxSpeed.Lerp(InverseLerp(-kFullRelativeSpeed, kFullRelativeSpeed, relativeSpeed)));
}

void AnimatedRotationDraggable::Describe(Fields& fields) {
  fields.Add("_draggable", _draggable).Required();
  fields.Add("_receiveDragBehaviour", _receiveDragBehaviour).Required();
  fields.Add("_distanceForMaxSpeed", _distanceForMaxSpeed);
  fields.Add("_maxSpeed", _maxSpeed);
  fields.Add("_defaultSpeed", _defaultSpeed);
}

void AnimatedRotationDraggable::Initialize(ObjectInit& init) {
  ISerializedInteractable::Initialize(init);
  _draggable.Initialize(init);
}

bool AnimatedRotationDraggable::TryToPickUp(const Ray& ray, bool) {
  _pickUpX = ray.origin.x;
  return true;
}

void AnimatedRotationDraggable::ApplyPosition(Vector2 position) {
  _settling.Cancel();
  if (_pickUpX) {
    _previousMovements.Add(*_pickUpX - position.x);
  } else {
    _pickUpX = position.x;
  }
  const float distance = _distanceForMaxSpeed.Clamp(_previousMovements.Mean());
  // With the default ranges, a mean of 0.7 lies 0.85 of the way from -1 to 1 and gives a speed of
  // 1.4; the receiver then sets 2.8 on the animator.
  SetSpeed(_maxSpeed.Lerp(InverseLerp(-1, 1, distance)));
}

void AnimatedRotationDraggable::EndInteraction() {
  // A speed of exactly 0 settles to the minimum, as a negative one does.
  _settling.Start(lifetime(), SettleTo(_currentSpeed > 0 ? _defaultSpeed.max : _defaultSpeed.min));
  _previousMovements.Clear();
  _draggable.EndInteraction();
}

Task<> AnimatedRotationDraggable::SettleTo(float targetSpeed) {
  for (;;) {
    // Scaled by the frame time, so going from 1.4 to 1 takes 0.2 seconds at any frame rate.
    SetSpeed(MoveTowards(_currentSpeed, targetSpeed, kSettleRate * Time::deltaTime()));
    if (Approximately(_currentSpeed, targetSpeed)) co_return;
    co_await Yield();
  }
}

void AnimatedRotationDraggable::SetSpeed(float speed) {
  _currentSpeed = speed;
  _receiveDragBehaviour->ApplyRelativeSpeed(speed);
}

}  // namespace Vozira
