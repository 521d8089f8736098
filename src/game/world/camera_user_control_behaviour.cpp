#include "game/world/camera_user_control_behaviour.h"

#include "engine/render/camera.h"
#include "engine/tweening/tween.h"
#include "game/world/game_camera.h"

namespace Vozira {
namespace {

/// World units in each frame.
constexpr float kSlowestGlide = 0.0001f;

float XOf(const Handle<Transform>& limit) { return limit->position().x; }

}  // namespace

CameraUserControlBehaviour::CameraUserControlBehaviour(IGameCamera& camera, Floor::Borders borders,
                                                       const CameraSettings& settings)
    : _camera(camera), _borders(borders), _settings(settings), _previousMovements(settings.touchesCount) {}

void CameraUserControlBehaviour::TouchDown(float x) {
  if (_snapBack.isPlaying()) {
    _snapBack.Kill();
    _previousMovements.Clear();
    _glideSpeed = 0;
  }
  _grabbedX = x;
  TouchHeld(x);
}

void CameraUserControlBehaviour::TouchHeld(float x) {
  _isTouched = true;
  if (!_grabbedX) return;
  const Rect seen = view();
  const float pull = *_grabbedX - x;
  // An end catches the view from twice the step away.
  float step = pull;
  if (XOf(_borders.leftEnd) > seen.xMin() + 2 * pull) step += XOf(_borders.leftEnd) - (seen.xMin() + pull);
  if (XOf(_borders.rightEnd) < seen.xMax() + 2 * pull) step += XOf(_borders.rightEnd) - (seen.xMax() + pull);
  MoveBy(step);
  _grabbedX = x + step;
  _previousMovements.Add(step);
}

void CameraUserControlBehaviour::TouchUp() {
  _isTouched = false;
  if (const float wayBack = WayBackInside(); wayBack == 0) {
    _glideSpeed = _previousMovements.Mean();
  } else {
    const Vector3 inside = _camera.transform().position() + Vector3(wayBack, 0, 0);
    _snapBack.Kill();
    _snapBack = TweenPosition(_camera.transform(), inside, std::abs(wayBack) / _settings.snapBackSpeed)
                    .SetEase(_settings.snapBackEase);
  }
  _grabbedX = None;
  _previousMovements.Clear();
}

void CameraUserControlBehaviour::Glide() {
  if (_isTouched || _glideSpeed == 0) return;
  const float step = _glideSpeed;
  const float wayBack = WayBackInside();
  _glideSpeed *= _settings.inertia;
  if (wayBack != 0 || std::abs(_glideSpeed) < kSlowestGlide) _glideSpeed = 0;
  MoveBy(step + wayBack);
}

void CameraUserControlBehaviour::Scroll(float distance) {
  if (_isTouched) return;
  const Rect seen = view();
  MoveBy(distance > 0 ? std::min(distance, XOf(_borders.rightBorder) - seen.xMax())
                      : std::max(distance, XOf(_borders.leftBorder) - seen.xMin()));
}

float CameraUserControlBehaviour::WayBackInside() const {
  const Rect seen = view();
  if (seen.xMin() < XOf(_borders.leftBorder)) return XOf(_borders.leftBorder) - seen.xMin();
  return std::min(0.f, XOf(_borders.rightBorder) - seen.xMax());
}

void CameraUserControlBehaviour::MoveBy(float distance) const { _camera.transform().Translate({distance, 0, 0}); }

Rect CameraUserControlBehaviour::view() const { return _camera.MainCamera().viewRect(); }

}  // namespace Vozira
