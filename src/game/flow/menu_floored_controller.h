#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/flow/floor_button.h"
#include "game/interaction/tutorial_manager.h"
#include "services/contracts/menu_popups.h"

namespace Engine {
class Camera;
}

namespace Quillkit {
class SwayTweenManagerV2;
}

namespace Vozira {

/// What the menu is started with.
struct MenuArgs {
  std::function<void(const GameSceneArgs&)> loadGame;
  bool forceGoToFloorSelection = false;
  Handle<Camera> uiCamera;
  ITutorialManager* tutorialManager = nullptr;  ///< Null in a game without tutorials.
  IRxRef<bool> mainScreenVisibleRx;
  Handle<IPromoPopup> promoPopup;  ///< Empty when none is to be offered.
};

/// The title screen, and the floor selection into which its play button turns it.
class MenuFlooredController final : public Component {
 public:
  enum class UIState { Initial = 0, FloorSelection = 1 };

  /// The place in the house that the promo popup leads to.
  struct PromoPopupScrollTarget {
    float positionX = 0;
    int floorIndex = 0;
    AssetRef<GameSceneSettings> gameSceneSettings;

    void Describe(Fields& fields);
    GameSceneArgs ToGameSceneArgs() const { return {gameSceneSettings, floorIndex, positionX}; }
  };

  /// Shows or hides what the services put on the title screen.
  static void ShowGUIButtons(bool enable);
  /// Hides the title's own buttons (more apps, grown-ups, the privacy policy) for the owner, or stops hiding them.
  static void HideTitleButtons(const std::string& owner, bool isHidden);

  void Describe(Fields& fields) override;
  void Init(MenuArgs args);

 private:
  void OfferPromo();
  void FollowPromo();
  /// Goes into the house. What the title shows over itself goes with it, answering as if declined.
  void Leave(const GameSceneArgs& place);
  static void CloseTitlePopups();
  void WireTween();
  void WireButtons();
  void AskToReset();
  void AnimateUI(UIState state, bool instant);
  void ShowMainScreen(bool isVisible) const;
  void TellTutorials(UIAnimationState state) const;

  Handle<Canvas> _canvas;
  Handle<UIButton> _playButton;
  Handle<UIButton> _backButton;
  Handle<UIButton> _resetButton;
  Handle<IResetDialog> _resetDialog;  ///< Without one the reset button stays off.
  std::vector<Handle<FloorButton>> _floorButtons;
  Handle<SwayTweenManagerV2> _menuTween;  ///< From the title screen to the floor selection.
  std::vector<Handle<ITutorial>> _tutorials;
  std::vector<std::string> _tutorialsThatNeedToBeCompletedBeforeShowingPromoPopup;
  PromoPopupScrollTarget _promoPopupScrollTarget;

  MenuArgs _args;
  RxRef<UIState> _uiState{UIState::Initial};
  bool _isLeaving = false;  ///< From the first step into the house, which nothing on the title stops.
};

}  // namespace Vozira
