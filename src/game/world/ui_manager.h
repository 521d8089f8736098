#pragma once

#include <functional>

#include "engine/async/task.h"
#include "engine/content/template.h"
#include "game/objects/common_args.h"
#include "game/world/storage_tray_panel.h"

namespace Engine {
class Camera;
class Canvas;
}  // namespace Engine

namespace Quillkit {
class UIButton;
}

namespace Vozira {

class FloorManager;

/// The HUD of a game scene: the way back to the menu, a storey up and down, and the storage tray.
class UIManager final : public Component {
 public:
  using Init = class UIManagerInit;

  void Describe(Fields& fields) override;
  const Handle<Canvas>& uiOverlayRaycaster() const { return _canvas; }

 private:
  friend class UIManagerInit;

  Handle<UIButton> _backToMenuButton;
  Handle<UIButton> _floorUpButton;
  Handle<UIButton> _floorDownButton;
  Handle<IStorageTrayPanel> _characterSelection;
  Handle<SwayTweenManagerV2> _openCloseCharacterSelectionTweenManager;
  Handle<Canvas> _canvas;
};

/// What the HUD is started with. All of it lasts as long as the scene.
struct UIManagerArgs {
  FloorManager& floorManager;
  CameraController& cameraController;
  const SortingEventHandler& sortingEventHandler;
  ICullingManager& cullingManager;
  IRateAndReview& rateAndReview;
  Camera& uiCamera;
  std::function<void()> leaveGame;
  Future<Handle<ObjectResolver>> objectResolverFtr;
  IRxRef<SharedSet<Handle<ObjectInit>>> pickedUpObjectsRx;
  IRxRef<bool> characterSelectionActiveRx;
  IRxRef<bool> characterSelectionHoveredRx;
  IRxRef<bool> characterSelectionButtonEnabledRx;
  IRxVal<bool> floorChangeEnabledRx;
};

/// The running HUD. It must last for as long as its component.
class UIManagerInit {
 public:
  UIManagerInit(UIManager& backing, const UIManagerArgs& args);
  UIManagerInit(const UIManagerInit&) = delete;
  UIManagerInit& operator=(const UIManagerInit&) = delete;

  /// Null in a scene without a tray.
  IStorageTray* characterSelection() const { return _characterSelection; }

  /// Shows an instance of a UIOverlayEffect's template, in place of any other, until its actions end.
  Task<> ShowUIOverlayEffect(AssetRef<Template> effect, const PostLoadInitCommonArgs* commonArgs);

 private:
  void StartTray(const UIManagerArgs& args, const IRxObservable2<PickUpData>& onPickUp);
  void WireFloorButton(UIButton& button, bool isDown);
  bool CanEnter(int floor) const;
  /// For a button of the lift.
  void TryWalkTo(int floor);
  Task<> WalkWhenPutDown();
  void WalkTo(int floor);

  UIManager& _backing;
  FloorManager& _floorManager;
  CameraController& _cameraController;
  IRxVal<bool> _floorChangeEnabledRx;
  IRxVal<bool> _hasObjectsPickedRx;
  IStorageTray* _characterSelection = nullptr;
  Handle<Entity> _runningEffect;
  Option<int> _walkWhenPutDown;  ///< The lift's button pressed while a finger carried something.
};

}  // namespace Vozira
