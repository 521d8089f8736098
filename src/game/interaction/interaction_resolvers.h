// What a contact between two objects means.
#pragma once

#include "game/interaction/resolved_interactions.h"
#include "game/interaction/trigger.h"

namespace Vozira {

/// A doll answers for what is dragged over it, and the resolvers for everything else. None when it means nothing.
Option<ResolvedInteractions> TryInteract(const Trigger& trigger, const TriggerEvaluation& evaluation);

/// Asks about weighing, stickers, pouring, snapping, bins, zones and hovering, and merges the answers in that order.
Option<ResolvedInteractions> ResolveAndCombineInteractions(const TriggerEvaluation& evaluation);

}  // namespace Vozira
