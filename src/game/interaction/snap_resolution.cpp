#include "game/interaction/snap_resolution.h"

namespace Vozira {

// No kind of object is a snapper so far, so no contact offers a snap.
Option<ResolvedInteractions> TryResolveCustomSnapper(const TriggerEvaluation&) { return None; }

}  // namespace Vozira
