#pragma once

#include "services/parents/legal_pages.h"

namespace Brimvale {

/// The main screen's button that opens the privacy policy. The page's own links ask the gate. It and the seal beside it
/// step aside while a popup is open.
class IntroPrivacyPolicyButton final : public Component {
 public:
  void Describe(Fields& fields) override;
  void Initialize(std::shared_ptr<SubscriptionPagePopupController::Init> popupController);

 private:
  Handle<UIButton> _button;
};

}  // namespace Brimvale
