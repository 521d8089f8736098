#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/async/task.h"
#include "game/world/camera_settings.h"
#include "game/world/camera_user_control_behaviour.h"
#include "game/world/floor.h"
#include "game/world/game_camera.h"
#include "reactive/rx_ref.h"
#include "reactive/subject2.h"

namespace Vozira {

class FullScreenWorldCanvas;

/// Carries the game camera. The child scrolls it along a storey, except while it is on its way to another one.
class CameraController final : public Component, public IGameCamera {
 public:
  CameraController();
  ~CameraController() override;

  void Describe(Fields& fields) override;
  /// Stands at the position, even beyond the borders, or once the house is there, as near as it can with nothing to
  /// pick up under a control of the screen. No object scrolls the view while it hovers over the open tray.
  void Initialize(const Floor& initialFloor, IRxVal<bool> characterSelectionActiveAndHoveredRx, FloorPosition position);
  void OnUpdate() override;
  void OnLateUpdate() override;

  Camera& MainCamera() const override { return *_gameCamera; }
  Transform& transform() const override { return Component::transform(); }
  IRxVal<Vector3> positionRx() const override { return _position; }
  IRxVal<Vector2> rectSizeRx() const override;
  FullScreenWorldCanvas& WorldSpaceCanvas() const { return *_worldSpaceCanvas; }
  /// The storage tray's part of that canvas; null in a scene without a tray.
  Entity* characterSelectionWorldCanvasPart() const { return _characterSelectionWorldCanvasPart.get(); }

  /// Whether the view holds the whole width of something that is centred there.
  bool IsOnScreen(Vector3 position, float objectSize) const override;

  /// While it is false, neither a finger nor a dragged object scrolls the view.
  bool interactable() const { return _interactable; }
  void SetInteractable(bool interactable) override { _interactable = interactable; }
  void ReceiveTouch(const CameraTouch& touch) override;
  /// Every touch that took no object, also while the view does not scroll.
  IRxObservable2<CameraTouch> cameraTouchReceiver() const { return _cameraTouches; }
  void UpdateCameraWithDraggedObjects(std::span<ObjectInit* const> draggedObjects) override;

  /// Moves to the storey, within its borders, to the location; without one it keeps its x, or comes as near to it as it
  /// can with nothing to pick up under a control of the screen (`SetClearView`), as it does wherever a finger leaves
  /// it. A later call takes over from one that is under way. The task ends when the child has the camera again, and
  /// dropping it stops nothing.
  Task<> SwitchFloor(const Floor& newFloor, bool isInstant = false, Option<FloorPosition> location = None);

  const ClearView* clearView() const override { return _clearView.get(); }
  void LookAgain(Option<Vector2> kept = None) override;
  void KeepInView(const Rect& box) override;
  bool isMovingAside() const override;
  Vector2 WayToRest() const override;
  /// Where the view comes to rest, what lies under a control of the screen comes down clear of it.
  void SettleWhereItRests();
  void SetClearView(std::shared_ptr<const ClearView> clearView) { _clearView = std::move(clearView); }

 private:
  /// `isAsked` where it goes to a location that was asked for, `isChosen` where the clear view chose it; either way
  /// while the tray stood as `tray`.
  Task<> ChangeFloorMoveCamera(Vector3 target, bool isInstant, const Floor& floor, bool isAsked, bool isChosen,
                               CameraUserControlBehaviour::Tray tray);
  /// Whether what lies at `box` is on the storey that the view shows from the height `y`.
  bool IsSeenFrom(float y, const Rect& box) const;
  /// Where the view comes to rest on the storey, and whether the clear view chose it there.
  std::pair<Vector3, bool> RestingPlaceOn(const Floor& floor, Option<FloorPosition> location) const;
  void HandToChild(const Floor& floor, bool isEntering = false,
                   Option<CameraUserControlBehaviour::Tray> trayWhenChosen = None);

  Handle<Camera> _gameCamera;
  AssetRef<CameraSettings> _cameraSettings = MakeAsset<CameraSettings>();
  CameraAutoscrollSettings _autoscrollSettings;
  Handle<FullScreenWorldCanvas> _worldSpaceCanvas;
  Handle<Entity> _characterSelectionWorldCanvasPart;

  IRxVal<bool> _characterSelectionActiveAndHoveredRx;
  RxRef<Vector3> _position{Vector3(0, 0, 0)};
  Subject2<CameraTouch> _cameraTouches;
  bool _interactable = true;
  bool _isCarrying = false;          ///< A finger holds something.
  bool _mustLookAgainThere = false;  ///< Asked on the way to another storey or a place: it looks where it arrives.
  Option<Vector2> _keptInViewThere;  ///< From the least to the most world x of what that look keeps in view.
  /// Where what came down on the way lies, each kept in view where the view next comes to rest over it: on the storey
  /// it goes to, or on one that it passes or leaves, once it comes back there.
  std::vector<Rect> _keptWhereItRests;
  std::unique_ptr<CameraUserControlBehaviour> _userControl;  ///< Null on the way to another storey.
  Option<Vector3> _goingTo;  ///< Where it comes to rest, on the way to another storey or a place asked for.
  TaskSlot _floorSwitch;
  std::shared_ptr<const ClearView> _clearView;
};

}  // namespace Vozira
