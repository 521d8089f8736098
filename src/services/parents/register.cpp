/*
 * Makes the types of the grown-ups' area known to the registry, in one call. Components, assets
 * and plain described types go in by separate calls, so a new type has to join the list of its
 * kind.
 */
#include "services/parents/register.h"

#include "services/parents/clear_save_popup.h"
#include "services/parents/faq_page.h"
#include "services/parents/grown_ups_popup.h"
#include "services/parents/intro_privacy_policy_button.h"
#include "services/parents/intro_privacy_popup.h"
#include "services/parents/kid_lock.h"
#include "services/parents/privacy_page.h"
#include "services/parents/privo_privacy_section.h"
#include "services/parents/privo_seal.h"
#include "services/parents/rate_and_review_manager.h"
#include "services/parents/terms_page.h"

namespace Brimvale {

void RegisterParents(TypeRegistry& types) {
  // A derived component is listed beside its base, as with `PopupPageBoxGroupSimple` and
  // `PopupPageBoxGroup`.
  types.AddComponents<KidLock, ClearSavePopup, ResetDialog, RateAndReviewManager, GrownUpsV2Popup, GrownUpsV2Text,
                      GrownUpsV2IconAndText, PrivoSeal>();
  types.AddComponents<SubscriptionPagePopupController, PopupBackgroundFade, PopupPrivacyPolicy, IntroPrivacyPopup,
                      IntroPrivacyPolicyButton, PopupToS, PopupFAQ, PopupPageBoxGroupSimple, PopupPageBoxGroup,
                      PrivoPrivacySection>();
  // This one is loaded by name as a resource, not found on an entity, so it is registered as an
  // asset.
  types.AddAssets<GrownUpsV2Data>();
  types.Add<GrownUpsEntry, GrownUpsTextBlock, GrownUpsTextHeader, GrownUpsTextWithIcon, GrownUpsSpace>();
}

}  // namespace Brimvale
