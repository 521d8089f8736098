#pragma once

#include "game/interaction/resolved_interactions.h"
#include "game/interaction/trigger.h"

namespace Vozira {

/// The snap that is on offer while the main object is dragged over the other. It happens on release.
Option<ResolvedInteractions> TryResolveCustomSnapper(const TriggerEvaluation& evaluation);

}  // namespace Vozira
