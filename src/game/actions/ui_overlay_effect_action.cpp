/*
 * Shows one overlay effect through the UI manager and returns the manager's task as its own.
 */
#include "game/actions/ui_overlay_effect_action.h"

#include "engine/content/fields.h"
#include "game/world/ui_manager.h"
#include "game/world/ui_overlay_effect.h"

namespace Vozira {

void UIOverlayEffectAction::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  const auto isOverlay = [](const AssetRef<Template>& effect) {
    // An empty reference passes, which leaves the complaint about it to Required.
    return !effect || effect->HasComponent<UIOverlayEffect>();
  };
  fields.Add("_template", _template).Required().Must(isOverlay, "have a UIOverlayEffect");
}

Task<> UIOverlayEffectAction::PlayAction(ActionRun run) {
  return Deref(run.commonArgs.uiManager).ShowUIOverlayEffect(_template, &run.commonArgs);
}

}  // namespace Vozira
