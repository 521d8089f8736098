#include "toolkit/tween/tween_adaptive.h"

#include "engine/scene/game_time.h"

namespace Quillkit {
namespace {

constexpr float kNoTime = 0.0001f;
constexpr float kArrivalDistance = 0.003f;
constexpr float kArrivalDegrees = 0.0001f;
constexpr float kSmoothInUnit = 0.1f;

/// Takes a copy, since an action may replace itself.
void Call(std::function<void()> action) {  // NOLINT(performance-unnecessary-value-param)
  if (action) action();
}

}  // namespace

void TweenAdaptiveEntityBase::Update() {
  if (!_move.isEnabled) return;
  _move.smoothMul = Clamp01(_move.smoothMul + Time::deltaTime() * _move.smoothIn * kSmoothInUnit);
  if (!Step(m_Parent->transform())) return;
  _move.isEnabled = false;
  if (reportsArrival()) Call(_move.onFinish);
}

bool TweenAdaptiveEntityBase::MoveVector3(Vector3& current) {
  if (_move.timeLeft <= kNoTime || glm::distance(current, _move.target) < kArrivalDistance) {
    current = _move.target;
    _move.timeLeft = 0;
    return true;
  }
  const float delta = Time::deltaTime();
  current += (_move.target - current) * std::min(delta / _move.timeLeft, 1.f) * _move.smoothMul * _move.smoothMul;
  _move.timeLeft -= std::max(_move.smoothOut * delta * _move.smoothMul, kNoTime);
  return false;
}

bool TweenAdaptiveEntityBase::MoveFloat(float& current, float target) {
  if (_move.timeLeft <= kNoTime || std::abs(current - target) < kArrivalDegrees) {
    current = target;
    return true;
  }
  current += (target - current) * std::min(Time::deltaTime() / _move.timeLeft, 1.f);
  _move.timeLeft -= Time::deltaTime();
  return false;
}

bool LocalPositionTA::Step(Transform& moved) {
  Vector3 position = moved.localPosition();
  const bool hasArrived = MoveVector3(position);
  moved.SetLocalPosition(position);
  return hasArrived;
}

bool PositionTA::Step(Transform& moved) {
  Vector3 position = moved.position();
  const bool hasArrived = MoveVector3(position);
  moved.SetPosition(position);
  return hasArrived;
}

bool LocalScaleTA::Step(Transform& moved) {
  Vector3 scale = moved.localScale();
  const bool hasArrived = MoveVector3(scale);
  moved.SetLocalScale(scale);
  return hasArrived;
}

void LocalScaleTA::OnFirstFrameAfterGo(Transform& moved) {
  Vector3 scale = moved.localScale();
  for (int axis = 0; axis < 3; ++axis) {
    if (scale[axis] * _move.target[axis] < 0) scale[axis] = -scale[axis];
  }
  moved.SetLocalScale(scale);
}

bool LocalRotationTA::Step(Transform& moved) {
  moved.SetEulerAngles(m_Rotation);
  Vector3 angles = moved.localEulerAngles();
  bool hasArrived = true;
  for (int axis = 0; axis < 3; ++axis) {
    angles[axis] = _move.target[axis] - GetAngleDifference(angles[axis], _move.target[axis]);
    hasArrived &= MoveFloat(angles[axis], _move.target[axis]);
  }
  moved.SetLocalEulerAngles(angles);
  m_Rotation = moved.eulerAngles();
  return hasArrived;
}

float LocalRotationTA::ValidateAngle(float degrees) const {
  if (!_move.validatesRotation) return degrees;
  if (degrees < 0) return std::fmod(degrees, 360.f) + 360;
  return degrees > 360 ? std::fmod(degrees, 360.f) : degrees;
}

float LocalRotationTA::GetAngleDifference(float current, float target) const {
  const float difference = ValidateAngle(target) - ValidateAngle(current);
  if (difference > 180) return difference - 360;
  return difference < -180 ? difference + 360 : difference;
}

void TweenAdaptive::Go() {
  SetEnabled(true);
  _run.isFirstFrame = true;
}

void TweenAdaptive::Stop() {
  Reset();
  SetEnabled(false);
}

void TweenAdaptive::Reset() {
  for (const auto& moving : m_Entities) moving->_move = {};
  _run = {};
}

void TweenAdaptive::OnFixedUpdate() {
  if (_run.delaySteps > 0) --_run.delaySteps;
}

void TweenAdaptive::OnLateUpdate() {
  if (CountDown()) return;
  if (std::exchange(_run.isFirstFrame, false)) {
    ForEachEntity([this](auto& moving) { moving.OnFirstFrameAfterGo(transform()); });
    Call(_run.onStart);
    ForEachEntity([](auto& moving) { Call(moving._move.onStart); });
  }
  ForEachEntity([](auto& moving) { moving.Update(); });
  Call(_run.onUpdate);
  ForEachEntity([](auto& moving) { Call(moving._move.onUpdate); });

  if (!std::ranges::all_of(m_Entities, &TweenAdaptiveEntityBase::IsCompleted)) return;
  Action onFinish = std::move(_run.onFinish);
  Stop();
  Call(std::move(onFinish));
}

bool TweenAdaptive::CountDown() {
  if (_run.delayFrames > 0) {
    --_run.delayFrames;
    return true;
  }
  if (_run.delay > 0) {
    _run.delay -= Time::deltaTime();
    return true;
  }
  return _run.delaySteps > 0;
}

void TweenAdaptive::ForEachEntity(const std::function<void(TweenAdaptiveEntityBase&)>& visit) {
  // By index, since an action may add an entity.
  for (std::size_t index = 0; index < m_Entities.size(); ++index) visit(*m_Entities[index]);
}

}  // namespace Quillkit
