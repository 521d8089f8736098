/*
 * Moves the game camera to storeys and asked-for places, and lends it to a child control in
 * between. Once initialized, a null `_userControl` means that a move is under way: `SwitchFloor`
 * picks the resting place, drops the child and runs the move, which makes a new child on arrival.
 * Requests to look again or to keep a box in view that come on the way are stored until the view
 * rests. Each late update publishes the position reached by then.
 */
#include "game/world/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "core/math_exts.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/render/camera.h"
#include "engine/scene/game_time.h"
#include "engine/tweening/tween.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/object_init.h"
#include "game/world/camera_user_control_behaviour.h"
#include "game/world/clear_view.h"
#include "game/world/full_screen_world_canvas.h"

namespace Vozira {
namespace {

constexpr float kViewportMiddle = 0.5f;
constexpr float kShortestSidewaysLeg = 0.01f;

}  // namespace

CameraController::CameraController() = default;
CameraController::~CameraController() = default;

void CameraController::Describe(Fields& fields) {
  fields.Add("gameCamera", _gameCamera).Required();
  fields.Add("_cameraSettings", _cameraSettings);
  fields.Add("_autoscrollSettings", _autoscrollSettings);
  fields.Add("_worldSpaceCanvas", _worldSpaceCanvas).Required();
  fields.Add("_characterSelectionWorldCanvasPart", _characterSelectionWorldCanvasPart);
}

void CameraController::Initialize(const Floor& initialFloor, IRxVal<bool> characterSelectionActiveAndHoveredRx,
                                  FloorPosition position) {
  _characterSelectionActiveAndHoveredRx = std::move(characterSelectionActiveAndHoveredRx);
  transform().SetPosition(initialFloor.FloorCameraPosition(position));
  _position.Set(transform().position());
  _worldSpaceCanvas->Initialize(*_gameCamera);
  HandToChild(initialFloor, true);
}

void CameraController::OnUpdate() {
  if (!_userControl) return;
  // Come to rest, it has shown what was kept for where it rests.
  if (!_keptWhereItRests.empty()) {
    const float y = transform().position().y;
    // Boxes at other heights stay in the list until the view rests at theirs.
    std::erase_if(_keptWhereItRests, [this, y](const Rect& box) { return IsSeenFrom(y, box); });
  }
  // A glide under way runs on even when this is false; it only bars the child from moving the view
  // aside by itself.
  _userControl->Glide(_interactable && !_isCarrying);
}

void CameraController::LookAgain(Option<Vector2> kept) {
  if (_userControl) return _userControl->LookAgain(kept);
  _mustLookAgainThere = true;
  // Requests on the way add up to one span: 2 to 4 and then 5 to 6 leave 2 to 6.
  if (kept) _keptInViewThere = Spanning(_keptInViewThere, *kept);
}

void CameraController::KeepInView(const Rect& box) {
  if (!_userControl) _keptWhereItRests.push_back(box);
}

bool CameraController::IsSeenFrom(float y, const Rect& box) const {
  // Only the height of the box's centre counts. A view 10 high at y 12 takes in centres from 7 to
  // 17, wherever they lie sideways.
  return std::abs(box.center().y - y) <= _gameCamera->viewSize().y / 2;
}

bool CameraController::isMovingAside() const {
  return _userControl ? _userControl->isMovingAside() : _floorSwitch.isRunning();
}

Vector2 CameraController::WayToRest() const {
  return _goingTo ? Vector2(*_goingTo - transform().position()) : Vector2(0, 0);
}

void CameraController::SettleWhereItRests() {
  if (_userControl) _userControl->Settle();
}

void CameraController::OnLateUpdate() { _position.Set(transform().position()); }

IRxVal<Vector2> CameraController::rectSizeRx() const { return _worldSpaceCanvas->rectSizeRx(); }

bool CameraController::IsOnScreen(Vector3 position, float objectSize) const {
  const Rect view = _gameCamera->viewRect();
  return position.x - objectSize / 2 >= view.xMin() && position.x + objectSize / 2 <= view.xMax();
}

void CameraController::ReceiveTouch(const CameraTouch& touch) {
  _cameraTouches.Push(touch);
  if (!_interactable || !_userControl) return;
  switch (touch.type) {
    case CameraTouchType::TouchDown: return _userControl->TouchDown(touch.position.x);
    case CameraTouchType::TouchHeld: return _userControl->TouchHeld(touch.position.x);
    case CameraTouchType::TouchUp: return _userControl->TouchUp();
  }
  throw ExhaustiveMatchError(touch.type);
}

void CameraController::UpdateCameraWithDraggedObjects(std::span<ObjectInit* const> draggedObjects) {
  // Set before the checks below, so that letting go clears it even while the view may not scroll.
  _isCarrying = !draggedObjects.empty();
  if (draggedObjects.empty() || !_interactable || !_userControl || _characterSelectionActiveAndHoveredRx.value())
    return;
  float outermost = kViewportMiddle;
  // Starts inside out, so that the first draggable sets both ends. If none is draggable it stays
  // so, and the test before `Scroll` fails.
  Vector2 carried(kInfinity, -kInfinity);
  for (const ObjectInit* object : draggedObjects) {
    const auto* draggable = object->GetProperty<IDraggable>();
    if (!draggable) continue;
    const float x = Clamp01(_gameCamera->WorldToViewportPoint(draggable->GetTransform().position()).x);
    // The object furthest from the middle sets the speed: of 0.2 and 0.9, the second wins.
    if (std::abs(x - kViewportMiddle) > std::abs(outermost - kViewportMiddle)) outermost = x;
    const Bounds drawn = object->sortingData().ToBounds(object->transform());
    carried = {std::min(carried.x, drawn.min().x), std::max(carried.y, drawn.max().x)};
  }
  if (const float speed = _autoscrollSettings.SpeedAt(outermost); speed != 0 && carried.x <= carried.y) {
    _userControl->Scroll(speed * Time::deltaTime(), carried);
  }
}

Task<> CameraController::SwitchFloor(const Floor& newFloor, bool isInstant, Option<FloorPosition> location) {
  const auto [target, isChosen] = RestingPlaceOn(newFloor, location);
  // The place is judged against the buttons of the screen as the tray stands now; the tray may open or shut on the way.
  const CameraUserControlBehaviour::Tray tray = CameraUserControlBehaviour::TrayNow(_clearView.get());
  // The child goes before the move starts: an instant move awaits nothing and can make its new
  // child inside `Start`, which a later reset would destroy. The same holds for `_goingTo`, which
  // the handover clears.
  _userControl.reset();
  _goingTo = target;
  _floorSwitch.Start(lifetime(), ChangeFloorMoveCamera(target, isInstant, newFloor, location.isSome(), isChosen, tray));
  if (!_floorSwitch.isRunning()) return {};
  // Waits on the slot, not on this one move, so a caller whose move was replaced waits for the
  // later one too. The handle ends the wait if the controller is gone.
  return WaitWhile([self = Handle(this)] { return self && self->_floorSwitch.isRunning(); }, Phase::LateUpdate);
}

Task<> CameraController::ChangeFloorMoveCamera(Vector3 target, bool isInstant, const Floor& floor, bool isAsked,
                                               bool isChosen, CameraUserControlBehaviour::Tray tray) {
  const CameraSettings& settings = *_cameraSettings;
  if (isInstant) {
    transform().SetPosition(target);
    _position.Set(target);
  } else {
    const Vector3 start = transform().position();
    const float sideways = std::abs(target.x - start.x);
    if (settings.floorSwitchAnimation == CameraSettings::FloorSwitchAnimation::LShape &&
        sideways > kShortestSidewaysLeg) {
      // The sideways leg runs at a set speed, so 6 units at 2 a second take 3 seconds; the leg
      // after it has a set duration.
      co_await TweenPosition(transform(), WithX(start, target.x), sideways / settings.changeFloorSpeedLShape)
          .SetEase(settings.changeFloorEase);
    }
    co_await TweenPosition(transform(), target, settings.changeFloorDuration.totalSeconds())
        .SetEase(settings.changeFloorEase);
  }
  // The child must exist before the calls below. It gets the tray's state from the start of the
  // move, so that it notices a change on the way and looks again.
  HandToChild(floor, false, tray);
  // Where it was asked to go, it stays until a finger moves it, and so does what lies there. Where the clear view chose
  // the place, it stays too, and what came under a control on the way comes down clear of it.
  if (isAsked) {
    _userControl->RestsWhereItIs(false);
  } else if (isChosen) {
    _userControl->RestsWhereItIs(true);
  }
  // What came to lie under a control on the way, as what a holder placed there, was judged against the view as it
  // passed: it is judged again from here.
  if (std::exchange(_mustLookAgainThere, false)) _userControl->LookAgain(std::exchange(_keptInViewThere, None));
}

std::pair<Vector3, bool> CameraController::RestingPlaceOn(const Floor& floor, Option<FloorPosition> location) const {
  const Vector3 now = transform().position();
  const Vector3 wanted = floor.FloorCameraPosition(location.GetOrElse(FloorPosition(now.x)));
  const float halfWidth = _gameCamera->viewSize().x / 2;
  // The view's centre keeps half a view from each border: with borders at 0 and 20 and a view 8
  // wide, it stays from 4 to 16.
  const float leftmost = floor.floorBorders().leftBorder->position().x + halfWidth;
  const float rightmost = floor.floorBorders().rightBorder->position().x - halfWidth;
  const float kept = wanted.x < leftmost ? leftmost : std::min(wanted.x, rightmost);
  if (location || !_clearView || !_clearView->isReady() || leftmost > rightmost)
    return {{kept, wanted.y, now.z}, false};
  // What came down here while the view passed or left the storey is in view where it comes back to rest, where a place
  // near enough holds all of it.
  Option<Vector2> shown;
  for (const Rect& box : _keptWhereItRests) {
    if (IsSeenFrom(wanted.y, box)) shown = Spanning(shown, Vector2(box.xMin(), box.xMax()));
  }
  if (shown) {
    // The centres from which all of `shown` is in view: for 10 to 14 and a half width of 4, they
    // run from 10 to 14. Something wider than the view, as 5 to 15, gives 11 to 9, which no x
    // meets, and the whole storey is searched below.
    const float least = std::max(leftmost, shown->y - halfWidth);
    const float most = std::min(rightmost, shown->x + halfWidth);
    if (const float x = least <= most ? _clearView->PlaceOn(floor, kept, least, most) : kept; x >= least && x <= most)
      return {{x, wanted.y, now.z}, true};
  }
  return {{_clearView->PlaceOn(floor, kept, leftmost, rightmost), wanted.y, now.z}, true};
}

void CameraController::HandToChild(const Floor& floor, bool isEntering,
                                   Option<CameraUserControlBehaviour::Tray> trayWhenChosen) {
  _goingTo = None;
  _userControl =
      std::make_unique<CameraUserControlBehaviour>(*this, floor, *_cameraSettings, isEntering, trayWhenChosen);
}

}  // namespace Vozira
