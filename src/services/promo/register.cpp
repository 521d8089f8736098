#include "services/promo/register.h"

#include "services/promo/more_apps.h"

namespace Brimvale {

void RegisterPromo(TypeRegistry& types) { types.AddComponents<MoreApps, MoreAppsButton, MoreAppsIcon>(); }

}  // namespace Brimvale
