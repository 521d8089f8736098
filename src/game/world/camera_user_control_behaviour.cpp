#include "game/world/camera_user_control_behaviour.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/camera.h"
#include "engine/scene/game_time.h"
#include "engine/tweening/tween.h"
#include "game/objects/object_init.h"
#include "game/world/clear_view.h"
#include "game/world/game_camera.h"

namespace Vozira {
namespace {

/// World units in each frame.
constexpr float kSlowestGlide = 0.0001f;
/// Frames in which what lay near a control has not moved, for it to count as still.
constexpr int kStillFrames = 3;
/// Seconds for which what lay near a control is watched at most: the longest wobble of furniture at a tap, and more.
constexpr float kLongestWatch = 2;

float XOf(const Handle<Transform>& limit) { return limit->position().x; }

/// One frame of a glide at `speed`, which becomes the speed of the next: how far the view moves, given how far it has
/// to go back to be inside the borders. A view that has crossed a border goes back onto it, and the glide ends there.
float GlideStep(float& speed, float wayBack, float inertia) {
  const float step = wayBack != 0 ? wayBack : speed;
  speed *= inertia;
  if (wayBack != 0 || std::abs(speed) < kSlowestGlide) speed = 0;
  return step;
}

}  // namespace

CameraUserControlBehaviour::Tray CameraUserControlBehaviour::TrayNow(const ClearView* view) {
  if (!view || view->isShut()) return Tray::Shut;
  return view->standsOpen() ? Tray::Open : Tray::Moving;
}

CameraUserControlBehaviour::CameraUserControlBehaviour(IGameCamera& camera, const Floor& floor,
                                                       const CameraSettings& settings, bool isEntering,
                                                       Option<Tray> trayWhenChosen)
    : _camera(camera),
      _floor(floor),
      _borders(floor.floorBorders()),
      _settings(settings),
      _previousMovements(settings.touchesCount),
      _isEntering(isEntering),
      _trayWas(trayWhenChosen.GetOrElse(TrayNow(camera.clearView()))) {}

void CameraUserControlBehaviour::TouchDown(float x) {
  _isEntering = false;
  _keptInView = None;
  _keptAtRest = None;
  _looksFar = false;
  _settledAt = None;
  _watched.clear();
  if (_snapBack.isPlaying()) {
    _snapBack.Kill();
    _previousMovements.Clear();
    _glideSpeed = 0;
  }
  _glideEnd = None;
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
  _mustLookAgain = true;
  if (const float wayBack = WayBackInside(); wayBack == 0) {
    _glideSpeed = _previousMovements.Mean();
    AimGlide();
  } else {
    const float inside = x() + wayBack;
    SlideTo(ClearPlaceNear(inside).GetOrElse(inside));
  }
  _grabbedX = None;
  _previousMovements.Clear();
}

void CameraUserControlBehaviour::Glide(bool mayMoveAside) {
  if (_isTouched) return;
  if (_glideSpeed != 0) {
    const float wayBack = WayBackInside();
    MoveBy(GlideStep(_glideSpeed, wayBack, _settings.inertia));
    if (_glideSpeed == 0 && wayBack == 0 && _glideEnd) MoveBy(*_glideEnd - x());
    if (_glideSpeed == 0) _glideEnd = None;
    return;
  }
  const ClearView* view = _camera.clearView();
  // Where the tray has come to stand still, the buttons of the screen stand elsewhere: back in their corners, over what
  // came down while it was open, or on its shelf, the upper floor arrow over the front of the floor.
  const Tray tray = TrayNow(view);
  if (tray != Tray::Moving && tray != _trayWas) _mustLookAgain = true;
  _trayWas = tray;
  if (!mayMoveAside || _snapBack.isPlaying()) return;
  if (_mustLookAgain) {
    const bool mayGoFar = std::exchange(_looksFar, false);
    const Option<float> clear = ClearPlaceNear(x(), mayGoFar);
    if (!clear) {
      _looksFar = mayGoFar;
      return;
    }
    _mustLookAgain = false;
    _keptInView = None;
    if (mayGoFar && IsSettledAtBest(*clear)) return;
    _mustSettle = true;
    if (std::exchange(_isEntering, false)) {
      MoveBy(*clear - x());
    } else {
      SlideTo(*clear);
      if (_snapBack.isPlaying()) return;
    }
  }
  // Where it rests, what is still under a control comes down clear of it.
  if (_mustSettle && view && view->isReady()) {
    _mustSettle = false;
    _settledAt = x();
    // Where something there may not come down, as what a holder keeps, the view moves aside from it once: where it
    // was asked to a place, and where what was carried kept it there.
    if (!view->SettleUnder(_floor) && (std::exchange(_mayMoveForKept, false) || std::exchange(_keptAtRest, None))) {
      _mustLookAgain = true;
    }
    _watched.clear();
    for (auto& [object, box] : view->NearControls(_floor)) _watched.push_back({std::move(object), box, box});
    _watchedSeconds = 0;
    return;
  }
  if (view && tray != Tray::Moving && !_mustLookAgain && !_watched.empty()) Watch(*view);
}

void CameraUserControlBehaviour::Watch(const ClearView& view) {
  bool isStill = true;
  for (Watched& each : _watched) {
    if (!each.object) continue;
    const Rect now = ClearView::WhereItRests(*each.object);
    each.stillFrames = now == each.last ? each.stillFrames + 1 : 0;
    each.last = now;
    isStill = isStill && each.stillFrames >= kStillFrames;
  }
  _watchedSeconds += Time::deltaTime();
  if (!isStill && _watchedSeconds < kLongestWatch) return;
  // What lay under a control as the view was judged, unmoved since, the view has done with.
  _mustLookAgain = std::ranges::any_of(_watched, [&view](const Watched& each) {
    return each.object && each.stillFrames >= kStillFrames && each.last != each.judged &&
           view.IsUnderAControl(*each.object);
  });
  _watched.clear();
}

void CameraUserControlBehaviour::Scroll(float distance, Vector2 carried) {
  if (_isTouched) return;
  const Rect seen = view();
  const float step = distance > 0 ? std::min(distance, XOf(_borders.rightBorder) - seen.xMax())
                                  : std::max(distance, XOf(_borders.leftBorder) - seen.xMin());
  if (step == 0) return;
  _watched.clear();
  _settledAt = None;
  MoveBy(step);
  // Where it has followed what was carried, it is judged as where a finger leaves it, but what was let go stays in it.
  _mustLookAgain = true;
  _keptAtRest = carried + step;
}

float CameraUserControlBehaviour::WayBackInside() const {
  const Rect seen = view();
  if (seen.xMin() < XOf(_borders.leftBorder)) return XOf(_borders.leftBorder) - seen.xMin();
  return std::min(0.f, XOf(_borders.rightBorder) - seen.xMax());
}

bool CameraUserControlBehaviour::IsSettledAtBest(float clear) const {
  // A tween's end may differ from its aim in the last bit.
  constexpr float kSamePlace = 0.001f;
  return _settledAt && std::abs(clear - x()) < kSamePlace && std::abs(*_settledAt - x()) < kSamePlace;
}

Option<float> CameraUserControlBehaviour::ClearPlaceNear(float x, bool mayGoFar) const {
  const ClearView* clear = _camera.clearView();
  if (!clear) return x;
  if (!clear->isReady()) return None;
  // A view that a storey's entry puts beyond its borders may stay there.
  const float halfWidth = view().width / 2;
  const auto keeping = [&](const Option<Vector2>& kept) {
    Vector2 range(std::min(x, XOf(_borders.leftBorder) + halfWidth),
                  std::max(x, XOf(_borders.rightBorder) - halfWidth));
    if (kept) {
      range.x = std::max(range.x, std::min(x, kept->y - halfWidth));
      range.y = std::min(range.y, std::max(x, kept->x + halfWidth));
    }
    return range;
  };
  // Out of view, nothing lies under a control: where no place keeps both what was carried and what came down since in
  // view, clear of every control, the view keeps to what was carried. Only where every place that keeps what was
  // carried in view would leave something under a control that may not come down clear of it, as what came down on a
  // narrow shelf while two things were let go at the view's two edges, does the view leave what was carried, to the
  // nearest place that keeps what came down in view where all that lies under a control may come down clear of it or
  // go into the chest: clear, where there is one.
  if (_keptAtRest && _keptInView) {
    const Vector2 both = keeping(Spanning(_keptAtRest, *_keptInView));
    if (const Option<float> at = clear->ClearPlaceOn(_floor, x, both.x, both.y, mayGoFar)) return at;
    const Vector2 carried = keeping(_keptAtRest);
    if (!clear->SettlingPlaceOn(_floor, x, carried.x, carried.y, mayGoFar)) {
      const Vector2 alone = keeping(_keptInView);
      if (const Option<float> at = clear->SettlingPlaceOn(_floor, x, alone.x, alone.y, mayGoFar)) return at;
    }
  }
  const Vector2 range = keeping(_keptAtRest ? _keptAtRest : _keptInView);
  return clear->PlaceOn(_floor, x, range.x, range.y, mayGoFar);
}

float CameraUserControlBehaviour::GlideEnd(float speed) const {
  // As the frames of the glide will move it.
  const Rect seen = view();
  const float leftmost = XOf(_borders.leftBorder) + seen.width / 2;
  const float rightmost = XOf(_borders.rightBorder) - seen.width / 2;
  float at = x();
  while (speed != 0) {
    const float wayBack = at < leftmost ? leftmost - at : std::min(0.f, rightmost - at);
    at += GlideStep(speed, wayBack, _settings.inertia);
  }
  return at;
}

void CameraUserControlBehaviour::AimGlide() {
  const float end = GlideEnd(_glideSpeed);
  const Option<float> clear = ClearPlaceNear(end);
  if (!clear || *clear == end) return;
  // A glide from that speed goes that far, to within the last slow steps.
  const float slower = (*clear - x()) * (1 - _settings.inertia);
  if (_glideSpeed * slower > 0 && std::abs(slower) <= std::abs(_glideSpeed)) {
    _glideSpeed = slower;
    _glideEnd = clear;
  }
  // Otherwise it glides on as it would, and moves on from where it rests.
}

void CameraUserControlBehaviour::SlideTo(float x) {
  const float distance = x - this->x();
  _snapBack.Kill();
  if (distance == 0) return;
  _snapBack = TweenPosition(_camera.transform(), _camera.transform().position() + Vector3(distance, 0, 0),
                            std::abs(distance) / _settings.snapBackSpeed)
                  .SetEase(_settings.snapBackEase);
}

void CameraUserControlBehaviour::MoveBy(float distance) const { _camera.transform().Translate({distance, 0, 0}); }

float CameraUserControlBehaviour::x() const { return _camera.transform().position().x; }

Rect CameraUserControlBehaviour::view() const { return _camera.MainCamera().viewRect(); }

}  // namespace Vozira
