#pragma once

#include "engine/scene/component.h"
#include "game/actions/triggered_actions.h"

namespace Vozira {

/// The root of a full-screen effect, which is shown over the HUD for as long as its actions run.
class UIOverlayEffect final : public Component {
 public:
  void Describe(Fields& fields) override;
  void Init(IAudioManager& audio) const { _triggeredActions.InitializeWithAudio(audio); }
  /// False when the list is empty or still playing.
  Task<bool> PlayAction(const PostLoadInitCommonArgs& commonArgs, bool isImmediate) const;

 private:
  TriggeredActions _triggeredActions;
};

}  // namespace Vozira
