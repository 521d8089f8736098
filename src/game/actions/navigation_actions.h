// Actions that change what the child sees.
#pragma once

#include "core/either.h"
#include "engine/content/validation.h"
#include "game/actions/triggered_action.h"
#include "game/objects/interactable_object_holder.h"

namespace Vozira {

class ButtonScroll;

/// Turns an object's first scroller to a page, without waiting for it.
class ScrollToPage final : public TriggeredAction, public ICustomValidation {
 public:
  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;
  const Entity* ObjectForLogging() const override { return EntityOf(_holder); }

 private:
  Task<> PlayAction(ActionRun run) override;
  /// The holder's object's first scroller, or why there is none.
  Either<std::string, ButtonScroll*> FindScroller() const;

  Handle<InteractableObjectHolder> _holder;
  int _pageIndex = 0;
};

/// Takes the camera to a place on a storey, by way of each storey between.
class MoveCamera final : public TriggeredAction {
 public:
  /// Without a storey it scrolls along the current one. It stops short where the next storey cannot be entered.
  /// Await it in work that belongs to the scene.
  static Task<> MoveCameraToPosition(float positionX, Option<int> maybeTargetFloorIndex,
                                     const PostLoadInitCommonArgs* commonArgs, bool isImmediate);

  void Describe(Fields& fields) override;

  float positionX() const { return _positionX; }
  int floorIndex() const { return _floorIndex; }

 private:
  Task<> PlayAction(ActionRun run) override {
    return MoveCameraToPosition(_positionX, _floorIndex, &run.commonArgs, run.isImmediate);
  }

  float _positionX = 0;
  int _floorIndex = 0;
};

/// Opens or closes the storage tray.
class OpenOrCloseCharacterSelection final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;

 private:
  Task<> PlayAction(ActionRun run) override;

  bool _open = false;
};

}  // namespace Vozira
