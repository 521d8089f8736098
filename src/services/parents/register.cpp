#include "services/parents/register.h"

#include "services/parents/clear_save_popup.h"
#include "services/parents/kid_lock.h"
#include "services/parents/rate_and_review_manager.h"

namespace Brimvale {

void RegisterParents(TypeRegistry& types) {
  types.AddComponents<KidLock, ClearSavePopup, ResetDialog, RateAndReviewManager>();
}

}  // namespace Brimvale
