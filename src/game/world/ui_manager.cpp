/*
 * Starts the HUD on its canvas and ties its buttons, the storage tray and the floors' own buttons
 * to the floor manager and the camera. A pick-up first enters the shared set of carried objects
 * and is then passed on to the tray. That set also rules the lift: while it holds something the
 * arrows do not act, and a floor button's choice is kept until it empties. Arrow taps, floor
 * buttons and the kept choice all end in WalkTo, which runs the walk as a task of the component's
 * lifetime.
 */
#include "game/world/ui_manager.h"

#include "core/guarded.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/ui/canvas.h"
#include "game/objects/capabilities/draggable.h"
#include "game/world/camera_controller.h"
#include "game/world/clear_view.h"
#include "game/world/floor_manager.h"
#include "game/world/ui_overlay_effect.h"
#include "reactive/rx_val_zip.h"
#include "toolkit/tween/sway_tween_manager_v2.h"
#include "toolkit/ui/ui_button.h"

namespace Vozira {
namespace {

/// Keeps the object in the set until its drag ends.
void ListWhileDragged(const PickUpData& drag, const IRxRef<SharedSet<Handle<ObjectInit>>>& pickedUpRx) {
  // The handle and the set are captured by value, since `drag` is only borrowed and this runs
  // again long after the function has returned.
  const auto update = [object = drag.init, pickedUpRx](DraggedCondition condition, const Subscription& subscription) {
    auto pickedUp = pickedUpRx.value().items();
    const bool hasChanged = condition.isDragged ? pickedUp.Add(object) : pickedUp.Remove(object);
    // Published only on a real change, so a condition that comes twice does not wake the set's
    // subscribers for nothing.
    if (hasChanged) pickedUpRx.Set(std::move(pickedUp));
    if (!condition.isDragged) subscription.Dispose();
  };
  drag.draggable->draggedCondition().Subscribe(drag.draggable->lifetime().tracker(), update);
}

/// To the storey, where the camera keeps its place along it as far as the storey lets it.
FloorManager::CameraMove KeepingPlace(CameraController& camera) {
  // The camera is held by reference, so it must outlast the walk that this is given to.
  return [&camera](Floor& floor) { return camera.SwitchFloor(floor); };
}

}  // namespace

void UIManager::Describe(Fields& fields) {
  fields.Add("_backToMenuButton", _backToMenuButton).Required();
  fields.Add("_floorUpButton", _floorUpButton).Required();
  fields.Add("_floorDownButton", _floorDownButton).Required();
  // Not required, as a scene may have no tray: the constructor then skips StartTray, and
  // characterSelection() stays null.
  fields.Add("_characterSelection", _characterSelection);
  fields.Add("_openCloseCharacterSelectionTweenManager", _openCloseCharacterSelectionTweenManager);
  fields.Add("_canvas", _canvas).Required();
}

UIManagerInit::UIManagerInit(UIManager& backing, const UIManagerArgs& args)
    : _backing(backing),
      _floorManager(args.floorManager),
      _cameraController(args.cameraController),
      _floorChangeEnabledRx(args.floorChangeEnabledRx),
      _hasObjectsPickedRx(args.pickedUpObjectsRx.Map([](const auto& picked) { return !picked.empty(); })) {
  backing._canvas->SetMode(CanvasMode::Camera);
  backing._canvas->SetCamera(&args.uiCamera);
  // The tray listens to this subject and not to the sorting handler, so that it hears of a pick-up
  // only once ListWhileDragged has dealt with the set.
  const Subject2<PickUpData> onPickUp;
  backing.tracker().Track(args.sortingEventHandler.onPickUp.Subscribe(
      [onPickUp, pickedUpRx = args.pickedUpObjectsRx](const PickUpData& drag) {
        ListWhileDragged(drag, pickedUpRx);
        onPickUp.Push(drag);
      }));
  // Must come before the clear view is made, which is handed `_characterSelection` as it stands at
  // that moment.
  if (backing._characterSelection) StartTray(args, onPickUp);
  args.cameraController.SetClearView(std::make_shared<const ClearView>(*backing._canvas, args.cameraController,
                                                                       args.floorManager, args.cullingManager,
                                                                       args.objectResolverFtr, _characterSelection));

  for (const Handle<Floor>& floor : _floorManager.floors()) {
    floor->onFloorButtonClick().Subscribe(backing.tracker(), Log::Guarded([this](int target) { TryWalkTo(target); }));
  }
  _hasObjectsPickedRx.Subscribe(backing.tracker(), Log::Guarded([this](bool hasObjectsPicked) {
                                  // Only the emptying of the set matters here, and only if a floor
                                  // button was pressed during the drag.
                                  if (!hasObjectsPicked && _walkWhenPutDown)
                                    Spawn(_backing.lifetime(), WalkWhenPutDown());
                                }));
  WireFloorButton(*backing._floorUpButton, false);
  WireFloorButton(*backing._floorDownButton, true);
  // The way out must stay open whatever failed on it before.
  backing._backToMenuButton->onClick().Subscribe(backing.tracker(), Log::Guarded(args.leaveGame));
}

void UIManagerInit::StartTray(const UIManagerArgs& args, const IRxObservable2<PickUpData>& onPickUp) {
  // In this HUD `canBeOpenedRx` is a constant true. The tween manager may be null, since its field
  // is not required.
  _characterSelection = &_backing._characterSelection->Initialize({
      .onPickUp = onPickUp,
      .cameraController = args.cameraController,
      .openCloseTweenManager = _backing._openCloseCharacterSelectionTweenManager.get(),
      .activeRx = args.characterSelectionActiveRx,
      .objectResolverFtr = args.objectResolverFtr,
      .hoveredRx = args.characterSelectionHoveredRx,
      .canBeOpenedRx = RxVal::A(true),
      .cullingManager = args.cullingManager,
      .pickedUpObjectsRx = args.pickedUpObjectsRx,
      .rateAndReview = args.rateAndReview,
      .buttonEnabledRx = args.characterSelectionButtonEnabledRx,
  });
}

void UIManagerInit::WireFloorButton(UIButton& button, bool isDown) {
  const int step = isDown ? -1 : 1;
  // Each tap steps on from where the taps before lead, however far the view has got on its way there.
  const auto onClick = [this, &button, step] {
    using enum UIButton::State;
    const UIButton::State state = button.currentState();
    // With the view still between floors 1 and 2 on its way up, the destination is 2, so another
    // tap on the up arrow aims at 3.
    const int target = _floorManager.destination().value() + step;
    // An overridden state lets no tap through. While something is carried, an arrow's tap is thus
    // dropped, whereas TryWalkTo keeps that of a floor button.
    if ((state == Normal || state == Highlighted || state == Pressed) && CanEnter(target)) WalkTo(target);
  };
  const auto look = [this, step](int destination, bool hasObjectsPicked,
                                 bool isEnabled) -> Option<UIButton::StateOverride> {
    // Disabled is tested first and wins over the dimmed look. With three floors and the
    // destination at 2, the up arrow asks for 3 and is disabled, whether or not something is
    // carried.
    if (!isEnabled || !CanEnter(destination + step)) return UIButton::StateOverride::Disabled;
    if (hasObjectsPicked) return UIButton::StateOverride::Alternative;
    return None;
  };
  // Worked out from all three values together, so a new destination, a pick-up or a change of
  // permission each brings the arrow up to date.
  const UIButton::StateVal state =
      RxValOps::Zip(_floorManager.destination(), _hasObjectsPickedRx, _floorChangeEnabledRx, look);
  button.Apply(UIButton::Data::OnClick(onClick, state), _backing.tracker());
}

bool UIManagerInit::CanEnter(int floor) const {
  // The range is tested first, so that `floor()` is asked only for an index that exists: 0 to 2
  // when there are three floors.
  return floor >= 0 && floor < _floorManager.floorCount() && _floorManager.floor(floor).isFloorEnabled();
}

void UIManagerInit::TryWalkTo(int floor) {
  // Tested at the press, and again when WalkWhenPutDown comes back with the kept floor, which is
  // dropped if it can no longer be entered.
  if (!_floorChangeEnabledRx.value() || !CanEnter(floor)) return;
  // Nothing sets off for another storey while a finger carries something, as the dimmed arrows show; the lift goes
  // once that is put down, for the button pressed last.
  if (_hasObjectsPickedRx.value()) {
    _walkWhenPutDown = floor;
    return;
  }
  WalkTo(floor);
}

Task<> UIManagerInit::WalkWhenPutDown() {
  // Once what was let go has found where it lands, on the storey where it was let go.
  co_await Yield();
  // Something else may have been picked up during the yield; the floor then stays kept until the
  // set empties again. The exchange clears it before the walk, so that one press never leads to
  // two.
  if (_walkWhenPutDown && !_hasObjectsPickedRx.value()) TryWalkTo(*std::exchange(_walkWhenPutDown, None));
}

void UIManagerInit::WalkTo(int floor) {
  Spawn(_backing.lifetime(), _floorManager.WalkTo(floor, KeepingPlace(_cameraController)));
}

Task<> UIManagerInit::ShowUIOverlayEffect(AssetRef<Template> effect, const PostLoadInitCommonArgs* commonArgs) {
  // One effect at a time: the earlier one goes at once, even in the middle of its actions.
  if (_runningEffect) _runningEffect->Destroy();
  const Handle<Entity> instance = _runningEffect = effect->Instantiate(_backing._canvas->entity());
  const auto& shown = instance->RequireComponent<UIOverlayEffect>();
  // Audio is set up before the actions play. `commonArgs` must not be null and has to last until
  // they end, since PlayAction takes it by reference.
  shown.Init(commonArgs->audioManager);
  co_await shown.PlayAction(*commonArgs, false);
  // Tests this call's own handle, as `_runningEffect` may by now be a newer effect, which must
  // stay. If that newer call has already destroyed this instance, nothing is left to do.
  if (instance) instance->Destroy();
}

}  // namespace Vozira
