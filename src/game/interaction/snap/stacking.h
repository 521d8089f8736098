// The rule that piles things up: what is dropped on a stack goes to its top, and a sandwich keeps its lid.
#pragma once

#include "game/objects/capabilities/snapper_holder.h"
#include "services/contracts/template_address.h"

namespace Vozira {

/// The template that closes the stack of foods which the object is part of, as the nearest food at or below it names
/// it.
Option<TemplateAddress> FindTopItemAtTheBottomOfStack(const ObjectInit& object);

/// Puts the snapper, with all that is stacked on it, on the stack that begins at `base`. False when the rule has
/// nothing to say.
bool TrySnappingTopItemForStack(ObjectInit& base, ICustomSnapper& snapper, bool isImmediate);

}  // namespace Vozira
