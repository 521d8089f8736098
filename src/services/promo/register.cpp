/*
 * Adds the promo component types and one asset type to the registry it is given. A new type needs
 * its header included here as well as its name in a list, since the template arguments must be
 * declared.
 */
#include "services/promo/register.h"

#include "services/promo/cross_promote_adds.h"
#include "services/promo/cross_promote_bundle_video.h"
#include "services/promo/more_apps.h"
#include "services/promo/more_apps_banner.h"
#include "services/promo/promo_popup.h"
#include "services/promo/promo_video_player.h"

namespace Brimvale {

void RegisterPromo(TypeRegistry& types) {
  types.AddComponents<MoreApps, MoreAppsButton, MoreAppsIcon>();
  types.AddComponents<CrossPromoteAddDataProvider, CrossPromoteBundleVideo, PromoPopup, MoreAppsBanner, EyesBlinker,
                      EyesBlinker2, PromoVideoPlayer>();
  types.AddAssets<CrossPromoteAddsInfo>();
}

}  // namespace Brimvale
