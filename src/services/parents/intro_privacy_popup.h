#pragma once

#include "services/parents/legal_pages.h"
#include "services/popups/popup_wrapper.h"

namespace Brimvale {

/// Tells a new installation's grown-up that there is a privacy policy, and offers to show it. It comes once.
class IntroPrivacyPopup final : public Component {
 public:
  static constexpr const char* WAS_SHOWN_KEY = "introPrivacyPopupShown";

  static bool wasShown();
  static void SetWasShown(bool value);

  void Describe(Fields& fields) override;
  void OnCreate() override;

  /// Shows it through the popup manager. `actionOnClose` runs when it, or the page that it opened, is closed.
  void Show(const std::shared_ptr<SubscriptionPagePopupController::Init>& pages,
            const std::function<void()>& actionOnClose);
  PopupRef<bool> ToPopup();

 private:
  Handle<UIButton> _closeButton;
  Handle<UIButton> _background;
  Handle<SwayTweenManagerV2> _tweenShow;
  Handle<UIButton> _showPrivacyButton;
};

}  // namespace Brimvale
