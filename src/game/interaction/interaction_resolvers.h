// What a contact between two objects means.
#pragma once

#include "game/interaction/resolved_interactions.h"
#include "game/interaction/trigger.h"

namespace Vozira {

/// A doll answers for what is dragged over it, and the resolvers for everything else. None when it means nothing.
Option<ResolvedInteractions> TryInteract(const Trigger& trigger, const TriggerEvaluation& evaluation);

/// Asks about weighing, stickers, pouring, snapping, bins, zones and hovering, and merges the answers in that order.
Option<ResolvedInteractions> ResolveAndCombineInteractions(const TriggerEvaluation& evaluation);

/// A tool of either side at work in a zone of the other.
Option<ResolvedInteractions> TryResolveZoneInteraction(const TriggerEvaluation& contact);

/// A release that only ends the interaction, and leaves the object to fall.
auto ThenDrop(auto stop) {
  return [stop = std::move(stop)] {
    stop();
    return OnReleaseResult::ShouldDrop;
  };
}

}  // namespace Vozira
