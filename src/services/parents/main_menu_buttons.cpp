/*
 * Puts the grown-ups' button on the main screen and decides when it shows and what a tap leads to.
 * The main screen's visibility, the current popup and the gate's state are zipped into one flag,
 * which drives a slide in and out. A tap goes to the parental gate with a callback, and that
 * callback asks the popup manager for the page. The subscriptions hang on the tracker of
 * `servicesTransform`.
 */
#include "services/parents/main_menu_buttons.h"

#include "reactive/rx_val_zip.h"
#include "services/assets/resources.h"
#include "services/parents/grown_ups_popup.h"
#include "services/popups/popup_manager.h"
#include "toolkit/tween/eases.h"
#include "toolkit/tween/properties.h"
#include "toolkit/tween/tween_manager.h"
#include "toolkit/tween/tweener.h"
#include "toolkit/ui/layout_helpers.h"
#include "toolkit/ui/ui_button.h"

namespace Brimvale {
namespace {

constexpr float kHiddenDistance = 400;  ///< How far the button waits beyond its place, in drawing units.
constexpr float kSlideSeconds = 1;

void OpenGrownUpsPopup(Handle<PopupManager> popupManager) {
  const auto data = LoadResource<GrownUpsV2Data>("GrownUpsData");
  // The manager is tested here and not at setup, because the gate may be answered much later, when
  // the manager behind the handle may be gone.
  if (!popupManager || !data) return Log::Error("The grown-ups' page or its popup manager is missing.");
  popupManager->ShowPopupNewSystemInstantiate<Unit, GrownUpsV2Popup>(
      "GrownUpsPopup", [data](GrownUpsV2Popup& popup) { return popup.AsPopup(data); });
}

}  // namespace

void MainMenuButtons::SetupGrownUpsButton(RectTransform& parent, Entity& servicesTransform, PopupManager& popupManager,
                                          const IRxVal<bool>& mainScreenVisibleRx, Handle<IKidLock> kidLock) {
  const auto buttonTemplate = LoadResource<Template>("GrownUpsButton");
  if (!buttonTemplate || !kidLock) return Log::Error("The grown-ups' button or its gate is missing.");
  const IRxVal<bool> mainScreenWithoutPopup =
      RxValOps::Zip(mainScreenVisibleRx, popupManager.maybeCurrentPopupRx(),
                    [](bool isVisible, const Option<PopupManager::Popup>& popup) { return isVisible && !popup; });
  // With the main screen up, no popup and the gate showing, `free` is true but the result is
  // false, so the gate alone is enough to send the button away.
  const IRxVal<bool> showRx = RxValOps::Zip(mainScreenWithoutPopup, kidLock->isVisibleRx(),
                                            [](bool free, bool isGateUp) { return free && !isGateUp; });
  auto open = [popups = Handle(popupManager)] { OpenGrownUpsPopup(popups); };
  auto onClick = [kidLock, open] { AskGate(kidLock, open); };
  SetupMainMenuUiElement(parent, *buttonTemplate, std::move(onClick), showRx, 1, servicesTransform);
}

void MainMenuButtons::SetupMainMenuUiElement(RectTransform& parent, const Template& buttonTemplate,
                                             std::function<void()> onClick, const IRxVal<bool>& showRx,
                                             float hideDirectionY, Entity& servicesTransform) {
  const ITracker& tracker = servicesTransform.tracker();
  Entity& holder = parent.entity().CreateChild(buttonTemplate.name() + " parent (created)");
  holder.AddComponent<RectTransform>();
  holder.AddComponent<LayoutSizePassthrough>();

  Entity& button = buttonTemplate.Instantiate(holder);
  RectTransform& place = RectTransform::Of(button);
  // The button fills its holder, so {0, 0} is its resting place and the slide moves it inside a
  // holder that stays put.
  place.SetAnchors({0, 0}, {1, 1});
  place.SetSizeDelta({0, 0});

  // A `hideDirectionY` of 1 gives a slide from y = 400 to y = 0.
  const auto slide = managed(tween<Properties::AnchoredPosition>(place, {0, hideDirectionY * kHiddenDistance}, {0, 0},
                                                                 Eases::linear, kSlideSeconds),
                             tracker);
  // The button has to be at its hidden end before `showRx` starts to drive the slide.
  slide->stopAndResetToStart();
  showRx.Subscribe(tracker, [slide](bool isShown) { slide->resume(isShown); });
  button.RequireComponent<UIButton>().Apply(UIButton::Data::OnClick(std::move(onClick)), tracker);
}

}  // namespace Brimvale
