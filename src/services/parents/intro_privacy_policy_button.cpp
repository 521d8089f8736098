/*
 * Wires a button so that a tap asks the shared page controller for the privacy policy, and
 * registers the button to give way to popups.
 */
#include "services/parents/intro_privacy_policy_button.h"

#include "engine/content/fields.h"
#include "services/parents/give_way_to_popups.h"

namespace Brimvale {

void IntroPrivacyPolicyButton::Describe(Fields& fields) { fields.Add("_button", _button).Required(); }

// The tap handler keeps a share of the controller; with a null one the tap does nothing.
void IntroPrivacyPolicyButton::Initialize(std::shared_ptr<SubscriptionPagePopupController::Init> popupController) {
  _button->onClick().Subscribe(tracker(), [popupController = std::move(popupController)](Unit) {
    if (popupController) popupController->ShowPopup(SubscriptionPagePopupType::PrivacyPolicy);
  });
  GiveWayToPopups("IntroPrivacyPolicy", tracker());  // And the seal beside it, which has its key.
}

}  // namespace Brimvale
