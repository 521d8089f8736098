/*
 * Runs the one-time privacy notice as a yes/no popup and remembers in the settings store that it
 * was closed. `Show` builds the popup with `ToPopup`, hands it to the popup manager and routes the
 * answer: yes goes on to the policy page, no ends there. Neither method checks the stored flag, so
 * a caller has to ask `wasShown` first.
 */
#include "services/parents/intro_privacy_popup.h"

#include "engine/content/fields.h"
#include "engine/system/settings_store.h"
#include "services/popups/popup_manager.h"
#include "services/popups/yes_no_popup.h"
#include "toolkit/tween/tween_manager.h"

namespace Brimvale {

// A missing key reads as 0, so a new installation counts as not shown.
bool IntroPrivacyPopup::wasShown() { return SettingsStore::Current().GetInt(WAS_SHOWN_KEY, 0) == 1; }

void IntroPrivacyPopup::SetWasShown(bool value) { SettingsStore::Current().SetInt(WAS_SHOWN_KEY, value ? 1 : 0); }

void IntroPrivacyPopup::Describe(Fields& fields) {
  fields.Add("_closeButton", _closeButton).Required();
  fields.Add("_background", _background).Required();
  fields.Add("_tweenShow", _tweenShow).Required();
  fields.Add("_showPrivacyButton", _showPrivacyButton).Required();
}

void IntroPrivacyPopup::OnCreate() { _tweenShow->manager().stopAndResetToStart(); }

PopupRef<bool> IntroPrivacyPopup::ToPopup() {
  return YesNoPopup({
      .debugName = "IntroPrivacyPopup",
      .showHide = _tweenShow,
      .no = {_closeButton, _background},
      .yes = {_showPrivacyButton},
      .onClose =
          [background = Handle(_background->entity())] {
            // Written on closing, so quitting while the notice is up does not mark it as shown.
            SetWasShown(true);
            if (background) background->SetActive(false);
          },
  });
}

void IntroPrivacyPopup::Show(const std::shared_ptr<SubscriptionPagePopupController::Init>& pages,
                             const std::function<void()>& actionOnClose) {
  const PopupRef<bool> popup = ToPopup();
  PopupManager::Instance()->ShowPopupNewSystem(popup);
  popup->finalResultFuture().Subscribe([self = Handle(this), pages, actionOnClose](bool showPolicy) {
    // With a yes, `actionOnClose` travels on as the page's skip action instead of running here; a
    // yes without a controller ends like a no.
    if (showPolicy && pages) {
      pages->ShowPopup(SubscriptionPagePopupType::PrivacyPolicy, {}, actionOnClose);
    } else if (actionOnClose) {
      actionOnClose();
    }
    if (self) self->entity().Destroy();
  });
}

}  // namespace Brimvale
