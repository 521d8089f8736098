#pragma once

#include "game/interaction/resolved_interactions.h"
#include "game/interaction/trigger.h"

namespace Vozira {

enum class CanSnapSomethingOnItResult;
struct HolderData;

/// A holder that is full or too small still takes part, since a recipe or the top of its stack may take the object.
bool TakesPartInSnapping(CanSnapSomethingOnItResult answer);

/// The snap that is on offer while the main object is dragged over the other. It happens on release.
Option<ResolvedInteractions> TryResolveCustomSnapper(const TriggerEvaluation& evaluation);

/// What a release over a holder does: a recipe, else the stacking rule, else a plain snap if the holder agrees.
OnReleaseResult TrySnappingSnapperToHolder(const HolderData& snap, bool isImmediate);

}  // namespace Vozira
