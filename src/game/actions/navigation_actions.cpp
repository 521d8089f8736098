/*
 * Runs the actions that turn a scroller's page, move the camera and work the storage tray. Page
 * turning shares one lookup between validation and play, so content checks report the same mistake
 * that a run would log. The camera move is the only one here that waits. It settles on a storey,
 * goes there directly or by way of the floor manager, and then lets the camera come to rest.
 */
#include "game/actions/navigation_actions.h"

#include "core/log.h"
#include "engine/content/fields.h"
#include "game/interaction/storage_tray.h"
#include "game/objects/custom_interactable.h"
#include "game/states/button_scroll.h"
#include "game/world/camera_controller.h"
#include "game/world/floor_manager.h"

namespace Vozira {

void ScrollToPage::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_holder", _holder).Required();
  fields.Add("_pageIndex", _pageIndex);
}

// The left side carries the text of the mistake and the right side the scroller. `_holder` has to
// be set by then, as it is dereferenced before anything else is looked at.
Either<std::string, ButtonScroll*> ScrollToPage::FindScroller() const {
  auto* object = dynamic_cast<CustomInteractable*>(&_holder->interactableObject());
  if (!object) return std::string("Holder should be a CustomInteractable");
  if (auto* scroller = object->GetProperty<ButtonScroll>()) return scroller;
  return std::string("Holder should have a ButtonScroll component");
}

std::vector<CustomError> ScrollToPage::Validate() const {
  return FindScroller().Fold(
      [](const std::string& mistake) { return std::vector<CustomError>{{mistake}}; },
      [this](const ButtonScroll* scroller) {
        // Pages count from 0: with three pages, index 2 passes and index 3 is reported.
        if (_pageIndex < scroller->pagesCount()) return std::vector<CustomError>();
        return std::vector<CustomError>{{FormatText("Page index {} is out of bounds", _pageIndex)}};
      });
}

// The page count is compared only in `Validate`; here the index goes to the scroller as it stands.
// A missing scroller is logged, and the task still ends normally.
Task<> ScrollToPage::PlayAction(ActionRun) {
  // The scroller keeps its index among its pages.
  FindScroller().VoidFold([](const std::string& mistake) { Log::Error(mistake); },
                          [this](ButtonScroll* scroller) { scroller->SetIndex(_pageIndex); });
  return {};
}

void MoveCamera::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_positionX", _positionX);
  fields.Add("_floorIndex", _floorIndex);
}

// `floors` and `camera` are still used after the waits, so both have to outlive this coroutine.
// The casts throw `std::bad_cast` if the arguments hold another implementation.
Task<> MoveCamera::MoveCameraToPosition(float positionX, Option<int> maybeTargetFloorIndex,
                                        const PostLoadInitCommonArgs* commonArgs, bool isImmediate) {
  // Objects see only as much of these two as the rules need, and steering is not part of that.
  auto& floors = dynamic_cast<FloorManager&>(commonArgs->floorManager);
  auto& camera = dynamic_cast<CameraController&>(commonArgs->cameraController);

  // No index means the current storey, while 0 is a real one. With three storeys, 0 to 2 are
  // accepted; -1 or 3 is logged and the camera stays where it is.
  const int target = maybeTargetFloorIndex ? *maybeTargetFloorIndex : floors.currentFloor();
  if (target < 0 || target >= floors.floorCount()) {
    Log::Error(FormatText("Floor with index {} not found", target));
    co_return;
  }

  // One step for whichever storey it is given, with the same x each time. It lives in the
  // coroutine's frame, so it stays valid while the walk is awaited.
  const auto moveTo = [&camera, positionX, isImmediate](Floor& floor) {
    return camera.SwitchFloor(floor, isImmediate, FloorPosition(positionX));
  };
  if (target == floors.currentFloor()) {
    co_await moveTo(floors.floor(target));
  } else {
    co_await floors.WalkTo(target, moveTo);
  }
  // The view stays where it was taken, and what lies under a control of the screen there comes down clear of it.
  camera.SettleWhereItRests();
}

void OpenOrCloseCharacterSelection::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_open", _open);
}

Task<> OpenOrCloseCharacterSelection::PlayAction(ActionRun run) {
  // Without a tray in the run's arguments this does nothing.
  if (IStorageTray* tray = run.commonArgs.storageTray) tray->OpenOrClose(_open);
  return {};
}

}  // namespace Vozira
