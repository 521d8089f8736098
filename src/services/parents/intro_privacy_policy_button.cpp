#include "services/parents/intro_privacy_policy_button.h"

#include "engine/content/fields.h"

namespace Brimvale {

void IntroPrivacyPolicyButton::Describe(Fields& fields) { fields.Add("_button", _button).Required(); }

void IntroPrivacyPolicyButton::Initialize(std::shared_ptr<SubscriptionPagePopupController::Init> popupController) {
  _button->onClick().Subscribe(tracker(), [popupController](Unit) {
    if (popupController) popupController->ShowPopup(SubscriptionPagePopupType::PrivacyPolicy);
  });
}

}  // namespace Brimvale
