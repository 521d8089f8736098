/*
 * Describes the effect's list of actions as a content field and leaves the playing to that list,
 * passing its result on.
 */
#include "game/world/ui_overlay_effect.h"

#include "engine/content/fields.h"

namespace Vozira {

void UIOverlayEffect::Describe(Fields& fields) { fields.Add("_triggeredActions", _triggeredActions); }

Task<bool> UIOverlayEffect::PlayAction(const PostLoadInitCommonArgs& commonArgs, bool isImmediate) const {
  return _triggeredActions.InvokeAction(commonArgs, {.isImmediate = isImmediate});
}

}  // namespace Vozira
