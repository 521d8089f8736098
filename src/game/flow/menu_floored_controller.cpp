/*
 * Runs the title screen and its change into the floor selection, up to the moment when the game is
 * loaded. `Init` stores the arguments, then wires everything to the component's tracker. The play
 * and back buttons only set `_uiState`; its subscriber starts the tween, and the tween's start and
 * end events switch the title's elements and inform the tutorials. The floor buttons and the promo
 * popup both end in `Leave`, which calls the `loadGame` function from the arguments.
 */
#include "game/flow/menu_floored_controller.h"

#include "core/log.h"
#include "engine/content/fields.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/save/game_play_saving.h"
#include "services/popups/popup_manager.h"
#include "services/shell/gui_elements_manager.h"
#include "toolkit/async/async.h"
#include "toolkit/tween/sway_tween_manager_v2.h"
#include "toolkit/ui/ui_button.h"

namespace Vozira {
namespace {

constexpr float kPromoDelaySeconds = 0.8f;

}  // namespace

void MenuFlooredController::PromoPopupScrollTarget::Describe(Fields& fields) {
  fields.Add("_positionX", positionX);
  fields.Add("_floorIndex", floorIndex);
  fields.Add("_gameSceneSettings", gameSceneSettings).Required();
}

void MenuFlooredController::ShowGUIButtons(bool enable) {
  HideTitleButtons("State", !enable);
  GuiElementsManager::Instance()->SetElementStatus("GameExit", "State", true);
}

void MenuFlooredController::HideTitleButtons(const std::string& owner, bool isHidden) {
  const Handle<GuiElementsManager> elements = GuiElementsManager::Instance();
  // The manager can be absent, and then there is nothing to hide.
  if (!elements) return;
  for (const char* element : {"MoreAppsIcon", "GrownUpsIcon", "IntroPrivacyPolicy", "MoreAppsBanner"}) {
    elements->SetElementStatus(element, owner, isHidden);
  }
}

void MenuFlooredController::Describe(Fields& fields) {
  fields.Add("_canvas", _canvas).Required();
  fields.Add("_playButton", _playButton).Required();
  fields.Add("_backButton", _backButton).Required();
  fields.Add("_resetButton", _resetButton).Required();
  fields.Add("_resetDialog", _resetDialog);
  fields.Add("_floorButtons", _floorButtons).NonEmpty();
  fields.Add("_menuTween", _menuTween).Required();
  fields.Add("_tutorials", _tutorials);
  fields.Add("_tutorialsThatNeedToBeCompletedBeforeShowingPromoPopup",
             _tutorialsThatNeedToBeCompletedBeforeShowingPromoPopup);
  fields.Add("_promoPopupScrollTarget", _promoPopupScrollTarget).Required();
}

void MenuFlooredController::Init(MenuArgs args) {
  _args = std::move(args);
  // Tracked first, so that popups opened from the title do not stay behind when the tracker lets
  // go.
  tracker().Track([] { CloseTitlePopups(); });
  _canvas->SetCamera(_args.uiCamera.get());
  if (_args.tutorialManager) {
    for (const Handle<ITutorial>& tutorial : _tutorials) _args.tutorialManager->Add(*tutorial);
  }
  OfferPromo();
  WireTween();

  // The first state is set and shown at once before anyone listens. Subscribing without emitting
  // then keeps that same state from being played as an animation too.
  _uiState.Set(_args.forceGoToFloorSelection ? UIState::FloorSelection : UIState::Initial);
  AnimateUI(_uiState.value(), true);
  _uiState.SubscribeWithoutEmit(tracker(), [this](UIState state) { AnimateUI(state, false); });
  WireButtons();
}

void MenuFlooredController::OfferPromo() {
  const auto wasCompleted = [manager = _args.tutorialManager](const std::string& id) {
    // Without a tutorial manager no tutorial counts as completed, so a list with entries holds the
    // popup back. An empty list lets it through, manager or not.
    return manager && manager->WasCompletedOnce(id);
  };
  const Handle<IPromoPopup> popup = _args.promoPopup;
  if (!popup || !std::ranges::all_of(_tutorialsThatNeedToBeCompletedBeforeShowingPromoPopup, wasCompleted)) return;

  popup->SetCustomAction([this] { FollowPromo(); });
  // The action captures `this`, so it is taken back when the menu goes; otherwise a popup that
  // lives longer would call into a menu that is gone.
  tracker().Track([popup] {
    if (popup) popup->SetCustomAction({});
  });
  popup->ShowIfNeededNonStatic();
}

void MenuFlooredController::FollowPromo() {
  // Set now and not only in `Leave`, since the reset button could still be pressed during the 0.8
  // seconds of delay.
  _isLeaving = true;
  ShowMainScreen(false);
  ASync::WithDelay(kPromoDelaySeconds, [this] { Leave(_promoPopupScrollTarget.ToGameSceneArgs()); }, this);
}

void MenuFlooredController::Leave(const GameSceneArgs& place) {
  _isLeaving = true;
  CloseTitlePopups();
  _args.loadGame(place);
}

void MenuFlooredController::CloseTitlePopups() {
  if (const Handle<PopupManager> popups = PopupManager::Instance()) popups->CloseAll();
}

void MenuFlooredController::WireTween() {
  TweenManager& tween = _menuTween->manager();
  tween.onStart().Subscribe(tracker(), [this](TweenManager::Event event) {
    // Going forwards, the title's elements vanish as the tween starts; going back, they return
    // only when it has ended. So they are never shown over a moving menu.
    if (event.playingForwards) ShowMainScreen(false);
  });
  tween.onEnd().Subscribe(tracker(), [this](TweenManager::Event event) {
    TellTutorials(event.playingForwards ? UIAnimationState::FloorSelection : UIAnimationState::Initial);
    if (!event.playingForwards) ShowMainScreen(true);
  });
}

void MenuFlooredController::WireButtons() {
  _playButton->onClick().Subscribe(tracker(), [this] { _uiState.Set(UIState::FloorSelection); });
  _backButton->onClick().Subscribe(tracker(), [this] { _uiState.Set(UIState::Initial); });
  for (const Handle<FloorButton>& floor : _floorButtons) {
    // `floor` is captured by value: each handler needs its own handle after the loop is over.
    floor->button().onClick().Subscribe(tracker(), [this, floor] { Leave(floor->ToGameSceneArgs()); });
  }
  // With the button off when there is no dialog, `AskToReset` can use `_resetDialog` without a
  // check.
  _resetButton->entity().SetActive(!!_resetDialog);
  _resetButton->onClick().Subscribe(tracker(), [this] { AskToReset(); });
}

void MenuFlooredController::AskToReset() {
  if (_isLeaving) return;  // The house is on its way, with the save as it is.
  tracker().Track(_resetDialog->Ask().Subscribe([](bool isConfirmed) {
    if (!isConfirmed) return;
    Log::Info("Save cleared!");
    Log::Guard(GamePlaySaving::Delete);
  }));
}

void MenuFlooredController::AnimateUI(UIState state, bool instant) {
  TweenManager& tween = _menuTween->manager();
  const bool isTitle = state == UIState::Initial;
  // An instant change puts the tween where the state belongs, an animated one at the opposite end,
  // from which it plays. For an animated change to `FloorSelection`, `isTitle` is false and
  // `standsOnTitle` true: the tween resets to its start and plays forwards.
  const bool standsOnTitle = instant ? isTitle : !isTitle;
  standsOnTitle ? tween.stopAndResetToStart() : tween.stopAndResetToEnd();
  // Nothing is played here, so the work that `WireTween` ties to a played tween is done directly.
  if (instant) {
    TellTutorials(isTitle ? UIAnimationState::Initial : UIAnimationState::FloorSelection);
    ShowMainScreen(isTitle);
  } else {
    tween.play(!isTitle);
    TellTutorials(isTitle ? UIAnimationState::FloorSelectionToInitial : UIAnimationState::InitialToFloorSelection);
  }
}

void MenuFlooredController::ShowMainScreen(bool isVisible) const {
  _args.mainScreenVisibleRx.Set(isVisible);
  ShowGUIButtons(isVisible);
}

void MenuFlooredController::TellTutorials(UIAnimationState state) const {
  if (_args.tutorialManager) _args.tutorialManager->EnteredMenu(state);
}

}  // namespace Vozira
