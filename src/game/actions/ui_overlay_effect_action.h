#pragma once

#include "engine/content/template.h"
#include "game/actions/triggered_action.h"

namespace Vozira {

/// Shows a full-screen effect in place of any other, and lasts until that is over. An immediate run shows it too.
class UIOverlayEffectAction final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;

 private:
  Task<> PlayAction(ActionRun run) override;

  AssetRef<Template> _template;
};

}  // namespace Vozira
